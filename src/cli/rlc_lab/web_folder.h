#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/rlc_lab/unique_fd.h"

namespace rlc {

// The folder a server serves, held open, so that every file is looked up from it and never from a
// path that could lead elsewhere.
class WebFolder {
 public:
  // folder: open on a folder.
  explicit WebFolder(UniqueFd folder) : folder_(std::move(folder)) {}

  // The bytes of the regular file that names reach, folder by folder, without following any
  // symbolic link, so nothing outside the folder can be reached; nothing where no such file is:
  // a missing file, a folder, a FIFO or a device, a symbolic link on the way, a name that is
  // empty, ".", ".." or holds a "/".
  std::optional<std::string> Read(const std::vector<std::string>& names) const;

 private:
  UniqueFd folder_;
};

}  // namespace rlc
