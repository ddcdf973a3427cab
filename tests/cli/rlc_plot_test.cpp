// Runs rlc-plot as a user would, from a shell, and looks at what it prints and writes.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_figures.h"
#include "rlc_plot_runner.h"
#include "run/simulation_run.h"
#include "support/needs_locale.h"
#include "support/readable_name.h"

namespace {

namespace fs = std::filesystem;
using rlc::plot_runner::Names;
using rlc::plot_runner::Outcome;
using rlc::plot_runner::ReadFile;
using rlc::plot_runner::RlcPlot;

// With no arguments the built-in start values apply. The status is the program's exit code as the
// shell passes it on, or -1 when the shell itself did not exit normally.
TEST_F(RlcPlot, PrintsTheLabelAndThePeakOfTheStartValues) {
  const Outcome o = Run("");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "I = 0.00 A\npeak_current 0\n");
}

TEST_F(RlcPlot, VersionIsTheProjects) {
  const Outcome o = Run("--version");
  EXPECT_EQ(o.status, 0);
  // The literals are joined at compile time, so RLC_EXPECTED_VERSION must expand to a string
  // literal.
  EXPECT_EQ(o.out, "rlc-plot " RLC_EXPECTED_VERSION "\n");
}

TEST_F(RlcPlot, PrintsTheSameUnderACommaLocale) {
  RLC_SKIP_WITHOUT_LOCALE("de_DE.UTF-8");
  // The second argument replaces the default LC_ALL=C. Under this locale the C library's own
  // number functions expect and print a decimal comma, so both reading "1.0" and printing "1.82"
  // are put to the test.
  const Outcome o = Run("--span=30 --R 1.0", "LC_ALL=de_DE.UTF-8");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "I = 1.82 A");
  // The first line, "I = 1.82 A", has 10 characters and a newline, so the second starts at offset
  // 11. Digits after 1.81639 are left open.
  EXPECT_EQ(o.out.find("peak_current 1.81639"), 11u) << o.out;
}

TEST_F(RlcPlot, WritesThePlotAsTheFirstRunDrawsIt) {
  const fs::path png = dir_ / "plot.png";
  ASSERT_EQ(Run("--span 30 --png '" + png.string() + "'").status, 0);
  const QImage image(QString::fromStdString(png.string()));
  // An image that could not be loaded has size 0 by 0, so this stops the test before any pixel is
  // read.
  ASSERT_EQ(image.size(), QSize(600, 500));
  EXPECT_EQ(image.pixel(300, 0), qRgb(0, 0, 0));  // the first run's outline is black
  EXPECT_EQ(image.pixel(0, 100), qRgb(0, 0, 200));
  EXPECT_EQ(image.pixel(0, 200), qRgb(0, 255, 0));  // Uc starts at U0 = 2
}

// The plot's text is carried by the program: a machine without a single font draws the same.
TEST_F(RlcPlot, DrawsTheSamePlotWithoutAnyFont) {
  const fs::path noFonts = dir_ / "no-fonts.conf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it. The configuration names no font folder, so fontconfig finds
  // no fonts.
  std::ofstream(noFonts) << "<fontconfig></fontconfig>\n";
  const fs::path usual = dir_ / "usual.png";
  const fs::path bare = dir_ / "bare.png";
  ASSERT_EQ(Run("--span 30 --png '" + usual.string() + "'").status, 0);
  const Outcome o =
      Run("--span 30 --png '" + bare.string() + "'", "FONTCONFIG_FILE='" + noFonts.string() + "'");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  const std::string drawn = ReadFile(bare);
  // ReadFile returns an empty string for a file it cannot open, so without this check two missing
  // files would count as equal.
  ASSERT_FALSE(drawn.empty());
  // EXPECT_TRUE on the comparison, since EXPECT_EQ would print both binary files on a failure.
  EXPECT_TRUE(drawn == ReadFile(usual)) << "the PNG files differ";
  // The title "t [s]" stands in black from 570, 225, left of the outline in column 599.
  const QImage image(QString::fromStdString(bare.string()));
  // Equal files alone would also result if both plots lacked their text, so black pixels are
  // counted where the title stands. Columns 570 to 589 keep clear of the outline.
  int ink = 0;
  for (int y = 225; y < 240; ++y)
    for (int x = 570; x < 590; ++x) ink += image.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(ink, 0);
}

