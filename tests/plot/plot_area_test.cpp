/*
 * Pins down how the plot's world coordinates become pixels and what the axes, lines and points
 * paint with them, mostly on a 600 by 500 canvas. A PlotWindow is filled first, WorldToScreen maps
 * through it, and RoundToInt64 picks the pixel, with halves going to the even neighbour. The
 * expected rows and columns follow from that rule, while numbers and the title are compared with
 * text written on a reference canvas. QuickPixel is held against the same extended mapping.
 */
#include "plot/plot_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/fp_checks.h"
#include "support/canvas_picture.h"

namespace rlc {
namespace {

constexpr Color kAxis = MakeColor(0, 0, 200);
constexpr Color kFace = MakeColor(240, 240, 240);

struct Axes {
  Canvas pb{600, 500, kFace};
  // The canvas starts in a colour that is neither white nor the axis colour, and with its pen
  // still black, which the outline then takes.
  Axes(int timeSpan, int imax) { DrawAxes(pb, timeSpan, imax); }
};

// The text must stand with its box's top-left corner at (x, y): every pixel of the box, where it
// lies on the surface, matches the same text written on a blank surface.
void ExpectTextAt(const Canvas& actual, int x, int y, const std::string& text, int points = 8) {
  Canvas reference(200, 100, kWhite);
  reference.SetFontSize(points);
  reference.TextOut(50, 30, text);
  const int width = reference.TextWidth(text);
  const int height = reference.TextHeight();
  int compared = 0;
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < width; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      // A box may hang over the edge: the number -10 starts on row 495, so only its first five
      // rows can be compared.
      if (px < 0 || py < 0 || px >= actual.Width() || py >= actual.Height()) continue;
      ++compared;
      ASSERT_EQ(actual.Pixel(px, py), reference.Pixel(50 + dx, 30 + dy))
          << "text \"" << text << "\" expected at " << x << "," << y << "; pixel " << px << ","
          << py;
    }
  // A box wholly off the surface would skip every pixel and pass without this.
  EXPECT_GT(compared, 0) << text;
}

// 0.2 in extended precision, correctly rounded.
const Extended kTwoTenths = Extended{1} / Extended{5};

// Gives the row for the number j, whose box starts 0.2 units above its value and a fiftieth of the
// time span from the left.
std::int64_t LabelRow(int timeSpan, int imax, int j) {
  Canvas pb(600, 500, kWhite);
  PlotWindow w;
  MakePlotWindow(w, 0, imax, timeSpan, -imax);
  return RoundToInt64(WorldToScreen(pb, w, StoreDouble(Extended{timeSpan} / 50.0),
                                    StoreDouble(Extended{j} + kTwoTenths))
                          .Y);
}

TEST(WorldToScreen, MapsTheWindowOntoTheBox) {
  Canvas pb(600, 500, kWhite);
  PlotWindow w;
  MakePlotWindow(w, 0, 10, 10, -10);
  EXPECT_EQ(w.Left, 0);
  EXPECT_EQ(w.Top, 10);
  EXPECT_EQ(w.Right, 10);
  EXPECT_EQ(w.Bottom, -10);
  const ScreenPoint origin = WorldToScreen(pb, w, 0, 0);
  EXPECT_EQ(origin.X, 0);
  EXPECT_EQ(origin.Y, 250);
  // The far corner maps to 600 and 500, one past the last column and row, so whatever stands
  // exactly there is not visible.
  const ScreenPoint corner = WorldToScreen(pb, w, 10, -10);
  EXPECT_EQ(corner.X, 600);
  EXPECT_EQ(corner.Y, 500);
  EXPECT_EQ(WorldToScreen(pb, w, 2.5, 10).Y, 0);
}

// With imax 4 a unit is 62.5 rows. The halves 487.5, 362.5, 237.5 and 112.5 go to the even rows
// 488, 362, 238 and 112. An exact 4.2 would give -12.5 and so -12, but the nearest double is
// slightly larger, which tips the last row to -13.
TEST(WorldToScreen, KeepsTheExcessOfTheDoubleNearestToFourPointTwo) {
  const std::vector<std::int64_t> rows{488, 425, 362, 300, 238, 175, 112, 50, -13};
  for (int j = -4; j <= 4; ++j) EXPECT_EQ(LabelRow(10, 4, j), rows[j + 4]) << j;
}

TEST(DrawAxes, DefaultsPaintAxesTicksAndOutline) {
  Axes a(10, 10);
  const Canvas& pb = a.pb;
  for (int x : {1, 30, 100, 599}) EXPECT_EQ(pb.Pixel(x, 250), kAxis) << x;
  for (int y : {1, 100, 249, 499}) EXPECT_EQ(pb.Pixel(0, y), kAxis) << y;
  EXPECT_EQ(pb.Pixel(300, 0), kBlack);
  EXPECT_EQ(pb.Pixel(300, 499), kBlack);
  EXPECT_EQ(pb.Pixel(599, 100), kBlack);
  EXPECT_EQ(pb.Pixel(300, 100), kWhite);
  for (int i = 1; i <= 9; ++i) {
    // The tick ends at -10/20 = -0.5, which is 12.5 rows below the axis. Row 262.5 rounds to 262,
    // and a line leaves its end pixel out, so 261 is the last one painted.
    for (int y = 250; y <= 261; ++y) EXPECT_EQ(pb.Pixel(60 * i, y), kAxis) << i << "," << y;
    EXPECT_NE(pb.Pixel(60 * i, 262), kAxis);
    EXPECT_EQ(pb.Pixel(60 * i + 1, 255), kWhite);
  }
  for (int j = -9; j <= 10; ++j) {
    const int row = 250 - 25 * j;
    for (int x = 0; x <= 5; ++x) EXPECT_EQ(pb.Pixel(x, row), kAxis) << j;
    // Row 0 also carries the outline, so the pixel past the tick for 10 is not white there; on row
    // 250 the time axis runs on.
    if (j != 10) {
      EXPECT_EQ(pb.Pixel(6, row), j == 0 ? kAxis : kWhite) << j;
    }
  }
}

TEST(DrawAxes, TheValueAxisLeavesItsEndPixelOut) {
  Axes a(10, 21);  // no value tick on row 0
  EXPECT_EQ(a.pb.Pixel(0, 0), kBlack);
  EXPECT_EQ(a.pb.Pixel(0, 1), kAxis);
}

TEST(DrawAxes, DefaultsPlaceEveryNumberAndTheTitle) {
  Axes a(10, 10);
  for (int i = 1; i <= 9; ++i) ExpectTextAt(a.pb, 60 * i, 262, std::to_string(i));
  for (int j = -10; j <= 10; ++j) ExpectTextAt(a.pb, 12, 245 - 25 * j, std::to_string(j));
  // The title sits at 9.5 of 10 seconds and a tenth of imax: column 570, row 250 - 25 = 225.
  ExpectTextAt(a.pb, 570, 225, "t [s]", 12);
  EXPECT_EQ(a.pb.FontSize(), 8);
  EXPECT_EQ(a.pb.PenColor(), kAxis);
  EXPECT_EQ(a.pb.BrushColor(), kWhite);
}

TEST(DrawAxes, TheZeroTimeNumberInterruptsTheValueAxis) {
  Axes a(10, 10);
  EXPECT_EQ(a.pb.Pixel(0, 261), kAxis);
  // The number's opaque box has to be written after the value axis, or the axis line would run
  // through its first column.
  ExpectTextAt(a.pb, 0, 262, "0");
}

struct TickCase {
  int timeSpan;
  std::vector<int> columns;
};

class TimeTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimeTicks, StandOnRoundedColumns) {
  Axes a(GetParam().timeSpan, 10);
  for (int x : GetParam().columns) {
    EXPECT_EQ(a.pb.Pixel(x, 255), kAxis) << x;
    EXPECT_EQ(a.pb.Pixel(x + 1, 255), kWhite) << x;
  }
}

