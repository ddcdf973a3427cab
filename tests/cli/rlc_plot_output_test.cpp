// rlc-plot's files and standard output: each is written whole, or the run fails with status 1
// and leaves what was there before.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "rlc_plot_runner.h"
#include "support/readable_name.h"

namespace {

namespace fs = std::filesystem;
using rlc::plot_runner::Background;
using rlc::plot_runner::Names;
using rlc::plot_runner::Outcome;
using rlc::plot_runner::ReadFile;
using rlc::plot_runner::RlcPlot;
using rlc::plot_runner::Snapshot;
using rlc::plot_runner::WaitFor;

// Both outputs go through the same tests, so neither may handle a failed write differently from
// the other.
constexpr const char* kOptions[] = {"--csv", "--png"};

enum class Obstacle { kDirectory, kMissingFolder, kFullDisk, kReadOnlyDisk, kReadOnlyFile };

// The reason is the system's own message for the error, in the C locale's wording that the runner
// asks for by default.
struct Unwritable {
  Obstacle obstacle;
  const char* name;
  const char* reason;
};

void PrintTo(const Unwritable& unwritable, std::ostream* out) {
  *out << unwritable.name;
}

// Stages a target that cannot be written in a folder beside the run's work folder, not inside it.
// Some obstacles need privileges or the lack of them, so staging may end in a skip instead of a
// failure.
class RlcPlotCannotWrite
    : public RlcPlot,
      public ::testing::WithParamInterface<std::tuple<const char*, Unwritable>> {
 protected:
  void TearDown() override {
    // This must come before the base class removes the test's folder, since a mount point still in
    // use cannot be deleted.
    if (mounted_) ::umount(folder_.c_str());
    RlcPlot::TearDown();
  }

  // The target to write, in folder_; empty, with skip_ saying why, where this machine cannot
  // set the obstacle up.
  fs::path Stage(Obstacle obstacle) {
    folder_ = dir_ / "folder";
    fs::create_directory(folder_);
    const fs::path target = folder_ / "target";
    switch (obstacle) {
      case Obstacle::kDirectory:
        fs::create_directory(target);
        return target;
      case Obstacle::kMissingFolder:
        // Only the inner folder is absent; folder_ itself exists, so a snapshot of it can be taken
        // before and after the run.
        return folder_ / "missing" / "target";
      case Obstacle::kFullDisk:  // two pages: the old file takes one, neither output fits in one
        // The mount comes before the old file is written, because mounting over a folder hides
        // what it held.
        if (!MountTmpfs("size=8k")) return {};
        std::ofstream(target) << "old";
        return target;
      case Obstacle::kReadOnlyDisk:
        if (!MountTmpfs("size=64k")) return {};
        std::ofstream(target) << "old";
        // The old file has to be in place before this step, as nothing can be created afterwards.
        // A remount only changes the flags of the existing mount, so it needs no source or file
        // system type.
        if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
          skip_ = std::string("needs a read-only remount: ") + std::strerror(errno);
          return {};
        }
        return target;
      case Obstacle::kReadOnlyFile:
        if (::geteuid() == 0) {
          skip_ =
              "needs an unprivileged user: root may write any file, whatever its permission bits "
              "say";
          return {};
        }
        std::ofstream(target) << "old";
        // Leaves mode 0440, so even the file's owner has no write permission.
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        return target;
    }
    return {};
  }

  fs::path folder_;
  std::string skip_;

 private:
  bool MountTmpfs(const char* options) {
    // The result is kept because TearDown may unmount only what was really mounted here.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options) == 0;
    if (!mounted_) skip_ = std::string("needs a tmpfs mount: ") + std::strerror(errno);
    return mounted_;
  }

  bool mounted_ = false;
};

