/*
 * Checks the sweep chart at two levels: the texts it chooses, and whether they really appear in
 * the drawn picture. Tables of named rows feed FrequencyTickLabels with ticks and SweepChartNotes
 * with points, and each result must equal the row's list exactly. The drawing tests build a small
 * sweep, draw it on a canvas and search the pixels for a text rendered separately by ShowsText.
 * They therefore depend on the chart drawing its texts with the same canvas code and font size as
 * the reference.
 */
#include "sweep/sweep_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rlc {
namespace {

struct TickLabels {
  const char* name;
  std::vector<double> ticks;
  std::vector<std::string> labels;
};

// GoogleTest finds this by its name and argument types, and then reports a failing row by its name
// instead of dumping its bytes.
void PrintTo(const TickLabels& row, std::ostream* out) {
  *out << row.name;
}

class FrequencyLabels : public ::testing::TestWithParam<TickLabels> {};

// Six digits as ever where they tell the ticks apart, and otherwise the fewest that tell every two
// neighbours apart, for all labels alike.
TEST_P(FrequencyLabels, TellNeighboursApartWithTheFewestDigits) {
  // With 1e6 and 1000001, six digits would give "1e+06" twice, so all labels go to seven:
  // "1000000" and "1000001". Trailing zeros are not shown, so in the row that needs eight digits
  // for 1.0000001 its neighbours still read "1" and "2".
  EXPECT_EQ(FrequencyTickLabels(GetParam().ticks), GetParam().labels);
}

// The ticks are those the chart takes for each range, with the rounding of their sums.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FrequencyLabels,
    ::testing::Values(
        TickLabels{"Linear0_1To0_5",
                   {0.1, 0.15000000000000002, 0.2, 0.25, 0.30000000000000004, 0.35000000000000003,
                    0.4, 0.45, 0.5},
                   {"0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5"}},
        TickLabels{"Log0_05To0_5", {0.05, 0.1, 0.2, 0.5}, {"0.05", "0.1", "0.2", "0.5"}},
        TickLabels{"Log1e5To1e7",
                   {1e5, 2e5, 5e5, 1e6, 2e6, 5e6, 1e7},
                   {"100000", "200000", "500000", "1e+06", "2e+06", "5e+06", "1e+07"}},
        TickLabels{
            "LogAcrossTheDoubleRange",
            {1e-300, 1e-225, 1e-150, 1e-75, 1, 1e75, 1e150, 1e225, 1e300},
            {"1e-300", "1e-225", "1e-150", "1e-75", "1", "1e+75", "1e+150", "1e+225", "1e+300"}},
        TickLabels{"SixDigitsApart", {999999, 1e6}, {"999999", "1e+06"}},
        TickLabels{"SevenDigitsApart", {1e6, 1000001}, {"1000000", "1000001"}},
        TickLabels{"Linear123456To123457",
                   {123456, 123456.20000000001, 123456.40000000001, 123456.6, 123456.8, 123457},
                   {"123456", "123456.2", "123456.4", "123456.6", "123456.8", "123457"}},
        // 1000000.5 rounds to even at seven digits, on to 1000000.
        TickLabels{"Linear999999To1000001",
                   {999999, 999999.5, 1e6, 1000000.5, 1000001},
                   {"999999", "999999.5", "1000000", "1000000.5", "1000001"}},
        TickLabels{"OnePairNeedsEightDigits", {1, 1.0000001, 2}, {"1", "1.0000001", "2"}},
        TickLabels{
            "NarrowAround1eMinus5",
            {1.000000002e-05, 1.000000004e-05, 1.000000006e-05, 1.000000008e-05, 1.00000001e-05},
            {"1.000000002e-05", "1.000000004e-05", "1.000000006e-05", "1.000000008e-05",
             "1.00000001e-05"}},
        TickLabels{"NarrowerAround1eMinus5",
                   {1.0000000000000199e-05, 1.0000000000000399e-05, 1.00000000000006e-05},
                   {"1.00000000000002e-05", "1.00000000000004e-05", "1.00000000000006e-05"}},
        TickLabels{"NarrowAround1e9",
                   {1000000000.0000001, 1000000000.00002, 1000000000.00004, 1000000000.0000601},
                   {"1000000000", "1000000000.00002", "1000000000.00004", "1000000000.00006"}},
        // Ticks closer than the doubles repeat, and 17 digits are the most there is to show.
        TickLabels{"OneDoubleAround1e9",
                   {1e9, 1e9, 1000000000.0000002, 1000000000.0000002},
                   {"1000000000", "1000000000", "1000000000.0000002", "1000000000.0000002"}},
        TickLabels{"OneTick", {5e-5}, {"5e-05"}}, TickLabels{"NoTick", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frequency and period are fixed at 1, as the note rows vary only the outcome and the two
// currents; Sweep sets its own afterwards.
SweepPoint Point(SweepPoint::Outcome outcome, double peak, double steady) {
  SweepPoint point;
  point.frequency = 1;
  point.period = 1;
  point.outcome = outcome;
  point.peakCurrent = peak;
  point.steadyAmplitude = steady;
  return point;
}

constexpr auto kPeak = SweepPoint::Outcome::Peak;
constexpr auto kNoPeak = SweepPoint::Outcome::NoPeak;
constexpr auto kFault = SweepPoint::Outcome::Fault;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The very next double above 1e300. Rows with 1e300 itself and with this value together pin the
// limit as inclusive: the first is still drawn, the second is not.
const double kBeyondTheAxis = std::nextafter(1e300, kInfinity);

const std::string kNoSimulated = "No simulated peak to draw";
const std::string kNoSteady = "No steady-state amplitude to draw";

struct Notes {
  const char* name;
  std::vector<SweepPoint> points;
  std::vector<std::string> notes;
};

void PrintTo(const Notes& row, std::ostream* out) {
  *out << row.name;
}

class ChartNotes : public ::testing::TestWithParam<Notes> {};

// The lists are compared in order, so where both curves are missing the note on the simulated peak
// must come before the one on the steady state.
TEST_P(ChartNotes, SayWhichCurveHasNothingToDraw) {
  EXPECT_EQ(SweepChartNotes(GetParam().points), GetParam().notes);
}

// A single drawable point is enough to keep a curve's note away, as in the row with one peak among
// a fault and a missing peak. A steady amplitude that is infinite, NaN or above 1e300 does not
// count as drawable, and neither does a simulated value whose outcome is not Peak.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, ChartNotes,
    ::testing::Values(
        Notes{"BothCurves", {Point(kPeak, 1, 0.5), Point(kNoPeak, 0, 0.7)}, {}},
        Notes{"OnePeakAmongFaults",
              {Point(kFault, 0, 1), Point(kPeak, 2, 1), Point(kNoPeak, 0, 1)},
              {}},
        Notes{"EveryRunFaulted", {Point(kFault, 0, 1), Point(kFault, 0, 2)}, {kNoSimulated}},
        Notes{"NoRunTookAPeak", {Point(kNoPeak, 0, 1), Point(kNoPeak, 0, 2)}, {kNoSimulated}},
        Notes{"FaultsAndNoPeaks", {Point(kFault, 0, 1), Point(kNoPeak, 0, 2)}, {kNoSimulated}},
        Notes{"PeakAtTheAxisLimit", {Point(kPeak, 1e300, 1), Point(kFault, 0, 1)}, {}},
        Notes{"PeakBeyondTheAxis",
              {Point(kPeak, kBeyondTheAxis, 1), Point(kFault, 0, 1)},
              {kNoSimulated}},
        Notes{"SteadyOverflowedEverywhere",
              {Point(kPeak, 1, kInfinity), Point(kPeak, 1, kNaN)},
              {kNoSteady}},
        Notes{"SteadyAtTheAxisLimit", {Point(kPeak, 1, 1e300), Point(kPeak, 1, kNaN)}, {}},
        Notes{"SteadyBeyondTheAxis",
              {Point(kPeak, 1, kBeyondTheAxis), Point(kPeak, 1, kNaN)},
              {kNoSteady}},
        Notes{"NeitherCurve",
              {Point(kFault, 0, kInfinity), Point(kNoPeak, 0, kNaN)},
              {kNoSimulated, kNoSteady}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the text, black on its white box, stands anywhere on the canvas.
bool ShowsText(const Canvas& canvas, const std::string& text, int fontSize = 0) {
  // The text has to fit in this 400 by 20 canvas, because the comparison below reads reference
  // pixels over its whole width and height.
  Canvas reference(400, 20, kWhite);
  // Zero keeps the canvas's default font. The size must be set before the text is drawn and
  // measured, or the box compared would not match the glyphs.
  if (fontSize != 0) reference.SetFontSize(fontSize);
  reference.TextOut(0, 0, text);
  const int width = reference.TextWidth(text);
  const int height = reference.TextHeight();
  for (int top = 0; top + height <= canvas.Height(); ++top)
    for (int left = 0; left + width <= canvas.Width(); ++left) {
      // Tries each position where the whole box fits and leaves it at the first pixel that
      // differs, so most positions cost little. White pixels count too: a line crossing the box
      // makes it a mismatch.
      bool same = true;
      for (int y = 0; y < height && same; ++y)
        for (int x = 0; x < width && same; ++x)
          same = canvas.Pixel(left + x, top + y) == reference.Pixel(x, y);
      if (same) return true;
    }
  return false;
}

// Three points of one kind at 0.1, 0.2 and 0.3, each with the period that belongs to its
// frequency.
std::vector<SweepPoint> Sweep(SweepPoint::Outcome outcome, double steady) {
  std::vector<SweepPoint> points;
  for (double f : {0.1, 0.2, 0.3}) {
    SweepPoint point = Point(outcome, 0.8, steady);
    point.frequency = f;
    point.period = 1 / f;
    points.push_back(point);
  }
  return points;
}

TEST(SweepChart, ShowsItsNotesOnlyWhereACurveIsMissing) {
  const CircuitParams circuit{
      .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 0, .TimeSpan = 201, .Imax = 10};
  Canvas both(kChartWidth, kChartHeight, kWhite);
  DrawSweepChart(both, Sweep(kPeak, 1.5), circuit, false);
  EXPECT_FALSE(ShowsText(both, kNoSimulated));
  EXPECT_FALSE(ShowsText(both, kNoSteady));
  Canvas neither(kChartWidth, kChartHeight, kWhite);
  // The faulted points still carry a peak of 0.8 from Sweep, so the note must follow from their
  // outcome and not from the number. The infinite amplitude takes away the second curve.
  DrawSweepChart(neither, Sweep(kFault, kInfinity), circuit, false);
  EXPECT_TRUE(ShowsText(neither, kNoSimulated));
  EXPECT_TRUE(ShowsText(neither, kNoSteady));
}

// The last tick lies at the plot's right end, where a long label centred on it would be cut off.
TEST(SweepChart, KeepsALongLastLabelWhole) {
  const CircuitParams circuit{
      .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 0, .TimeSpan = 201, .Imax = 10};
  std::vector<SweepPoint> points = Sweep(kPeak, 1.5);
  // Gives 1e9, 1e9 + 0.00005 and 1e9 + 0.0001. Doubles near 1e9 lie about 1.2e-7 apart, so the
  // three stay distinct, and the last one needs the long label 1000000000.0001.
  for (std::size_t k = 0; k < points.size(); ++k) points[k].frequency = 1e9 + 0.5e-4 * k;
  Canvas chart(kChartWidth, kChartHeight, kWhite);
  DrawSweepChart(chart, points, circuit, false);
  // Searched at font size 8, which the tick labels must have been drawn with. Only a label present
  // to its last pixel column matches, so one cut off at the edge fails.
  EXPECT_TRUE(ShowsText(chart, "1000000000", 8));
  EXPECT_TRUE(ShowsText(chart, "1000000000.0001", 8));
}

}  // namespace
}  // namespace rlc
