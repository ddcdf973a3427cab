/*
 * Draws antialiased strokes in two stages. AddSegment measures how far each pixel centre lies from
 * a segment and gathers the result in a row-by-row float buffer; BlendOnto then mixes one colour
 * into the canvas by those amounts. It zeroes each entry as it goes, so the same mask can take the
 * next shape.
 */
#include "plot/coverage_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rlc {
namespace {

// The projection onto the segment is clamped to its ends, which is what makes the stroke's ends
// round. A segment of no length measures to its single point instead of dividing by zero.
double DistanceToSegment(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  const double along =
      length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0.0;
  const double ex = px - (x0 + along * dx);
  const double ey = py - (y0 + along * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// The difference is taken as int, so it may be negative: 200 under 0 at coverage 0.25 gives 150.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, double coverage) {
  return static_cast<std::uint8_t>(std::lround(under + (over - under) * coverage));
}

}  // namespace

// Cutting the clip down to the mask here keeps every index AddSegment forms inside coverage_.
CoverageMask::CoverageMask(int width, int height, int clipLeft, int clipTop, int clipRight,
                           int clipBottom)
    : width_(width),
      height_(height),
      clipLeft_(std::max(clipLeft, 0)),
      clipTop_(std::max(clipTop, 0)),
      clipRight_(std::min(clipRight, width)),
      clipBottom_(std::min(clipBottom, height)),
      coverage_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

void CoverageMask::AddSegment(double x0, double y0, double x1, double y1, double strokeWidth) {
  // A pixel's coverage falls from 1 to 0 across the one pixel around the stroke's edge.
  const double reach = strokeWidth / 2 + 0.5;
  const double left = std::max<double>(std::min(x0, x1) - reach, clipLeft_);
  const double right = std::min<double>(std::max(x0, x1) + reach, clipRight_);
  const double top = std::max<double>(std::min(y0, y1) - reach, clipTop_);
  const double bottom = std::min<double>(std::max(y0, y1) + reach, clipBottom_);
  if (!(left < right) || !(top < bottom)) return;  // off the clip, or NaN
  // The bounds are not negative, so the cast rounds down: a top of 2.3 and a bottom of 4.2 visit
  // rows 2, 3 and 4.
  for (int y = static_cast<int>(top); y < static_cast<int>(std::ceil(bottom)); ++y)
    for (int x = static_cast<int>(left); x < static_cast<int>(std::ceil(right)); ++x) {
      const double distance = DistanceToSegment(x + 0.5, y + 0.5, x0, y0, x1, y1);
      // For a stroke 2 wide, reach is 1.5: a centre 0.5 away is fully covered, one 1 away half,
      // one 1.5 away not at all.
      const float covered = static_cast<float>(std::clamp(reach - distance, 0.0, 1.0));
      float& pixel = coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)];
      pixel = std::max(pixel, covered);
    }
}

void CoverageMask::BlendOnto(Canvas& canvas, Color color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float& covered = coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x)];
      if (covered <= 0) continue;
      const Color under = canvas.Pixel(x, y);
      canvas.SetPixel(x, y,
                      MakeColor(Mix(RedOf(under), RedOf(color), covered),
                                Mix(GreenOf(under), GreenOf(color), covered),
                                Mix(BlueOf(under), BlueOf(color), covered)));
      covered = 0;
    }
}

}  // namespace rlc