// At 16 seconds the ticks are 37.5 columns apart, and each is rounded from its own time: 37.5 goes
// to 38, 112.5 to 112, 187.5 to 188. Adding up a rounded step would drift away from these columns.
INSTANTIATE_TEST_SUITE_P(Cases, TimeTicks,
                         ::testing::Values(TickCase{16, {38, 75, 112, 150, 188, 225, 262, 300}},
                                           TickCase{30, {20, 40, 300, 580}}),
                         [](const auto& info) {
                           return "span" + std::to_string(info.param.timeSpan);
                         });

TEST(DrawAxes, ThirtyOneSecondsDrawNoTimeTicks) {
  Axes a(31, 10);
  for (int x = 30; x < 560; ++x) ASSERT_EQ(a.pb.Pixel(x, 255), kWhite) << x;
  ExpectTextAt(a.pb, 570, 225, "t [s]", 12);
}

TEST(DrawAxes, ThirtyTimeTicksCountThirtyOne) {
  Axes a(30, 10);
  int ticks = 0;
  // Row 258 crosses the time ticks but lies between the value ticks on rows 250 and 275, which
  // would be counted too. Column 0 counts through the value axis.
  for (int x = 0; x < 600; ++x) ticks += a.pb.Pixel(x, 258) == kAxis;
  EXPECT_EQ(ticks, 30);  // the 31st stands on column 600, outside the box
}