TEST_F(RlcPlot, WritesEveryPlottedState) {
  const fs::path csv = dir_ / "trace.csv";
  ASSERT_EQ(Run("--csv='" + csv.string() + "'").status, 0);
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "t,I,Uc,U");
  std::getline(in, line);
  // rfind with position 0 matches only at the start, so this is a prefix test: t = 0, I = 0, and
  // Uc starting with 2.
  EXPECT_EQ(line.rfind("0,0,2", 0), 0u) << line;
  // Starts at 1 because the first data row is already read; the header is not counted.
  int rows = 1;
  while (std::getline(in, line)) ++rows;
  EXPECT_EQ(rows, 12000);
}

struct SpanAndScale {
  int span;
  int scale;
};

void PrintTo(const SpanAndScale& plot, std::ostream* out) {
  *out << "span " << plot.span << ", scale " << plot.scale;
}

// Adds the parameter to the RlcPlot fixture, so each pair of values gets its own temporary folder
// and its own run.
class RlcPlotPng : public RlcPlot, public ::testing::WithParamInterface<SpanAndScale> {};

// The file's bytes are our encoder's; its pixels are those of the canvas the run draws on.
TEST_P(RlcPlotPng, HoldsEveryPixelOfThePlot) {
  const auto [span, scale] = GetParam();
  // The relative name lands in work_, because the command changes to that folder first.
  ASSERT_EQ(Run("--span " + std::to_string(span) + " --scale " + std::to_string(scale) +
                " --png plot.png")
                .status,
            0);
  const QImage image(QString::fromStdString((work_ / "plot.png").string()));
  // Must hold before the loops below, which read the image at the canvas's coordinates.
  ASSERT_EQ(image.size(), QSize(rlc::kPlotWidth, rlc::kPlotHeight));
  // 96 dots per inch / 0.0254 metres per inch = 3779.5, rounded to 3780.
  EXPECT_EQ(image.dotsPerMeterX(), 3780);  // 96 dpi
  EXPECT_EQ(image.dotsPerMeterY(), 3780);

  const rlc::StartValues& start = rlc::kStartValues;  // rlc-plot's defaults
  // The reference is drawn in this process from the same inputs. A field that differs from what
  // the program uses for its defaults would show up as differing pixels, so both must change
  // together.
  const rlc::CircuitParams params{.U0 = start.U0,
                                  .R = start.R,
                                  .L = start.L,
                                  .C = start.C,
                                  .Period = start.Period,
                                  .TimeSpan = span,
                                  .Imax = scale};
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  rlc::RunSimulation(canvas, params);
  int differing = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const rlc::Color c = canvas.Pixel(x, y);
      // qRgb sets full opacity, so a pixel of the right colour that is partly transparent counts
      // as different too.
      if (image.pixel(x, y) == qRgb(rlc::RedOf(c), rlc::GreenOf(c), rlc::BlueOf(c))) continue;
      // Only the first difference is reported with its place, which keeps a wholly wrong plot from
      // printing a message for each of its 300000 pixels; the total follows after the loops.
      if (differing++ == 0) ADD_FAILURE() << "first differing pixel at " << x << ", " << y;
    }
  EXPECT_EQ(differing, 0);
}

// 201 is the largest span the program accepts; 202 is among the refusals below.
INSTANTIATE_TEST_SUITE_P(Plots, RlcPlotPng,
                         ::testing::Values(SpanAndScale{1, 1}, SpanAndScale{2, 2},
                                           SpanAndScale{10, 10}, SpanAndScale{30, 10},
                                           SpanAndScale{200, 99}, SpanAndScale{201, 100}),
                         [](const auto& info) {
                           return "span" + std::to_string(info.param.span) + "_scale" +
                                  std::to_string(info.param.scale);
                         });

struct Refusal {
  // Pasted unquoted into the shell command, so quotes and $(...) in it are the shell's to
  // interpret.
  const char* arguments;
  const char* message;
};

class RlcPlotRefuses : public RlcPlot, public ::testing::WithParamInterface<Refusal> {};

// A refused command line ends with status 2, while a fault during the calculation ends with 3. The
// message must be all of stderr, and work_ must stay empty: "--png x.png --csv" may not leave an
// x.png behind. The captured stdout and stderr lie in dir_, outside work_, so they do not disturb
// that check.
TEST_P(RlcPlotRefuses, WithAMessageAndStatusTwo) {
  const Outcome o = Run(GetParam().arguments);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string(GetParam().message) + "\n");
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
}

