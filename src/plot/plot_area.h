#pragma once

#include <cstdint>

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

// Unrounded pixel coordinates of a world point, for the canvas's current size.
ScreenPoint WorldToScreen(const Canvas& pb, PlotWindow window, double x, double y);

void PlotLine(Canvas& pb, PlotWindow window, double x1, double y1, double x2, double y2);

void PlotPoint(Canvas& pb, PlotWindow window, double x, double y, std::uint8_t red,
               std::uint8_t green, std::uint8_t blue);

// Clears the plot and draws the axes, ticks, numbers and the title for this span and scale.
void DrawAxes(Canvas& pb, std::int32_t timeSpan, std::int32_t imax);

}  // namespace rlc