TEST(DrawAxes, ValueTicksOfImaxTwentyAreRoundedOneByOne) {
  Axes a(10, 20);
  int ticks = 0;
  for (int y = 0; y < 500; ++y) ticks += a.pb.Pixel(3, y) == kAxis;
  // The values -19 to 20 make 40, with 0 counted through the time axis.
  EXPECT_EQ(ticks, 40);  // the one for -20 lies on row 500
  for (int row : {238, 225, 212, 200, 262, 275, 288, 12}) EXPECT_EQ(a.pb.Pixel(3, row), kAxis);
}

TEST(DrawAxes, ImaxTwentyOneDrawsNoValueTicks) {
  Axes a(10, 21);
  for (int y = 1; y < 499; ++y)
    for (int x = 1; x <= 5; ++x)
      if (y != 250) {
        ASSERT_NE(a.pb.Pixel(x, y), kAxis) << x << "," << y;
      }
}

TEST(DrawAxes, ImaxOneNumbers) {
  // One unit is 250 rows here, so the 0.2 offset lifts each number 50 rows: -1 from row 500 to
  // 450, 0 from row 250 to 200.
  Axes a(10, 1);
  ExpectTextAt(a.pb, 12, 450, "-1");
  ExpectTextAt(a.pb, 12, 200, "0");  // "1" starts on row -50, wholly above the box
}

// Both heights are fractions of imax, so the scale cancels out: 250 + 12.5 rounds to 262 and 250 -
// 25 is 225. The loop shows that storing the fractions as doubles never tips the half to 263.
TEST(DrawAxes, EveryScalePutsTimeNumbersOnRow262AndTheTitleAt570x225) {
  for (int imax = 1; imax <= 100; ++imax) {
    Canvas pb(600, 500, kWhite);
    PlotWindow w;
    MakePlotWindow(w, 0, imax, 10, -imax);
    const ScreenPoint tickEnd = WorldToScreen(pb, w, 3, StoreDouble(Extended{-imax} / 20.0));
    EXPECT_EQ(RoundToInt64(tickEnd.Y), 262) << imax;
    const ScreenPoint title = WorldToScreen(pb, w, 9.5, StoreDouble(Extended{imax} / 10.0));
    EXPECT_EQ(RoundToInt64(title.X), 570);
    EXPECT_EQ(RoundToInt64(title.Y), 225) << imax;
  }
}

TEST(DrawAxes, LaterRunsOutlineInDarkBlueAndLeaveNothingOfTheFirst) {
  Canvas twice(600, 500, kFace);
  DrawAxes(twice, 10, 10);
  DrawAxes(twice, 31, 21);
  EXPECT_EQ(twice.Pixel(300, 0), kAxis);
  EXPECT_EQ(twice.Pixel(599, 100), kAxis);

  // DrawAxes outlines with the pen it finds and leaves the axis colour behind. Presetting that
  // colour on a fresh canvas gives the state a second run starts from, so the pictures must be
  // equal.
  Canvas once(600, 500, kFace);
  once.SetPenColor(kAxis);
  DrawAxes(once, 31, 21);
  EXPECT_EQ(testing::PictureOf(twice), testing::PictureOf(once));
}

// The background covers the canvas it is given, outline included, whatever its size.
TEST(DrawAxes, ClearsTheWholeCanvasItDrawsOn) {
  Canvas small(300, 200, kFace);
  DrawAxes(small, 10, 10);
  EXPECT_EQ(small.Pixel(299, 10), kBlack);
  EXPECT_EQ(small.Pixel(150, 199), kBlack);
  EXPECT_EQ(small.Pixel(298, 10), kWhite);
}

