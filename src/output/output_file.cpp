#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <utility>

#include "output/output_target.h"
#include "output/system_error_text.h"

namespace rlc {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr char kNewFileName[] = ".rlc-circuit-XXXXXX.tmp";
constexpr int kNewFileSuffix = 4;  // ".tmp"

// Read rather than set: umask() would change it for every thread for a moment.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:"))
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  const mode_t mask = ::umask(0);  // a system without /proc
  ::umask(mask);
  return mask;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  const OutputTarget target = FindOutputTarget(path_);
  if (target.stream >= 0 && target.error == 0) {
    fd_ = target.stream;
    stream_ = true;
    return;
  }
  if (target.error == ENOENT) {
    OpenBeside(target.path, 0666 & ~CurrentUmask());  // as the shell's '>' makes a file
    return;
  }
  if (target.error != 0) {
    Fail(target.error);
    return;
  }
  if (!S_ISREG(target.status.st_mode)) {
    OpenDirectly();
    return;
  }
  // A file the user may not write stays as it is, as it would if written in place.
  if (::access(target.path.c_str(), W_OK) != 0) {
    Fail(errno);
    return;
  }
  OpenBeside(target.path, target.status.st_mode & 07777);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0 && !stream_) ::close(fd_);
  RemoveNewFile();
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
  if (fd_ >= 0 && !stream_ && ::close(fd_) != 0) Fail(errno);
  fd_ = -1;
  if (!temporary_.empty() && error_ == 0) {
    if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
      // A signal from here on finds the name gone; the target itself was never registered.
      registered_.Forget();
      temporary_.clear();
    } else {
      Fail(errno);
    }
  }
  RemoveNewFile();
  return error_ == 0;
}

std::string OutputFile::ErrorMessage() const {
  return "Cannot write '" + path_ + "': " + SystemErrorText(error_);
}

void OutputFile::OpenDirectly() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
}

// The name is new, so nothing else is ever overwritten or followed through a link.
void OutputFile::OpenBeside(const std::string& target, mode_t mode) {
  target_ = target;
  temporary_ = FolderPrefix(target) + kNewFileName;
  fd_ = registered_.Create(temporary_, kNewFileSuffix);
  if (fd_ < 0) {
    temporary_.clear();
    Fail(errno);
    return;
  }
  if (::fchmod(fd_, mode) != 0) Fail(errno);
}

void OutputFile::RemoveNewFile() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  registered_.Forget();
  temporary_.clear();
}

void OutputFile::WriteOut(std::string_view bytes) {
  // What the program put on its standard output before goes first.
  if (stream_ && fd_ == STDOUT_FILENO && !bytes.empty()) std::fflush(stdout);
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
