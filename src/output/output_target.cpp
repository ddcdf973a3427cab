/*
 * Follows a chain of symbolic links one at a time, until a name is no link or cannot be looked up;
 * path then holds that last name.
 */
#include "output/output_target.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace rlc {
namespace {

// Linux gives up after as many links while looking up one path.
constexpr int kMaxLinks = 40;

}  // namespace

OutputTarget FindOutputTarget(const std::string& path) {
  OutputTarget target{.path = path};
  for (int links = 0;; ++links) {
    if (::lstat(target.path.c_str(), &target.status) != 0) {
      target.error = errno;
      return target;
    }
    if (!S_ISLNK(target.status.st_mode)) return target;
    // Tested before following, so 40 links are followed and a 41st gives ELOOP, which also ends a
    // cycle.
    if (links == kMaxLinks) {
      target.error = ELOOP;
      return target;
    }
    std::array<char, PATH_MAX> text;
    const ssize_t length = ::readlink(target.path.c_str(), text.data(), text.size());
    // readlink cuts a long target short without an error, so a full buffer counts as too long.
    if (length < 0 || static_cast<std::size_t>(length) == text.size()) {
      target.error = length < 0 ? errno : ENAMETOOLONG;
      return target;
    }
    const std::string next(text.data(), static_cast<std::size_t>(length));
    target.path = next.starts_with('/') ? next : FolderPrefix(target.path) + next;
  }
}

std::string FolderPrefix(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);  // npos + 1 is 0: no folder
}

}  // namespace rlc
