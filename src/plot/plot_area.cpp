/*
 * Draws the plot's background, axes, ticks, numbers and title, placing them in world coordinates
 * that are mapped to pixels in extended precision. DrawAxes clears the surface and sets the brush
 * and pen before its helpers run, since they draw with whatever the canvas holds. A pixel outside
 * the 32-bit range is dropped before it is narrowed to int.
 */
#include "plot/plot_area.h"

#include <charconv>

namespace rlc {
namespace {

constexpr Color kAxisColor = MakeColor(0, 0, 200);
constexpr int kTickNumberFontPoints = 8;
constexpr int kTitleFontPoints = 12;
// Both limits are inclusive, and passing one removes the ticks and numbers of that axis alone.
constexpr std::int32_t kMaxTimeSpanWithTicks = 30;
constexpr std::int32_t kMaxImaxWithTicks = 20;
// 0.2 in the extended format (not the double 0.2): value-axis numbers stand this far above their
// tick.
constexpr Extended kNumberRaise = Extended::FromBits({0xCCCC'CCCC'CCCC'CCCD, 0x3FFC});

// Held in 64 bits so that OnCanvasScale can judge a far-off point before the cast to int.
struct Pixel {
  std::int64_t X;
  std::int64_t Y;
};

Pixel ToPixel(const Canvas& pb, PlotWindow window, double x, double y) {
  const ScreenPoint point = WorldToScreen(pb, window, x, y);
  return {RoundToInt64(point.X), RoundToInt64(point.Y)};
}

// The point (x, y) is the text's top-left corner. The longest number, -2147483648, takes 11
// characters, so the buffer always suffices.
void WriteNumber(Canvas& pb, PlotWindow window, double x, double y, std::int32_t number) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  const Pixel corner = ToPixel(pb, window, x, y);
  if (OnCanvasScale(corner.X, corner.Y))
    pb.TextOut(static_cast<int>(corner.X), static_cast<int>(corner.Y),
               std::string_view(text, static_cast<std::size_t>(end - text)));
}

void DrawTimeTicks(Canvas& pb, PlotWindow window, std::int32_t timeSpan, std::int32_t imax) {
  // Negative, so ticks hang below the time axis: for imax 10 they end at -0.5, where the numbers
  // begin.
  const double tickEnd = StoreDouble(-Extended{imax} / 20.0);
  for (std::int32_t i = 0; i <= timeSpan; ++i) {
    PlotLine(pb, window, i, 0, i, tickEnd);
    WriteNumber(pb, window, i, tickEnd, i);
  }
}

void DrawValueTicks(Canvas& pb, PlotWindow window, std::int32_t timeSpan, std::int32_t imax) {
  const double tickEnd = StoreDouble(Extended{timeSpan} / 100.0);
  const double numberX = StoreDouble(Extended{timeSpan} / 50.0);
  for (std::int32_t j = -imax; j <= imax; ++j) {
    PlotLine(pb, window, 0, j, tickEnd, j);
    // Text hangs down from its corner, so the raise lifts the number back towards its tick.
    WriteNumber(pb, window, numberX, StoreDouble(Extended{j} + kNumberRaise), j);
  }
}

void DrawTitle(Canvas& pb, PlotWindow window, std::int32_t timeSpan, std::int32_t imax) {
  const Extended span{timeSpan};
  const Pixel corner =
      ToPixel(pb, window, StoreDouble(span - span / 20.0), StoreDouble(Extended{imax} / 10.0));
  pb.SetFontSize(kTitleFontPoints);
  if (OnCanvasScale(corner.X, corner.Y))
    pb.TextOut(static_cast<int>(corner.X), static_cast<int>(corner.Y), "t [s]");
  // Tick numbers are written without setting a size, so the next DrawAxes relies on this one.
  pb.SetFontSize(kTickNumberFontPoints);
}

}  // namespace

void MakePlotWindow(PlotWindow& window, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom) {
  window.Left = left;
  window.Top = top;
  window.Right = right;
  window.Bottom = bottom;
}

// A line with either end off the scale is dropped whole, and the pen stays where it was.
void PlotLine(Canvas& pb, PlotWindow window, double x1, double y1, double x2, double y2) {
  const Pixel from = ToPixel(pb, window, x1, y1);
  const Pixel to = ToPixel(pb, window, x2, y2);
  if (!OnCanvasScale(from.X, from.Y) || !OnCanvasScale(to.X, to.Y)) return;
  pb.MoveTo(static_cast<int>(from.X), static_cast<int>(from.Y));
  pb.LineTo(static_cast<int>(to.X), static_cast<int>(to.Y));
}

void DrawAxes(Canvas& pb, std::int32_t timeSpan, std::int32_t imax) {
  pb.SetBrushColor(kWhite);
  // The outline takes the pen colour the canvas came with, as the axis colour is set only
  // afterwards.
  pb.Rectangle(0, 0, pb.Width(), pb.Height());
  PlotWindow window;
  // Top is above Bottom in value, which flips the y axis: on a canvas 500 high with imax 10, value
  // 10 maps to row 0 and value 0 to row 250.
  MakePlotWindow(window, 0, imax, timeSpan, -imax);
  pb.SetPenColor(kAxisColor);
  PlotLine(pb, window, 0, 0, timeSpan, 0);
  PlotLine(pb, window, 0, -imax, 0, imax);
  if (timeSpan <= kMaxTimeSpanWithTicks) DrawTimeTicks(pb, window, timeSpan, imax);
  if (imax <= kMaxImaxWithTicks) DrawValueTicks(pb, window, timeSpan, imax);
  DrawTitle(pb, window, timeSpan, imax);
}

}  // namespace rlc
