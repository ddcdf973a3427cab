/*
 * Reads a file by walking from the held folder one name at a time, each opened relative to the
 * descriptor before it. All names are checked before the first open, and the last one must prove
 * to be a regular file before its bytes are read whole into memory.
 */
#include "cli/rlc_lab/web_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rlc {
namespace {

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::optional<std::string> WebFolder::Read(const std::vector<std::string>& names) const {
  if (names.empty()) return std::nullopt;
  for (const std::string& name : names)
    if (!IsPlainName(name)) return std::nullopt;
  // O_NOFOLLOW refuses a symbolic link as the last name, O_DIRECTORY with it one on the way;
  // O_NONBLOCK keeps a FIFO from holding the open up.
  UniqueFd within;
  for (std::size_t k = 0; k + 1 < names.size(); ++k) {
    // openat runs before the assignment replaces within, so the parent is still open while its
    // child is looked up. For {"a", "b", "c.js"} the loop opens a and b, and c.js is opened after
    // it.
    within = UniqueFd(::openat(k == 0 ? folder_.Get() : within.Get(), names[k].c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!within.Valid()) return std::nullopt;
  }
  const UniqueFd file(::openat(names.size() == 1 ? folder_.Get() : within.Get(),
                               names.back().c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status {};
  if (!file.Valid() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  std::string bytes;
  // The size only guides the reservation; the loop reads until read gives 0, so a file that
  // changes its length meanwhile does no harm to the count.
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got > 0)
      bytes.append(buffer, static_cast<std::size_t>(got));
    else if (errno != EINTR)
      return std::nullopt;
  }
}

}  // namespace rlc
