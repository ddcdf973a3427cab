// What rlc-plot and rlc-sweep answer alike, each run as a user would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "rlc_plot_runner.h"
#include "support/readable_name.h"

namespace {

namespace fs = std::filesystem;
using rlc::plot_runner::Names;
using rlc::plot_runner::Outcome;
using rlc::plot_runner::ProgramInFolder;
using rlc::plot_runner::ReadFile;
using rlc::plot_runner::Snapshot;

struct Program {
  const char* name;
  const char* path;
  const char* required;  // what a run needs besides the options tested
};

// required ends in a space, or is empty, so a case's arguments can be appended to it directly.
constexpr Program kPrograms[] = {
    {"rlc_plot", RLC_PLOT_PATH, ""},
    {"rlc_sweep", RLC_SWEEP_PATH, "--from 1 --to 2 --points 2 "},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in Program's
// namespace; without it a failure would show the struct's raw bytes.
void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

// What the folder holds before the run.
enum class Staged { kNothing, kFileAndFolder, kFileAndSymbolicLink, kFileAndHardLink };

// png and csv are two spellings of one file, and staged is what must exist for them to meet there.
struct TwoSpellings {
  const char* name;
  Staged staged;
  const char* png;
  const char* csv;
};

void PrintTo(const TwoSpellings& spellings, std::ostream* out) {
  *out << spellings.name;
}

class OneFileForBothOutputs
    : public ProgramInFolder,
      public ::testing::WithParamInterface<std::tuple<Program, TwoSpellings>> {
 protected:
  void Stage(Staged staged) {
    if (staged == Staged::kNothing) return;
    // The temporary stream closes at the end of this statement, so "old" is in the file before a
    // link is made or the program runs.
    std::ofstream(work_ / "x.out") << "old";
    if (staged == Staged::kFileAndFolder) fs::create_directory(work_ / "a");
    // A relative target is resolved from the link's own folder, so link points at the x.out beside
    // it.
    if (staged == Staged::kFileAndSymbolicLink) fs::create_symlink("x.out", work_ / "link");
    // Both names are equal entries for one file, so resolving the paths still gives two different
    // ones; only the file's identity tells that they meet.
    if (staged == Staged::kFileAndHardLink) fs::create_hard_link(work_ / "x.out", work_ / "hard");
  }
};

// Refused before anything is written: otherwise the file written last would be all that is left.
TEST_P(OneFileForBothOutputs, IsRefusedWithStatusTwo) {
  const auto& [program, spellings] = GetParam();
  Stage(spellings.staged);
  // Taken after staging, so the comparison at the end sees only what the run changed.
  const auto before = Snapshot(work_);
  const Outcome o = RunProgram(program.path, std::string(program.required) + "--png '" +
                                                 spellings.png + "' --csv '" + spellings.csv + "'");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  // The message quotes both paths as given, not resolved: the HardLink case expects "--png 'x.out'
  // and --csv 'hard' name the same file."
  EXPECT_EQ(o.err, std::string("--png '") + spellings.png + "' and --csv '" + spellings.csv +
                       "' name the same file.\n");
  EXPECT_EQ(Snapshot(work_), before);
}

// Two programs by five spellings give ten tests, named like rlc_plot_HardLink. In the first two
// cases x.out does not exist yet, so there is no file whose identity could be compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFileForBothOutputs,
    ::testing::Combine(
        ::testing::ValuesIn(kPrograms),
        ::testing::Values(
            TwoSpellings{"DotSlashNotYetThere", Staged::kNothing, "x.out", "./x.out"},
            TwoSpellings{"DotDotNotYetThere", Staged::kNothing, "../work/x.out", "x.out"},
            TwoSpellings{"ThroughAFolderAndBack", Staged::kFileAndFolder, "x.out", "a/../x.out"},
            TwoSpellings{"SymbolicLink", Staged::kFileAndSymbolicLink, "link", "x.out"},
            TwoSpellings{"HardLink", Staged::kFileAndHardLink, "x.out", "hard"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// message leaves out the final newline, which the test adds.
struct Refusal {
  const char* arguments;
  const char* message;
};

class BothProgramsRefuse : public ProgramInFolder,
                           public ::testing::WithParamInterface<std::tuple<Program, Refusal>> {};

TEST_P(BothProgramsRefuse, WithAMessageAndStatusTwo) {
  const auto& [program, refusal] = GetParam();
  // The required options come first, so rlc_sweep has no missing option to complain of and the
  // tested argument alone causes the refusal.
  const Outcome o = RunProgram(program.path, std::string(program.required) + refusal.arguments);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string(refusal.message) + "\n");
}

// An empty value, as in "--help=", still counts as a value. "-h=1" is not split at its '=' but
// reported whole as an unexpected argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, BothProgramsRefuse,
    ::testing::Combine(::testing::ValuesIn(kPrograms),
                       ::testing::Values(Refusal{"--help=1", "Option '--help' takes no value."},
                                         Refusal{"--help=", "Option '--help' takes no value."},
                                         Refusal{"--version=1",
                                                 "Option '--version' takes no value."},
                                         Refusal{"-h=1", "Unexpected argument '-h=1'."})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             rlc::names::ReadableName(std::get<1>(info.param).arguments);
    });

class StreamPath : public ProgramInFolder,
                   public ::testing::WithParamInterface<std::tuple<Program, const char*>> {};

// A path that names standard output is written to the stream the shell opened: a log appended to
// keeps its lines, the CSV follows them and the program's own lines follow the CSV.
TEST_P(StreamPath, AppendsToTheShellsLog) {
  const auto& [program, path] = GetParam();
  const std::string run = "'" + std::string(program.path) + "' " + program.required + "--span 3 ";
  const std::string work = "cd '" + work_.string() + "' && ";
  // This run gives the reference: the CSV goes to a named file and own.txt catches the program's
  // own lines, so the two parts are known separately.
  ASSERT_EQ(std::system((work + run + "--csv file.csv >own.txt").c_str()), 0);
  // The log already holds a line and is opened by >> for appending. A program that opened the path
  // afresh and truncated it would lose "old".
  ASSERT_EQ(
      std::system((work + "printf 'old\\n' >log && " + run + "--csv " + path + " >>log").c_str()),
      0);
  EXPECT_EQ(ReadFile(work_ / "log"),
            "old\n" + ReadFile(work_ / "file.csv") + ReadFile(work_ / "own.txt"));
  // Only the files the two commands name may be left, so a temporary file left behind fails the
  // test.
  EXPECT_EQ(Names(work_), (std::vector<std::string>{"file.csv", "log", "own.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Spellings, StreamPath,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::Values("/dev/stdout", "/dev/fd/1",
                                                              "/proc/self/fd/1")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  rlc::names::ReadableName(std::get<1>(info.param));
                         });

// What standard output is when the program starts.
enum class Stdout { kPipeWithoutReader, kClosed };

// A signal other than 0 decides how the end is checked, and status is then ignored; err is the
// whole expected text of standard error.
struct BrokenStdout {
  const char* name;
  Stdout output;
  const char* arguments;
  int signal;  // the end by a signal, or 0
  int status;  // the exit status otherwise
  const char* err;
};

void PrintTo(const BrokenStdout& c, std::ostream* out) {
  *out << c.name;
}

// Forks and executes the program itself, without a shell between, so the wait status is the
// program's own and its descriptors are exactly those set up here.
class StandardOutputGone : public ProgramInFolder,
                           public ::testing::WithParamInterface<std::tuple<Program, BrokenStdout>> {
 protected:
  // The wait status of program started with arguments in work_, standard output as c says and
  // standard error into the file err.
  int Start(const Program& program, const BrokenStdout& c) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    ::close(ends[0]);  // the reader is gone before anything is written
    std::vector<std::string> words{program.path};
    // Splits at spaces and drops empty words: "--from 1 --to 2 --points 2 " gives six words, and
    // the trailing space adds none. There is no quoting, so an argument cannot contain a space.
    for (const std::string& text : {std::string(program.required), std::string(c.arguments)})
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
      }
    // The pointers lead into the strings of words, which must not change from here on. execv needs
    // the null pointer at the end.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Kept in dir_ rather than work_, so the test can demand that work_ stays empty.
    const std::string err = (dir_ / "err").string();
    const pid_t child = ::fork();
    if (child == 0) {
      // Blocked and ignored signals stay so across execv. If the test runner ignores SIGPIPE, the
      // program would get a write error instead of ending by the signal, so both are reset.
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
      // Opened before standard output is closed; otherwise open, which takes the lowest free
      // descriptor, could return number 1 and leave standard output open on this file.
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // A failed setup ends with 126 and a failed execv with 127, neither of which a case expects.
      // _exit leaves the stdio buffers copied from the parent unflushed.
      if (errFd < 0 || ::dup2(errFd, STDERR_FILENO) < 0 || ::chdir(work_.c_str()) != 0)
        ::_exit(126);
      if (c.output == Stdout::kClosed)
        ::close(STDOUT_FILENO);
      else if (::dup2(ends[1], STDOUT_FILENO) < 0)
        ::_exit(126);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(ends[1]);
    // Stays -1 when fork or waitpid fails, which the test tells apart from an end of the program.
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child ? status : -1;
  }
};

// A closed pipe ends the program by SIGPIPE, as it ends other tools, whichever output meets it;
// a closed standard output is a failed write.
TEST_P(StandardOutputGone, EndsAsThePipeOrTheWriteSays) {
  const auto& [program, c] = GetParam();
  const int status = Start(program, c);
  ASSERT_NE(status, -1);
  if (c.signal != 0) {
    // WTERMSIG means something only after an end by a signal, and WEXITSTATUS only after a normal
    // exit, so the kind of end is asserted first.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
  }
  EXPECT_EQ(ReadFile(dir_ / "err"), c.err);
  // This holds for the case with --png plot.png too: the run that dies on the pipe must leave no
  // picture, whole or partial.
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
}

// ClosedPipe meets the pipe with the program's own lines, ClosedPipeForTheCsv names the same
// stream as the CSV's path. In Closed, descriptor 1 is not open, so a write fails with EBADF, the
// "Bad file descriptor" of the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardOutputGone,
    ::testing::Combine(
        ::testing::ValuesIn(kPrograms),
        ::testing::Values(BrokenStdout{"ClosedPipe", Stdout::kPipeWithoutReader, "", SIGPIPE, 0,
                                       ""},
                          BrokenStdout{"ClosedPipeForTheCsv", Stdout::kPipeWithoutReader,
                                       "--csv /dev/stdout --png plot.png", SIGPIPE, 0, ""},
                          BrokenStdout{"Closed", Stdout::kClosed, "", 0, 1,
                                       "Cannot write to standard output: Bad file descriptor.\n"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
