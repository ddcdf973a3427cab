// Runs rlc-sweep as a user would and holds each point to what rlc-plot prints for its period.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QImage>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "rlc_plot_runner.h"
#include "support/readable_name.h"

namespace {

namespace fs = std::filesystem;
using rlc::plot_runner::Background;
using rlc::plot_runner::Names;
using rlc::plot_runner::Outcome;
using rlc::plot_runner::ProgramInFolder;
using rlc::plot_runner::ReadFile;
using rlc::plot_runner::WaitFor;

// Empty parts are kept, because an empty CSV field means that no peak was taken: "1,,2" gives
// three parts. An empty text gives no part at all.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline reports no further part after a final separator, so the empty one is added here: "a,"
  // gives "a" and "". Without it a row whose last field is empty would come out one column short.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Gives the tests both programs in the same working folder, so that a sweep can be checked against
// single plots.
class RlcSweep : public ProgramInFolder {
 protected:
  Outcome Sweep(const std::string& arguments) { return RunProgram(RLC_SWEEP_PATH, arguments); }
  Outcome Plot(const std::string& arguments) { return RunProgram(RLC_PLOT_PATH, arguments); }
};

// What a sweep point should yield: a peak, no peak because the run took none, or a fault that ends
// the run.
enum class Expect { Peak, Empty, Fault };

// One sweep over just two frequencies. They are kept as text so that the command line gets exactly
// the digits written in the table.
struct TwoPoints {
  const char* name;
  const char* circuit;
  const char* from;
  const char* to;
  // In the order of the rows: first the outcome at from, then the one at to.
  std::array<Expect, 2> expected;
};

void PrintTo(const TwoPoints& sweep, std::ostream* out) {
  *out << sweep.name;
}

class RlcSweepMatchesPlot : public RlcSweep, public ::testing::WithParamInterface<TwoPoints> {};

// Each row's peak is what rlc-plot prints for the row's period, digit for digit; empty exactly
// where rlc-plot's run took no peak, and a fault's message where rlc-plot faults.
TEST_P(RlcSweepMatchesPlot, PointForPoint) {
  const TwoPoints& sweep = GetParam();
  const std::string circuit = sweep.circuit;
  // With two points the sweep consists of its two end frequencies, so no spacing rule comes into
  // play.
  const Outcome o = Sweep(circuit + " --from " + sweep.from + " --to " + sweep.to + " --points 2");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");  // no progress bar where stderr is no terminal
  const std::vector<std::string> lines = Split(o.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << o.out;  // the header, two rows, the final empty part
  // The fault column exists only if at least one point faults, and then every row has it. The
  // header and the field count below both depend on this.
  const bool faults = sweep.expected[0] == Expect::Fault || sweep.expected[1] == Expect::Fault;
  EXPECT_EQ(lines[0], faults ? "f,T,peak_current,steady_amplitude,fault"
                             : "f,T,peak_current,steady_amplitude");
  for (int k = 0; k < 2; ++k) {
    const std::vector<std::string> row = Split(lines[1 + k], ',');
    ASSERT_EQ(row.size(), faults ? 5u : 4u) << lines[1 + k];
    // The doubles are compared exactly: the f column must read back as the very number that was
    // passed in.
    EXPECT_EQ(std::stod(row[0]), std::stod(k == 0 ? sweep.from : sweep.to));
    // The sweep's span is 201 unless the circuit says otherwise, as a later option wins.
    const Outcome plot = Plot("--span 201 " + circuit + " --T " + row[1]);
    // Each outcome is checked on both sides, in the sweep's row and in the matching rlc-plot run,
    // so the table's expectation cannot be wrong about one of them unnoticed.
    switch (sweep.expected[k]) {
      case Expect::Peak:
        EXPECT_EQ(plot.status, 0);
        // The text after the first line break is all that rlc-plot prints below its label.
        // Comparing text rather than numbers also catches a difference in the number of digits.
        EXPECT_EQ("peak_current " + row[2] + "\n", plot.out.substr(plot.out.find('\n') + 1));
        break;
      case Expect::Empty:
        EXPECT_EQ(row[2], "");
        EXPECT_EQ(plot.out, "I = 0.00 A\npeak_current 0\n");
        break;
      case Expect::Fault:
        EXPECT_EQ(row[2], "");
        EXPECT_EQ(plot.status, 3);
        // rlc-plot ends its message with a line break, which the CSV field does not carry.
        EXPECT_EQ(row[4] + "\n", plot.err);
        break;
    }
  }
}

// A span ends a little past or short of its length: 201.00000000001671 s, 9.9999999999990248 s and
// 0.99999999999990652 s. Four periods of 50.25 s fit in the first, of 0.25 s not in the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, RlcSweepMatchesPlot,
    ::testing::Values(
        TwoPoints{
            "Resonance", "--L 1 --C 1", "0.15915494309189535", "0.5", {Expect::Peak, Expect::Peak}},
        TwoPoints{
            "FourPeriodsPastTheSpan", "--span 10", "0.05", "0.5", {Expect::Empty, Expect::Peak}},
        TwoPoints{"EdgeOfTheLongestSpan",
                  "",
                  "0.01990049751243",
                  "0.01990049751243781",
                  {Expect::Empty, Expect::Peak}},
        TwoPoints{"EdgeOfTheShortestSpan",
                  "--span 1",
                  "4",
                  "4.0000000001",
                  {Expect::Empty, Expect::Peak}},
        TwoPoints{"GeneratorOffAbove1000Hz",
                  "--span 1 --R 0.5",
                  "999",
                  "1001",
                  {Expect::Peak, Expect::Peak}},
        TwoPoints{"Faults", "--L 1e-4 --C 1e-4", "0.2", "0.3", {Expect::Fault, Expect::Fault}}),
    [](const auto& info) { return std::string(info.param.name); });

// Points worked out by several threads may finish in any order, yet the files must not show it.
// The same sweep is run with one thread and with two, and both files are compared byte for byte.
TEST_F(RlcSweep, ThreadCountChangesNoByte) {
  const std::string sweep = "--from 0.01 --to 3 --points 60 --log --R 0.3";
  ASSERT_EQ(Sweep(sweep + " --threads 1 --csv one.csv --png one.png").status, 0);
  ASSERT_EQ(Sweep(sweep + " --threads 2 --csv two.csv --png two.png").status, 0);
  const std::string csv = ReadFile(work_ / "one.csv");
  // The header and 60 rows. This also rules out that two empty files are found equal.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 61);
  EXPECT_TRUE(csv == ReadFile(work_ / "two.csv")) << "the CSV files differ";
  EXPECT_TRUE(ReadFile(work_ / "one.png") == ReadFile(work_ / "two.png")) << "the PNG files differ";
}

// Pixels of the simulated curve's red and of the steady-state curve's light blue, inside the axes.
struct CurveInk {
  int red = 0;
  int blue = 0;
};

// Counts pixels by colour range rather than by one exact value, so neighbouring shades count too.
// White fails both tests: its green is above 90 and its red is above 150.
CurveInk InkOf(const QImage& image) {
  CurveInk ink;
  for (int y = 60; y < 440; ++y)
    for (int x = 80; x < 560; ++x) {  // left of the legend
      const QRgb c = image.pixel(x, y);
      // Each comparison adds 1 or 0, so the sums are pixel counts.
      ink.red += qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
      ink.blue += qBlue(c) > 200 && qRed(c) < 150 && qGreen(c) < 190;
    }
  return ink;
}

TEST_F(RlcSweep, DrawsBothCurvesOnAnEightHundredByFiveHundredPlot) {
  ASSERT_EQ(Sweep("--L 1 --C 1 --from 0.05 --to 0.5 --points 80 --log --png curve.png").status, 0);
  EXPECT_EQ(Names(work_), std::vector<std::string>{"curve.png"});
  const QImage image(QString::fromStdString((work_ / "curve.png").string()));
  // InkOf reads fixed positions up to column 559 and row 439, so the size has to be right first.
  ASSERT_EQ(image.size(), QSize(800, 500));
  const CurveInk ink = InkOf(image);
  // The counted window is 480 columns wide, so more than 300 pixels means a curve across much of
  // it and not a few stray dots.
  EXPECT_GT(ink.red, 300);
  EXPECT_GT(ink.blue, 300);
}

// Where no four periods fit, the simulated curve has nothing to show.
TEST_F(RlcSweep, LeavesOutThePeaksNotTaken) {
  // The highest frequency, 0.5 Hz, has the shortest period, 2 s. Four of them take 8 s, far more
  // than the span of 1 s, so no point of this sweep has a peak.
  ASSERT_EQ(Sweep("--span 1 --from 0.05 --to 0.5 --points 20 --png curve.png").status, 0);
  const CurveInk ink = InkOf(QImage(QString::fromStdString((work_ / "curve.png").string())));
  EXPECT_EQ(ink.red, 0);
  // The steady-state curve does not depend on a peak being taken and is still drawn.
  EXPECT_GT(ink.blue, 300);
}

// Said at once, not after a sweep whose result would have nowhere to go.
TEST_F(RlcSweep, AFileThatCannotBeWrittenEndsItBeforeTheSweep) {
  // The folder "missing" does not exist. 100000 is the largest number of points allowed, so a
  // program that computed first would keep the test waiting.
  const Outcome o = Sweep("--from 0.01 --to 1 --points 100000 --csv missing/table.csv");
  // Status 1 stands for a file that cannot be written, as opposed to 2 for refused arguments.
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Cannot write 'missing/table.csv': No such file or directory.\n");
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
}

TEST_F(RlcSweep, VersionIsTheProjects) {
  const Outcome o = Sweep("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "rlc-sweep " RLC_EXPECTED_VERSION "\n");
}

// The test of rlc-plot has a struct of the same name. Each sits in an unnamed namespace, so the
// two do not clash.
struct Refusal {
  const char* arguments;
  const char* message;
};

class RlcSweepRefuses : public RlcSweep, public ::testing::WithParamInterface<Refusal> {};

// As with rlc-plot, nothing may be printed to stdout or created once the arguments are refused.
TEST_P(RlcSweepRefuses, WithAMessageAndStatusTwo) {
  const Outcome o = Sweep(GetParam().arguments);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string(GetParam().message) + "\n");
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
}

// Numbers just outside a range pin its ends: 1 and 100001 points, 0 and 257 threads. The frequency
// 1e-310 is positive, but its period would be 1e310, which no double can hold. Equal ends are
// refused as well, since --from must be strictly below --to.
INSTANTIATE_TEST_SUITE_P(
    Cases, RlcSweepRefuses,
    ::testing::Values(
        Refusal{"--from 1 --to 2", "Option '--points' is required. Try --help."},
        Refusal{"--points 2 --to 2", "Option '--from' is required. Try --help."},
        Refusal{"--from 0 --to 1 --points 2",
                "--from must be a positive frequency whose period 1/f is finite, not '0'."},
        Refusal{"--from 1 --to -2 --points 2",
                "--to must be a positive frequency whose period 1/f is finite, not '-2'."},
        Refusal{"--from 1e-310 --to 1 --points 2",
                "--from must be a positive frequency whose period 1/f is finite, not '1e-310'."},
        Refusal{"--from 2 --to 1 --points 2", "--from must be below --to."},
        Refusal{"--from 1 --to 1 --points 2", "--from must be below --to."},
        Refusal{"--from 1 --to 2 --points 1",
                "--points must be a whole number from 2 to 100000, not '1'."},
        Refusal{"--from 1 --to 2 --points 100001",
                "--points must be a whole number from 2 to 100000, not '100001'."},
        Refusal{"--from 1 --to 2 --points 2 --threads 0",
                "--threads must be a whole number from 1 to 256, not '0'."},
        Refusal{"--from 1 --to 2 --points 2 --threads 257",
                "--threads must be a whole number from 1 to 256, not '257'."},
        Refusal{"--from 1 --to 2 --points 2 --log=yes", "Option '--log' takes no value."},
        Refusal{"--from 1 --to 2 --points 2 --T 5", "Unknown option '--T'. Try --help."},
        Refusal{"--from 1 --to 2 --points 2 --R abc",
                "--R: 'abc' is not a valid floating point value."},
        Refusal{"--from 1 --to 2 --points 2 --span 202",
                "--span must be a whole number from 1 to 201, not '202'."},
        Refusal{"--from 1 --to 2 --points 2 --C 0", "L and C must be nonzero."},
        Refusal{"--from 1 --to 2 --points 2 --png x --csv x",
                "--png and --csv name the same file 'x'."},
        Refusal{"--from 1 --to 2 --points 2 --csv=",
                "Option '--csv' needs a file name, not an "
                "empty one."}),
    [](const auto& info) { return rlc::names::ReadableName(info.param.arguments); });

class RlcSweepEachFile : public RlcSweep, public ::testing::WithParamInterface<const char*> {};

TEST_P(RlcSweepEachFile, AFullDeviceGivesStatusOne) {
  // /dev/full can be opened, but writing to it fails with "No space left on device". This reaches
  // the error path of writing, where the missing folder above stops at opening.
  const Outcome o = Sweep("--from 1 --to 2 --points 2 " + std::string(GetParam()) + " /dev/full");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Cannot write '/dev/full': No space left on device.\n");
}

// The options contain dashes, which GoogleTest does not allow in test names, so they are
// converted.
INSTANTIATE_TEST_SUITE_P(Options, RlcSweepEachFile, ::testing::Values("--csv", "--png"),
                         [](const auto& info) { return rlc::names::ReadableName(info.param); });

struct EndingSignal {
  int signal;
  const char* name;
  // What a shell reports for a program killed by the signal: 128 plus the signal's number.
  int shellStatus;
};

void PrintTo(const EndingSignal& ending, std::ostream* out) {
  *out << ending.name;
}

// A signal during a long sweep: the new files beside the targets go, and the program ends by the
// signal itself, so a shell running it in a loop stops too.
class RlcSweepEndedBy : public RlcSweep, public ::testing::WithParamInterface<EndingSignal> {
 protected:
  // The wait status of a sweep far longer than any test, signalled once it is at work.
  int SignalledSweep(bool throughShell) {
    // The largest sweep allowed, on two threads and with both output files, so that it is still
    // running when the signal arrives.
    Background sweep(work_,
                     {RLC_SWEEP_PATH, "--from", "0.01", "--to", "1", "--points", "100000",
                      "--threads", "2", "--csv", "sweep.csv", "--png", "sweep.png"},
                     throughShell, dir_ / "stderr");
    // The files are opened after the signals are caught, so their new files say it is at work.
    if (!WaitFor([&] { return sweep.Program() != 0 && Names(work_).size() == 2; })) {
      ADD_FAILURE() << "the sweep never opened its files";
      // No real wait status is expected to be -1, so the callers test for it before they take the
      // status apart.
      return -1;
    }
    // The signal goes to the sweep itself, not to a shell that may stand between it and the test.
    EXPECT_EQ(::kill(sweep.Program(), GetParam().signal), 0);
    return sweep.Wait();
  }
};

// Started without a shell, the wait status is the sweep's own. It must show death by the signal,
// not an ordinary exit with a code such as 130, because that is how a calling shell can tell that
// it was interrupted.
TEST_P(RlcSweepEndedBy, ItsSignalLeavingNoFile) {
  const int status = SignalledSweep(false);
  ASSERT_NE(status, -1) << "still running";
  // WTERMSIG has a meaning only if the process was ended by a signal, so this has to be settled
  // first.
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
  EXPECT_EQ(ReadFile(dir_ / "stderr"), "");
}

// Here the wait status belongs to the shell, which exits normally and passes the sweep's death on
// as a number.
TEST_P(RlcSweepEndedBy, AShellShowingItsStatus) {
  const int status = SignalledSweep(true);
  ASSERT_NE(status, -1) << "still running";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().shellStatus);
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
}

// SIGINT is 2, SIGTERM 15, SIGHUP 1 and SIGPIPE 13, and adding 128 to each gives the shell's
// status.
INSTANTIATE_TEST_SUITE_P(Signals, RlcSweepEndedBy,
                         ::testing::Values(EndingSignal{SIGINT, "SIGINT", 130},
                                           EndingSignal{SIGTERM, "SIGTERM", 143},
                                           EndingSignal{SIGHUP, "SIGHUP", 129},
                                           EndingSignal{SIGPIPE, "SIGPIPE", 141}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