// A line end beyond the 32-bit pixel range lies far off the box: the segment is not drawn, as a
// point there is not, rather than wrapped back onto the box.
TEST(PlotLine, DrawsNothingTowardsAnEndBeyondThe32BitRange) {
  PlotWindow w;
  MakePlotWindow(w, 0, 250, 600, -250);  // one world unit a pixel, row 250 - y
  Canvas pb(600, 500, kWhite);
  // Cut to 32 bits this end would become 595 and paint columns 590 to 594, inside the range
  // checked below.
  PlotLine(pb, w, 590, 0, 0x1p32 + 595, 0);
  for (int x = 585; x < 600; ++x) EXPECT_EQ(pb.Pixel(x, 250), kWhite) << x;
}

TEST(PlotLine, DrawsTheVisiblePartTowardsAnEndOffTheBox) {
  PlotWindow w;
  MakePlotWindow(w, 0, 250, 600, -250);
  Canvas pb(600, 500, kWhite);
  PlotLine(pb, w, 590, 0, 700, 0);
  EXPECT_EQ(pb.Pixel(589, 250), kWhite);
  for (int x = 590; x < 600; ++x) EXPECT_EQ(pb.Pixel(x, 250), kBlack) << x;
}

TEST(PlotPoint, SetsOnePixelAndSkipsFarPoints) {
  Canvas pb(600, 500, kWhite);
  PlotWindow w;
  MakePlotWindow(w, 0, 10, 10, -10);
  // The mapping is derived once from the canvas and window and then serves every point.
  const PointMapping mapping = MapPoints(pb, w);
  PlotPoint(pb, mapping, 5, 5, MakeColor(255, 0, 0));
  EXPECT_EQ(pb.Pixel(300, 125), MakeColor(255, 0, 0));
  const testing::CanvasPicture before = testing::PictureOf(pb);
  // Row -2.5e16 fits 64 bits but not 32, and 11 lands on row -25; both are skipped silently. At
  // 1e18 the row, about -2.5e19, exceeds even 64 bits, and the rounding throws instead.
  PlotPoint(pb, mapping, 5, 1e15, MakeColor(0, 255, 0));
  PlotPoint(pb, mapping, 5, 11, MakeColor(0, 255, 0));
  EXPECT_EQ(testing::PictureOf(pb), before);
  EXPECT_THROW(PlotPoint(pb, mapping, 5, 1e18, MakeColor(0, 255, 0)), EInvalidOp);
}

}  // namespace
}  // namespace rlc

namespace rlc {
namespace {

// The quick double-precision pixel must never differ from the extended mapping it stands in for.
TEST(QuickPixel, AgreesWithTheExtendedMappingOrDeclines) {
  Canvas pb(600, 500, kWhite);
  // The fixed seed makes every run test the same values. The top 53 bits of the state, scaled by
  // 2^-53, give a double from 0 up to but not including 1.
  std::uint64_t state = 12345;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * 0x1p-53;
  };
  int declined = 0;
  for (int imax = 1; imax <= 100; imax += 3)
    for (int span = 1; span <= 201; span += 5) {
      PlotWindow w;
      MakePlotWindow(w, 0, imax, span, -imax);
      for (int k = 0; k < 200; ++k) {
        // Values on and next to the half-pixel grid, and values spread far and wide.
        const double onGrid = (std::floor(next() * 1000) + 0.5) * imax / 250.0 - imax;
        // Magnitudes reach 5e29, far past any 64-bit pixel, where QuickPixel has to decline.
        const double spread = (next() - 0.5) * std::pow(10.0, next() * 30);
        const double label = StoreDouble(Extended{k % 41 - 20} + kTwoTenths);
        for (const double y : {onGrid, std::nextafter(onGrid, 1e300), spread, label}) {
          std::int64_t quick = 0;
          // A false return means the estimate cannot settle the pixel and the caller needs the
          // extended mapping; only accepted answers are compared.
          if (!QuickPixel(EstimateAxis(pb.Height(), w.Top, w.Bottom), y, quick)) {
            ++declined;
            continue;
          }
          ASSERT_EQ(quick, RoundToInt64(WorldToScreen(pb, w, 0, y).Y))
              << "y " << y << " imax " << imax;
        }
        const double t = next() * span;
        std::int64_t quick = 0;
        if (QuickPixel(EstimateAxis(pb.Width(), w.Left, w.Right), t, quick)) {
          ASSERT_EQ(quick, RoundToInt64(WorldToScreen(pb, w, t, 0).X)) << "t " << t;
        }
      }
    }
  // Shows that the declining path was really taken for some of the rows.
  EXPECT_GT(declined, 0);
}

}  // namespace
}  // namespace rlc