TEST_P(RlcPlotCannotWrite, KeepsWhatWasThereAndSaysWhy) {
  const auto& [option, unwritable] = GetParam();
  const fs::path target = Stage(unwritable.obstacle);
  // An empty path is Stage's sign that the obstacle could not be set up.
  if (target.empty()) GTEST_SKIP() << skip_;
  const auto before = Snapshot(folder_);
  // The program runs in work_, so the target is given as an absolute path, and the message must
  // repeat it unchanged.
  const Outcome o = Run(std::string(option) + " '" + target.string() + "'");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Cannot write '" + target.string() + "': " + unwritable.reason + ".\n");
  // Besides the old bytes, this checks that no temporary file stays behind and that a missing
  // folder is not created.
  EXPECT_EQ(Snapshot(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RlcPlotCannotWrite,
    ::testing::Combine(
        ::testing::ValuesIn(kOptions),
        ::testing::Values(
            Unwritable{Obstacle::kDirectory, "Directory", "Is a directory"},
            Unwritable{Obstacle::kMissingFolder, "MissingFolder", "No such file or directory"},
            Unwritable{Obstacle::kFullDisk, "FullDisk", "No space left on device"},
            Unwritable{Obstacle::kReadOnlyDisk, "ReadOnlyDisk", "Read-only file system"},
            Unwritable{Obstacle::kReadOnlyFile, "ReadOnlyFile", "Permission denied"})),
    [](const auto& info) {
      return rlc::names::ReadableName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

class RlcPlotEachFile : public RlcPlot, public ::testing::WithParamInterface<const char*> {};

TEST_P(RlcPlotEachFile, AFullDeviceGivesStatusOne) {
  // Linux's /dev/full can be opened for writing, but every write to it fails for lack of space, so
  // the error comes after the opening.
  const Outcome o = Run(std::string(GetParam()) + " /dev/full");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Cannot write '/dev/full': No space left on device.\n");
}

TEST_P(RlcPlotEachFile, TheNullDeviceTakesItAndStays) {
  const Outcome o = Run(std::string(GetParam()) + " /dev/null");
  EXPECT_EQ(o.status, 0) << o.err;
  // Had the program replaced the name with a new file, this would find a regular file instead of a
  // character device.
  struct stat device {};
  ASSERT_EQ(::stat("/dev/null", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_P(RlcPlotEachFile, AFifoGetsTheBytesAFileWouldHold) {
  // An ordinary file from the same option supplies the expected bytes. This and the FIFO's
  // creation are asserted before the thread starts, because leaving the test with an unjoined
  // thread would end the whole process.
  ASSERT_EQ(Run(std::string(GetParam()) + " file").status, 0);
  const fs::path fifo = work_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for reading blocks until a writer opens it, so the reader needs a thread of its
  // own while the program runs.
  std::thread reader([&] { received = ReadFile(fifo); });
  const Outcome o = Run(std::string(GetParam()) + " fifo");
  // Lets the reader go should the program never have opened the FIFO.
  const int releaser = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (releaser >= 0) ::close(releaser);
  // Only after the join may received be read, since the thread writes it without a lock.
  reader.join();
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(received, ReadFile(work_ / "file"));
}

// Opening a FIFO waits for a reader; Ctrl+C then ends the program as at any other moment, by the
// signal, not with a failed write.
TEST_P(RlcPlotEachFile, CtrlCWhileAFifoWaitsForAReaderEndsItBySigint) {
  const fs::path fifo = work_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path err = dir_ / "stderr";
  // Started without a shell, so the wait status is the program's own and shows a death by signal
  // directly. Its stderr goes to dir_, which keeps the listing of work_ down to the FIFO.
  Background plot(work_, {RLC_PLOT_PATH, GetParam(), "fifo"}, false, err);
  ASSERT_GT(plot.Program(), 0);
  // Where the kernel hides where a process sleeps, the time limit lets the signal go all the same.
  WaitFor(
      [&] {
        // On Linux, wchan names the kernel function a process sleeps in. Either name accepted here
        // means that the program is already waiting inside the FIFO's opening, so the signal does
        // not arrive too early.
        const std::string where = ReadFile("/proc/" + std::to_string(plot.Program()) + "/wchan");
        return where == "wait_for_partner" || where == "fifo_open";
      },
      std::chrono::seconds(5));
  ASSERT_EQ(::kill(plot.Program(), SIGINT), 0);
  const int status = plot.Wait();
  ASSERT_NE(status, -1) << "still running";
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(ReadFile(err), "");
  EXPECT_EQ(Names(work_), std::vector<std::string>{"fifo"});
}

INSTANTIATE_TEST_SUITE_P(Options, RlcPlotEachFile, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return rlc::names::ReadableName(info.param); });

TEST_F(RlcPlot, ReplacesAnOldFileThroughItsLinkKeepingItsMode) {
  // The old file is made long so that leftover bytes after a shorter trace would show in the
  // comparison with new.csv.
  std::ofstream(work_ / "old.csv") << std::string(2'000'000, 'x');
  fs::permissions(work_ / "old.csv", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("old.csv", work_ / "link.csv");
  ASSERT_EQ(Run("--csv link.csv").status, 0);
  ASSERT_EQ(Run("--csv new.csv").status, 0);
  // The exact list also rules out a leftover temporary file. The extra parentheses keep the macro
  // from splitting the braced list at its commas.
  EXPECT_EQ(Names(work_), (std::vector<std::string>{"link.csv", "new.csv", "old.csv"}));
  EXPECT_TRUE(fs::is_symlink(work_ / "link.csv"));
  EXPECT_EQ(ReadFile(work_ / "old.csv"), ReadFile(work_ / "new.csv"));
  EXPECT_EQ(fs::status(work_ / "old.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// Neither a byte that is not UTF-8 nor a leading ':' (a Qt resource path) may change the name.
class RlcPlotFileName : public RlcPlot, public ::testing::WithParamInterface<const char*> {};

TEST_P(RlcPlotFileName, IsUsedByteForByte) {
  const std::string prefix = GetParam();
  const Outcome o = Run("--csv '" + prefix + "trace.csv' --png '" + prefix + "plot.png'");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Names(work_), (std::vector<std::string>{prefix + "plot.png", prefix + "trace.csv"}));
}

// The bytes 0xff and 0xfe never occur in valid UTF-8, so converting the name to text and back
// could alter it.
INSTANTIATE_TEST_SUITE_P(Prefixes, RlcPlotFileName, ::testing::Values("\xff\xfe", ":"),
                         [](const auto& info) { return rlc::names::ReadableName(info.param); });

TEST_F(RlcPlot, AFileThatCannotBeWrittenOutranksAFault) {
  const Outcome o = Run("--L 1e-4 --C 1e-4 --csv /dev/full --png plot.png");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "Invalid floating point operation.\n"
            "Cannot write '/dev/full': No space left on device.\n");
  // An image that fails to load has size 0 by 0, so this also proves that the PNG was written
  // despite the fault and the failed CSV.
  EXPECT_EQ(QImage(QString::fromStdString((work_ / "plot.png").string())).size(), QSize(600, 500));
}

// Each failure is told, the CSV's first, and neither hides the other.
TEST_F(RlcPlot, TwoFilesThatCannotBeWrittenAreBothNamedTheCsvFirst) {
  const Outcome o = Run("--csv /dev/full --png missing/plot.png");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "Cannot write '/dev/full': No space left on device.\n"
            "Cannot write 'missing/plot.png': No such file or directory.\n");
}

class RlcPlotStandardOutput : public RlcPlot, public ::testing::WithParamInterface<const char*> {};

TEST_P(RlcPlotStandardOutput, ThatCannotBeWrittenGivesStatusOne) {
  // The third argument sends standard output to the device, so the runner leaves the outcome's out
  // empty and there is nothing to check in it.
  const Outcome o = Run(GetParam(), "LC_ALL=C", "/dev/full");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Cannot write to standard output: No space left on device.\n");
}

INSTANTIATE_TEST_SUITE_P(Runs, RlcPlotStandardOutput, ::testing::Values("", "--help"),
                         [](const auto& info) { return rlc::names::ReadableName(info.param); });

}  // namespace
