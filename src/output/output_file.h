#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "output/new_file_registry.h"

namespace rlc {

// A file that appears at its path whole or not at all: the bytes go to a new hidden file beside
// it, which replaces the old one only once everything is on the disk. A symbolic link stays and
// the file at the end of its chain is replaced, or made when the chain leads nowhere. Other names
// of a replaced file, its hard links, keep the old contents. A path naming something else than a
// regular file (/dev/null, a FIFO, a terminal) is written directly, and one that names an open
// descriptor (/dev/stdout, /dev/fd/3) is written to that descriptor, as the shell opened it. The
// path is used byte for byte. The first failure is kept; what follows it is not written.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once anything has failed, opening included, so a caller can refuse early.
  bool Usable() const { return error_ == 0; }
  void Write(std::string_view bytes);
  // Puts the file in place; false after any failure, with the file at the path as it was.
  bool Commit();
  // "Cannot write 'PATH': REASON", REASON being the system's text for the first failure.
  std::string ErrorMessage() const;

 private:
  void OpenDirectly();
  void OpenBeside(const std::string& target, mode_t mode);
  void RemoveNewFile();
  void WriteOut(std::string_view bytes);
  void Fail(int error);

  std::string path_;
  std::string target_;     // the file to replace: path_, or the end of its chain of links
  std::string temporary_;  // empty when written directly or once gone
  RegisteredNewFile registered_;
  std::string buffer_;
  int fd_ = -1;
  bool stream_ = false;  // fd_ is the process's own, left open
  int error_ = 0;
};

}  // namespace rlc
