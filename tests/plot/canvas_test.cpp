#include "plot/canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "support/canvas_picture.h"

namespace rlc {
namespace {

constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kGrey = MakeColor(128, 128, 128);

TEST(Canvas, LineToPaintsTheStartPixelButNotTheEnd) {
  Canvas canvas(20, 20, kWhite);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(2, 5);
  canvas.LineTo(6, 5);
  for (int x = 2; x < 6; ++x) EXPECT_EQ(canvas.Pixel(x, 5), kRed) << x;
  EXPECT_EQ(canvas.Pixel(6, 5), kWhite);
  EXPECT_EQ(canvas.Pixel(1, 5), kWhite);
  // The pen position is left at the end point.
  canvas.LineTo(6, 2);
  for (int y = 3; y <= 5; ++y) EXPECT_EQ(canvas.Pixel(6, y), kRed) << y;
  EXPECT_EQ(canvas.Pixel(6, 2), kWhite);
}

// Row after row, as QImage::Format_RGB32 and the PNG encoder read them.
TEST(Canvas, PixelsAreRowsOf0xffRRGGBB) {
  Canvas canvas(3, 2, MakeColor(0x10, 0x20, 0x30));
  canvas.SetPixel(0, 0, kRed);
  canvas.SetPixel(2, 0, MakeColor(0x01, 0x02, 0x03));
  canvas.SetPixel(1, 1, kBlack);
  const std::uint32_t expected[] = {0xffff0000, 0xff102030, 0xff010203,
                                    0xff102030, 0xff000000, 0xff102030};
  ASSERT_EQ(canvas.Pixels().size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k)
    EXPECT_EQ(canvas.Pixels()[k], expected[k]) << k;
}

// Small surfaces take plain memory, from a megabyte on whole 2 MB pages: each size on either side
// of the two limits keeps every pixel apart.
TEST(Canvas, EverySizeHoldsItsOwnPixels) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{0, 0}, {1, 1}, {511, 512}, {512, 512}, {724, 724}, {725, 724}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
    Canvas canvas(s.width, s.height, kGrey);
    const std::size_t count = static_cast<std::size_t>(s.width) * s.height;
    ASSERT_EQ(canvas.Pixels().size(), count);
    if (count == 0) continue;
    if (count * 4 >= (std::size_t{1} << 20)) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(canvas.Pixels().data()) % (std::size_t{2} << 20),
                0u);
    }
    canvas.SetPixel(s.width - 1, s.height - 1, kBlack);
    canvas.SetPixel(0, 0, kRed);
    EXPECT_EQ(canvas.Pixels().front(), 0xffff0000u);
    if (count == 1) continue;
    EXPECT_EQ(canvas.Pixels().back(), 0xff000000u);
    EXPECT_EQ(canvas.Pixels()[count / 2], 0xff808080u);
  }
}

TEST(Canvas, LinesAreClippedToTheSurface) {
  Canvas canvas(10, 10, kWhite);
  canvas.MoveTo(-5, 3);
  canvas.LineTo(15, 3);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.Pixel(x, 3), kBlack) << x;
}

constexpr int kLineWidth = 40;
constexpr int kLineHeight = 30;

// What a line drew before it was clipped: Bresenham walks every step from the start, and only the
// steps on the surface paint.
testing::CanvasPicture WalkedLine(int x0, int y0, int x1, int y1) {
  testing::CanvasPicture picture{kLineWidth, kLineHeight,
                                 std::vector<std::uint32_t>(kLineWidth * kLineHeight, 0xffffffff)};
  const long long dx = std::llabs(static_cast<long long>(x1) - x0);
  const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  long long error = dx + dy;
  int x = x0;
  int y = y0;
  while (x != x1 || y != y1) {
    if (x >= 0 && y >= 0 && x < kLineWidth && y < kLineHeight)
      picture.pixels[static_cast<std::size_t>(y * kLineWidth + x)] = 0xffff0000;
    const long long doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
  return picture;
}

testing::CanvasPicture DrawnLine(int x0, int y0, int x1, int y1) {
  Canvas canvas(kLineWidth, kLineHeight, kWhite);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
  return testing::PictureOf(canvas);
}

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
};

