#include "output/signal_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "scratch_folder.h"
#include "writer_process.h"

namespace rlc {
namespace {

using scratch::Snapshot;
using scratch::WriteFile;
using Entries = std::map<std::string, std::string>;

struct Signal {
  int number;
  const char* name;
};

void PrintTo(const Signal& signal, std::ostream* out) {
  *out << signal.name;
}

class SignalDuringAWrite : public scratch::ScratchFolder {
 protected:
  // The writer's wait status, after it wrote "new" to out, which held "old", and met the signal.
  int Write(int signal, const char* how) {
    WriteFile(dir_ / "out", "old");
    return writer::Run(
        {writer::kWriter, (dir_ / "out").string(), "new", std::to_string(signal), how});
  }
};

class EachSignalDuringAWrite
    : public SignalDuringAWrite,
      public ::testing::WithParamInterface<std::tuple<Signal, const char*>> {};

// Whichever thread takes it, the signal removes the new file and still ends the process as if
// uncaught, so a shell says 128 + N.
TEST_P(EachSignalDuringAWrite, EndsTheProcessLeavingOnlyTheOldFile) {
  const auto& [signal, how] = GetParam();
  const int status = Write(signal.number, how);
  ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
  EXPECT_EQ(WTERMSIG(status), signal.number);
  EXPECT_EQ(Snapshot(dir_), (Entries{{"out", "old"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EachSignalDuringAWrite,
    ::testing::Combine(::testing::Values(Signal{SIGINT, "SIGINT"}, Signal{SIGTERM, "SIGTERM"},
                                         Signal{SIGHUP, "SIGHUP"}, Signal{SIGPIPE, "SIGPIPE"},
                                         Signal{SIGUSR1, "SIGUSR1"}),
                       ::testing::Values("caught", "caught-elsewhere")),
    [](const auto& info) {
      std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// A second ending signal waits until the first one's handler has removed the files and ended the
// process: let in, it would find a file half removed, or end the process by itself.
TEST_F(SignalDuringAWrite, ASecondSignalDuringTheCleanupLeavesTheFirstToEndIt) {
  for (const Signal first : {Signal{SIGHUP, "SIGHUP"}, Signal{SIGINT, "SIGINT"}}) {
    const int status = Write(first.number, "then-sigterm");
    ASSERT_TRUE(WIFSIGNALED(status)) << first.name << ": wait status " << status;
    EXPECT_EQ(WTERMSIG(status), first.number) << first.name;
    EXPECT_EQ(Snapshot(dir_), (Entries{{"out", "old"}})) << first.name;
  }
}

// The writer really leaves a new file behind when nothing removes it.
TEST_F(SignalDuringAWrite, UncaughtLeavesTheNewFile) {
  const int status = Write(SIGTERM, "uncaught");
  ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(Snapshot(dir_).size(), 2u);
}

// As under nohup: the handlers leave an ignored signal ignored, and the file is written.
TEST_F(SignalDuringAWrite, IgnoredFromTheStartStaysIgnored) {
  const int status = Write(SIGHUP, "ignored");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Snapshot(dir_), (Entries{{"out", "new"}}));
}

}  // namespace
}  // namespace rlc
