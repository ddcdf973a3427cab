#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace rlc {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  struct stat file {};
  if (::stat(path_.c_str(), &file) != 0) {
    if (errno == ENOENT)
      OpenBeside(path_);
    else
      Fail(errno);
    return;
  }
  if (!S_ISREG(file.st_mode)) {
    OpenDirectly();
    return;
  }
  // A file the user may not write stays as it is, as it would if written in place.
  if (::access(path_.c_str(), W_OK) != 0) {
    Fail(errno);
    return;
  }
  // Replacing the link itself would cut it off from the file it leads to.
  const std::unique_ptr<char, FreeDeleter> resolved(::realpath(path_.c_str(), nullptr));
  if (!resolved) {
    Fail(errno);
    return;
  }
  OpenBeside(resolved.get());
  if (fd_ >= 0 && ::fchmod(fd_, file.st_mode & 07777) != 0) Fail(errno);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
  if (error_ != 0) return;
  buffer_.append(bytes);
  if (buffer_.size() < kBufferSize) return;
  WriteOut(buffer_);
  buffer_.clear();
}

bool OutputFile::Commit() {
  if (error_ == 0) WriteOut(buffer_);
  buffer_.clear();
  if (!temporary_.empty() && error_ == 0 && ::fsync(fd_) != 0) Fail(errno);
  if (fd_ >= 0 && ::close(fd_) != 0) Fail(errno);
  fd_ = -1;
  if (!temporary_.empty()) {
    if (error_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    if (error_ != 0) ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  return error_ == 0;
}

std::string OutputFile::ErrorMessage() const {
  return "Cannot write '" + path_ + "': " + std::strerror(error_);
}

void OutputFile::OpenDirectly() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
}

// The name is new (O_EXCL), so nothing else is ever overwritten or followed through a link.
void OutputFile::OpenBeside(const std::string& target) {
  target_ = target;
  const std::string stem = FolderOf(target) + "/.rlc-circuit-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = stem + std::to_string(attempt) + ".tmp";
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd_ >= 0) {
      temporary_ = std::move(name);
      return;
    }
    if (errno != EEXIST) break;
  }
  Fail(errno);
}

void OutputFile::WriteOut(std::string_view bytes) {
  while (!bytes.empty() && error_ == 0) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0)
      bytes.remove_prefix(static_cast<std::size_t>(written));
    else if (errno != EINTR)
      Fail(errno);
  }
}

void OutputFile::Fail(int error) {
  if (error_ == 0) error_ = error;
}

}  // namespace rlc