void PrintTo(const LineCase& line, std::ostream* out) {
  *out << line.name;
}

class ClippedLine : public ::testing::TestWithParam<LineCase> {};

// Starting the walk where it enters the surface paints exactly the pixels the whole walk painted.
TEST_P(ClippedLine, PaintsWhatTheWholeWalkPainted) {
  const LineCase& l = GetParam();
  const testing::CanvasPicture expected = WalkedLine(l.x0, l.y0, l.x1, l.y1);
  EXPECT_EQ(DrawnLine(l.x0, l.y0, l.x1, l.y1), expected);
  // Backwards the walk takes its own pixels, which must match its own whole walk too.
  EXPECT_EQ(DrawnLine(l.x1, l.y1, l.x0, l.y0), WalkedLine(l.x1, l.y1, l.x0, l.y0));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClippedLine,
    ::testing::Values(
        LineCase{"Inside", 3, 4, 31, 17}, LineCase{"SteepInside", 5, 2, 11, 27},
        LineCase{"Point", 7, 7, 7, 7}, LineCase{"PointOutside", -3, 7, -3, 7},
        LineCase{"InFromTheLeft", -17, 3, 20, 11}, LineCase{"OutAtTheBottom", 12, 10, 19, 58},
        LineCase{"AcrossEveryColumn", -25, 2, 70, 26}, LineCase{"DownEveryRow", 33, -40, 6, 61},
        LineCase{"FarOutsideAlongTheMajorAxis", -100003, 5, 100007, 24},
        LineCase{"FarOutsideAlongTheMinorAxis", -99991, -24998, 100013, 25006},
        LineCase{"AboveTheSurface", -10, -5, 50, -1},
        LineCase{"RightOfTheSurface", 40, -10, 45, 50},
        LineCase{"OnTheLastColumn", 39, -10, 39, 50}, LineCase{"OnTheLastRow", -10, 29, 50, 29},
        LineCase{"ThroughTheTopLeftCorner", -5, 5, 5, -5},
        LineCase{"BesideTheTopLeftCorner", -5, 4, 4, -5},
        LineCase{"ThroughTheBottomRightCorner", 35, 34, 44, 25},
        LineCase{"BesideTheBottomRightCorner", 36, 34, 44, 26},
        LineCase{"GrazingACornerAtAShallowSlope", -7, 33, 77, 27},
        LineCase{"AHalfStepOnEveryColumn", -9, -4, 91, 46},
        LineCase{"EndingOnTheEdge", -20, 15, 0, 15}, LineCase{"StartingOnTheEdge", 0, 15, -20, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line between points around and inside the surface, in every direction and slope.
TEST(ClippedLine, EveryLineAcrossAGridPaintsWhatTheWholeWalkPainted) {
  for (int y0 = -13; y0 <= 45; y0 += 6)
    for (int x0 = -17; x0 <= 59; x0 += 7)
      for (int y1 = -11; y1 <= 43; y1 += 9)
        for (int x1 = -15; x1 <= 57; x1 += 8)
          ASSERT_EQ(DrawnLine(x0, y0, x1, y1), WalkedLine(x0, y0, x1, y1))
              << x0 << ',' << y0 << " to " << x1 << ',' << y1;
}

// A billion pixels above and below the surface, too long to walk: the column is the one a short
// line through the surface paints, and the diagonal and the slope of one half keep their phase.
TEST(ClippedLine, AHugeLineDrawsAsAShortOneThroughTheSurface) {
  const LineCase pairs[][2] = {
      {{"HugeColumn", 5, -1'000'000'000, 5, 1'000'000'000}, {"Column", 5, -1, 5, 31}},
      {{"HugeColumnUp", 5, 1'000'000'000, 5, -1'000'000'000}, {"ColumnUp", 5, 31, 5, -1}},
      {{"HugeDiagonal", -1'000'000'000, -999'999'997, 1'000'000'000, 1'000'000'003},
       {"Diagonal", -5, -2, 50, 53}},
      {{"HugeHalfSlope", -2'000'000'000, -1'000'000'000, 2'000'000'000, 1'000'000'000},
       {"HalfSlope", -2, -1, 80, 40}},
      {{"HugeRow", std::numeric_limits<int>::min(), 29, std::numeric_limits<int>::max(), 29},
       {"Row", -1, 29, 41, 29}},
  };
  for (const auto& [huge, shortOne] : pairs) {
    SCOPED_TRACE(huge.name);
    const testing::CanvasPicture expected =
        WalkedLine(shortOne.x0, shortOne.y0, shortOne.x1, shortOne.y1);
    ASSERT_NE(expected, DrawnLine(0, 0, 0, 0));  // the short line crosses the surface
    EXPECT_EQ(DrawnLine(huge.x0, huge.y0, huge.x1, huge.y1), expected);
  }
}

// The widest lines the coordinates allow, corner to corner of the int range, miss or cross the
// surface without overflow.
TEST(ClippedLine, EndsAtTheLimitsOfTheCoordinates) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  Canvas canvas(kLineWidth, kLineHeight, kWhite);
  canvas.MoveTo(kMin, kMin);
  canvas.LineTo(kMax, kMax);
  // The diagonal reaches x = y = 0 after 2^31 steps; the other one passes x + y = -1 only.
  for (int k = 0; k < kLineHeight; ++k) EXPECT_EQ(canvas.Pixel(k, k), kBlack) << k;
  canvas.MoveTo(kMin, kMax);
  canvas.LineTo(kMax, kMin);
  canvas.MoveTo(kMax, kMax);
  canvas.LineTo(kMin, kMin);
  int painted = 0;
  for (std::uint32_t pixel : canvas.Pixels()) painted += pixel == 0xff000000u;
  EXPECT_EQ(painted, kLineHeight);
}

// One surface per owner: a copy would duplicate every pixel.
static_assert(!std::is_copy_constructible_v<Canvas> && !std::is_copy_assignable_v<Canvas>);

TEST(Canvas, RectanglesOffTheSurfaceChangeNothing) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Box {
    int left, top, right, bottom;
  };
  const Box boxes[] = {
      {-20, 2, -10, 8},       {-20, 2, 0, 8},          // left of the surface, up to its edge
      {2, -20, 8, -10},       {2, -20, 8, 0},          // above it
      {10, 2, 20, 8},         {2, 10, 8, 20},          // right of and below it
      {kMin, kMin, -1, -1},   {11, 11, kMax, kMax},    // out to the ends of the range
      {kMin, 2, kMin + 1, 8}, {kMax - 1, 2, kMax, 8},  // one column at either end
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(::testing::Message()
                 << b.left << ' ' << b.top << ' ' << b.right << ' ' << b.bottom);
    Canvas canvas(10, 10, kGrey);
    const testing::CanvasPicture before = testing::PictureOf(canvas);
    canvas.SetPenColor(kRed);
    canvas.SetBrushColor(kWhite);
    canvas.Rectangle(b.left, b.top, b.right, b.bottom);
    EXPECT_EQ(testing::PictureOf(canvas), before);
  }
}

TEST(Canvas, ARectangleBeyondEveryEdgeFillsTheSurfaceWithoutItsOutline) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  Canvas canvas(10, 10, kGrey);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(kMin, kMin, kMax, kMax);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.Pixel(x, y), kWhite) << x << ' ' << y;
  // One pixel over each edge, the outline shows on the edge rows and columns.
  canvas.Rectangle(-1, -1, 11, 11);
  EXPECT_EQ(canvas.Pixel(5, 0), kWhite);
  canvas.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(canvas.Pixel(5, 0), kRed);
  EXPECT_EQ(canvas.Pixel(9, 5), kRed);
}