// "1e400" is too large for a double and is refused as overflow, while "1e-400" is too small,
// becomes 0 and meets the nonzero rule, as "-0" does. In the last two cases the shell's printf
// turns octal escapes into bytes: \033 is 0x1b, and \342\200\256 is the UTF-8 form of U+202E,
// which reverses the direction of text. The message must show both as escapes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RlcPlotRefuses,
    ::testing::Values(Refusal{"--T abc", "--T: 'abc' is not a valid floating point value."},
                      Refusal{"--T 5,0", "--T: '5,0' is not a valid floating point value."},
                      Refusal{"--U0 '%s%n'", "--U0: '%s%n' is not a valid floating point value."},
                      Refusal{"--C 1e400", "--C: Floating point overflow."},
                      Refusal{"--L 0", "L and C must be nonzero."},
                      Refusal{"--C=-0", "L and C must be nonzero."},
                      Refusal{"--L 1e-400", "L and C must be nonzero."},
                      Refusal{"--span 202",
                              "--span must be a whole number from 1 to 201, not '202'."},
                      Refusal{"--frobnicate 1", "Unknown option '--frobnicate'. Try --help."},
                      Refusal{"--png x.png --csv", "Option '--csv' needs a value."},
                      Refusal{"--csv --png x.png", "Option '--csv' needs a value."},
                      Refusal{"--R --5", "Option '--R' needs a value."},
                      Refusal{"--csv=", "Option '--csv' needs a file name, not an empty one."},
                      Refusal{"--png ''", "Option '--png' needs a file name, not an empty one."},
                      Refusal{"--png x --csv x", "--png and --csv name the same file 'x'."},
                      // an escape sequence that would set the terminal's title, shown instead
                      Refusal{"--T=\"$(printf '\\033]0;TITLE\\007')\"",
                              "--T: '\\x1b]0;TITLE\\x07' is not a valid floating point value."},
                      Refusal{"--TT\"$(printf '\\342\\200\\256')\"1",
                              "Unknown option '--TT\\u202e1'. Try --help."}),
    [](const auto& info) { return rlc::names::ReadableName(info.param.arguments); });

// The program runs in work_, so "x" and "../work/x" are one file although the texts differ. The
// old content must survive, so the refusal has to come before either file is opened for writing.
TEST_F(RlcPlot, RefusesTwoNamesOfOneFile) {
  std::ofstream(work_ / "x") << "old";
  const Outcome o = Run("--png x --csv ../work/x");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "--png 'x' and --csv '../work/x' name the same file.\n");
  EXPECT_EQ(ReadFile(work_ / "x"), "old");
}

TEST_F(RlcPlot, AFaultStillWritesWhatCameBeforeIt) {
  const Outcome o = Run("--L 0.0001 --C 0.0001 --csv trace.csv --png plot.png");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Invalid floating point operation.\n");
  EXPECT_EQ(Names(work_), (std::vector<std::string>{"plot.png", "trace.csv"}));
  const std::string csv = ReadFile(work_ / "trace.csv");
  // The header and the six rows computed before the fault.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 6);
  // The last row must be complete, not cut off in the middle.
  EXPECT_EQ(csv.back(), '\n');
  const QImage image(QString::fromStdString((work_ / "plot.png").string()));
  EXPECT_EQ(image.size(), QSize(600, 500));
  // The same blue as in a full run, so the plot was already begun when the fault came.
  EXPECT_EQ(image.pixel(0, 100), qRgb(0, 0, 200));
}

TEST_F(RlcPlot, OverflowOfTheInitialSlopeDrawsNothing) {
  const fs::path png = dir_ / "plot.png";
  // 1e-310 is a subnormal double, so it is not zero and passes the check that stops 1e-400.
  // Dividing by it overflows: 2 / 1e-310 = 2e310, beyond the largest double of about 1.8e308.
  const Outcome o = Run("--L 1e-310 --png '" + png.string() + "'");
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "Floating point overflow.\n");
  EXPECT_EQ(QImage(QString::fromStdString(png.string())).pixel(100, 250), qRgb(255, 255, 255));
}

TEST_F(RlcPlot, HelpPrintsTheUsage) {
  const Outcome o = Run("--help");
  EXPECT_EQ(o.status, 0);
  // Only the beginning is fixed, so the list of options can change without touching this test.
  EXPECT_EQ(o.out.rfind("Usage: rlc-plot", 0), 0u);
}

}  // namespace
