/*
 * Resolves an output path to an open descriptor or to the end of its chain of symbolic links.
 * FindOutputTarget asks NamedStream first and follows links only when no descriptor matches.
 * Failures come back as errno values beside the path reached so far.
 */
#include "output/output_target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace rlc {
namespace {

// Linux gives up after as many links while looking up one path.
constexpr int kMaxLinks = 40;

// The descriptor number after prefix, or -1.
int DescriptorAfter(std::string_view path, std::string_view prefix) {
  if (!path.starts_with(prefix) || path.size() == prefix.size()) return -1;
  const std::string_view digits = path.substr(prefix.size());
  if (digits.size() > 1 && digits.front() == '0') return -1;  // as Linux spells them
  int fd = -1;
  // The end check turns down trailing text, as in "3x"; a number too large for int gives an error.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  return error == std::errc() && end == digits.data() + digits.size() ? fd : -1;
}

}  // namespace

int NamedStream(const std::string& path) {
  int fd = -1;
  if (path == "/dev/stdout")
    fd = STDOUT_FILENO;
  else if (path == "/dev/stderr")
    fd = STDERR_FILENO;
  else if (fd = DescriptorAfter(path, "/dev/fd/"); fd < 0)
    fd = DescriptorAfter(path, "/proc/self/fd/");
  // F_GETFL fails on a number that is not open, and the path then gets the ordinary lookup.
  return fd >= 0 && ::fcntl(fd, F_GETFL) != -1 ? fd : -1;
}

OutputTarget FindOutputTarget(const std::string& path) {
  OutputTarget target{.path = path, .stream = NamedStream(path)};
  if (target.stream >= 0) {
    if (::fstat(target.stream, &target.status) != 0) target.error = errno;
    return target;
  }
  for (int links = 0;; ++links) {
    if (::lstat(target.path.c_str(), &target.status) != 0) {
      // On ENOENT, path already holds the missing name at the chain's end, where OutputFile makes
      // its new file.
      target.error = errno;
      return target;
    }
    if (!S_ISLNK(target.status.st_mode)) return target;
    // Forty links are followed; a forty-first, as in a cycle, gives ELOOP.
    if (links == kMaxLinks) {
      target.error = ELOOP;
      return target;
    }
    std::array<char, PATH_MAX> text;
    const ssize_t length = ::readlink(target.path.c_str(), text.data(), text.size());
    // readlink cuts long text silently, so a full buffer counts as too long.
    if (length < 0 || static_cast<std::size_t>(length) == text.size()) {
      target.error = length < 0 ? errno : ENAMETOOLONG;
      return target;
    }
    const std::string next(text.data(), static_cast<std::size_t>(length));
    // A link "a/b" holding "c" leads to "a/c".
    target.path = next.starts_with('/') ? next : FolderPrefix(target.path) + next;
  }
}

std::string FolderPrefix(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);  // npos + 1 is 0: no folder
}

}  // namespace rlc