TEST(Canvas, TextAtTheEndOfTheCoordinateRangeDrawsNothing) {
  Canvas canvas(10, 10, kGrey);
  const testing::CanvasPicture before = testing::PictureOf(canvas);
  canvas.TextOut(std::numeric_limits<int>::max() - 2, std::numeric_limits<int>::max() - 2, "10");
  canvas.TextOut(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), "10");
  EXPECT_EQ(testing::PictureOf(canvas), before);
}

TEST(Canvas, RectangleExcludesItsRightAndBottomEdges) {
  Canvas canvas(10, 10, kGrey);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(1, 2, 6, 8);
  EXPECT_EQ(canvas.Pixel(1, 2), kRed);
  EXPECT_EQ(canvas.Pixel(5, 7), kRed);
  EXPECT_EQ(canvas.Pixel(3, 7), kRed);
  EXPECT_EQ(canvas.Pixel(5, 4), kRed);
  EXPECT_EQ(canvas.Pixel(3, 4), kWhite);
  EXPECT_EQ(canvas.Pixel(6, 4), kGrey);
  EXPECT_EQ(canvas.Pixel(3, 8), kGrey);
  EXPECT_EQ(canvas.Pixel(0, 4), kGrey);
}

TEST(Canvas, TextSitsOnAnOpaqueBoxOfTheBrushColour) {
  Canvas canvas(100, 60, kGrey);
  canvas.SetBrushColor(kWhite);
  canvas.TextOut(10, 20, "12");
  const int width = canvas.TextWidth("12");
  const int height = canvas.TextHeight();
  ASSERT_GT(width, 0);
  int ink = 0;
  for (int y = 20; y < 20 + height; ++y)
    for (int x = 10; x < 10 + width; ++x) {
      const Color c = canvas.Pixel(x, y);
      EXPECT_TRUE(c == kWhite || c == kBlack) << x << "," << y;
      ink += c == kBlack;
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(canvas.Pixel(9, 20), kGrey);
  EXPECT_EQ(canvas.Pixel(10, 19), kGrey);
  EXPECT_EQ(canvas.Pixel(10 + width, 20), kGrey);
  EXPECT_EQ(canvas.Pixel(10, 20 + height), kGrey);
}

TEST(Canvas, FontSizeIsInPointsAtNinetySixDotsPerInch) {
  Canvas canvas(10, 10, kWhite);
  EXPECT_EQ(canvas.FontSize(), 8);
  const int small = canvas.TextHeight();
  canvas.SetFontSize(12);
  EXPECT_GT(canvas.TextHeight(), small);
  canvas.SetFontSize(8);
  EXPECT_EQ(canvas.TextHeight(), small);
}

class RefusedFontSize : public ::testing::TestWithParam<int> {};

// Only the plot's 8 and 12 pt are carried; a size beside them is a mistake, not a fallback.
TEST_P(RefusedFontSize, ThrowsAndKeepsTheFontAsItWas) {
  Canvas canvas(10, 10, kWhite);
  canvas.SetFontSize(12);
  const int height = canvas.TextHeight();
  const int width = canvas.TextWidth("10");
  EXPECT_THROW(canvas.SetFontSize(GetParam()), std::invalid_argument);
  EXPECT_EQ(canvas.FontSize(), 12);
  EXPECT_EQ(canvas.TextHeight(), height);
  EXPECT_EQ(canvas.TextWidth("10"), width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedFontSize,
                         ::testing::Values(7, 9, 11, 13, 16, 0, -8,
                                           std::numeric_limits<int>::max()),
                         [](const auto& info) {
                           return (info.param < 0 ? "minus" + std::to_string(-info.param)
                                                  : std::to_string(info.param)) +
                                  "pt";
                         });

TEST(Canvas, PenAndBrushKeepTheirColours) {
  Canvas canvas(10, 10, kWhite);
  EXPECT_EQ(canvas.PenColor(), kBlack);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kGrey);
  canvas.Rectangle(0, 0, 5, 5);
  canvas.TextOut(0, 0, "1");
  EXPECT_EQ(canvas.PenColor(), kRed);
  EXPECT_EQ(canvas.BrushColor(), kGrey);
}

}  // namespace
}  // namespace rlc
