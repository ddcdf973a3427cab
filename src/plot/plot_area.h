#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/fp_checks.h"
#include "plot/canvas.h"

namespace rlc {

// The world rectangle the plot shows; world y grows upward.
struct PlotWindow {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

struct ScreenPoint {
  double X = 0;
  double Y = 0;
};

void MakePlotWindow(PlotWindow& window, std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom);

// One axis of the mapping, in extended precision:
// (size * world) / (far - near) - (size * near) / (far - near).
inline Extended MapAxis(int size, double world, std::int32_t nearEdge, std::int32_t farEdge) {
  const Extended span{std::int64_t{farEdge} - nearEdge};
  const Extended scaled = Divide(Extended{size} * world, span);
  const Extended offset = Divide(Extended{std::int64_t{size} * nearEdge}, span);
  return scaled - offset;
}

// Unrounded pixel coordinates of a world point, for the canvas's current size.
inline ScreenPoint WorldToScreen(const Canvas& pb, PlotWindow window, double x, double y) {
  return {StoreDouble(MapAxis(pb.Width(), x, window.Left, window.Right)),
          StoreDouble(MapAxis(pb.Height(), y, window.Top, window.Bottom))};
}

// Pixels beyond the canvas's 32-bit coordinates lie far outside the box: points, line ends and
// text corners there are not drawn at all. The canvas clips everything else to the box.
inline bool OnCanvasScale(std::int64_t column, std::int64_t row) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  return column >= kLow && column <= kHigh && row >= kLow && row <= kHigh;
}

void PlotLine(Canvas& pb, PlotWindow window, double x1, double y1, double x2, double y2);

// One axis of the mapping in double precision. Its reciprocal span and its offset depend on the
// window only, so a run works them out once for all its points.
struct AxisEstimate {
  int size = 0;
  double inverseSpan = 0;
  double offset = 0;
};

inline AxisEstimate EstimateAxis(int size, std::int32_t nearEdge, std::int32_t farEdge) {
  // Multiplying by the reciprocal costs a little accuracy, far inside QuickPixel's margin.
  const double inverseSpan = 1 / static_cast<double>(std::int64_t{farEdge} - nearEdge);
  return {size, inverseSpan, static_cast<double>(std::int64_t{size} * nearEdge) * inverseSpan};
}

// The pixel of one axis from a double-precision estimate of the mapping, when the estimate settles
// it: its distance to the nearest half-integer then exceeds, by far, the error of both the estimate
// and the extended mapping, so both round to the same integer. Otherwise (near a half, huge,
// infinite or not a number) it declines and the extended mapping decides, faults included.
inline bool QuickPixel(const AxisEstimate& axis, double world, std::int64_t& pixel) {
  constexpr double kRoundingShift = 0x1.8p52;  // adding and removing it rounds to an integer
  constexpr double kLimit = 0x1p50;
  constexpr double kRelativeMargin = 0x1p-40;
  const double scaled = (axis.size * world) * axis.inverseSpan;
  const double estimate = scaled - axis.offset;
  if (!(std::fabs(estimate) < kLimit)) return false;
  const double nearest = (estimate + kRoundingShift) - kRoundingShift;
  const double margin = (std::fabs(scaled) + std::fabs(axis.offset) + 1) * kRelativeMargin;
  if (0.5 - std::fabs(estimate - nearest) <= margin) return false;
  pixel = static_cast<std::int64_t>(nearest);
  return true;
}

// A window's mapping onto a canvas, prepared once for the many points of a run.
struct PointMapping {
  PlotWindow window;
  AxisEstimate across;
  AxisEstimate down;
};

inline PointMapping MapPoints(const Canvas& pb, PlotWindow window) {
  return {window, EstimateAxis(pb.Width(), window.Left, window.Right),
          EstimateAxis(pb.Height(), window.Top, window.Bottom)};
}

inline void PlotPoint(Canvas& pb, const PointMapping& mapping, double x, double y, Color color) {
  std::int64_t column = 0;
  std::int64_t row = 0;
  if (!QuickPixel(mapping.across, x, column) || !QuickPixel(mapping.down, y, row)) {
    const ScreenPoint point = WorldToScreen(pb, mapping.window, x, y);
    column = RoundToInt64(point.X);
    row = RoundToInt64(point.Y);
  }
  if (OnCanvasScale(column, row))
    pb.SetPixel(static_cast<int>(column), static_cast<int>(row), color);
}

// Clears the plot and draws the axes, ticks, numbers and the title for this span and scale.
void DrawAxes(Canvas& pb, std::int32_t timeSpan, std::int32_t imax);

}  // namespace rlc
