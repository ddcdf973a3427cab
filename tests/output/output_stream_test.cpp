#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "output/output_file.h"
#include "output/output_target.h"
#include "scratch_folder.h"

namespace rlc {
namespace {

using scratch::ReadFile;
using scratch::Snapshot;
using scratch::WriteFile;

// A descriptor open on the scratch file log, as the shell's '>>' opens it, which held "old".
class OpenStream : public scratch::ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    WriteFile(dir_ / "log", "old\n");
    fd_ = ::open((dir_ / "log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd_, 3);
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
    ScratchFolder::TearDown();
  }

  int fd_ = -1;
};

TEST_F(OpenStream, ItsSpellingsNameItsDescriptor) {
  const std::string n = std::to_string(fd_);
  for (const auto& [path, fd] : {std::pair<std::string, int>{"/dev/stdout", STDOUT_FILENO},
                                 {"/dev/stderr", STDERR_FILENO},
                                 {"/dev/fd/" + n, fd_},
                                 {"/proc/self/fd/" + n, fd_},
                                 {"/dev/fd/0" + n, -1},  // not a name Linux gives it
                                 {"/dev/fd/" + n + "x", -1},
                                 {"/dev/fd/", -1},
                                 {"/dev/fd/-1", -1},
                                 {"/dev/stdout/", -1},
                                 {"dev/fd/" + n, -1},
                                 {"/proc/1/fd/" + n, -1}})
    EXPECT_EQ(NamedStream(path), fd) << path;
}

TEST_F(OpenStream, AClosedDescriptorIsNoStream) {
  const int closed = fd_;
  ::close(fd_);
  fd_ = -1;
  EXPECT_EQ(NamedStream("/dev/fd/" + std::to_string(closed)), -1);
}

// The file the shell appends to keeps what it held and takes the bytes at its end; nothing is
// made beside it, and the descriptor stays open for the program's own use.
TEST_F(OpenStream, IsWrittenThroughTheDescriptor) {
  for (const std::string& path :
       {"/dev/fd/" + std::to_string(fd_), "/proc/self/fd/" + std::to_string(fd_)}) {
    OutputFile file(path);
    file.Write("new\n");
    ASSERT_TRUE(file.Commit()) << file.ErrorMessage();
  }
  ASSERT_EQ(::write(fd_, "own\n", 4), 4);
  EXPECT_EQ(ReadFile(dir_ / "log"), "old\nnew\nnew\nown\n");
  EXPECT_EQ(Snapshot(dir_).size(), 1u);
}

}  // namespace
}  // namespace rlc
