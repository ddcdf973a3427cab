#pragma once

#include <vector>

#include "plot/canvas.h"
#include "plot/color.h"

namespace rlc {

// Antialiased strokes for a canvas: each segment adds how much of every pixel its stroke covers,
// a pixel keeps the most any segment gave it, so the joints of a polyline are not drawn twice,
// and the whole shape is then blended onto the canvas in one colour.
class CoverageMask {
 public:
  // Only pixels inside the clip rectangle (right and bottom excluded) take ink.
  CoverageMask(int width, int height, int clipLeft, int clipTop, int clipRight, int clipBottom);

  // A stroke of the given width in pixels along the segment, with round ends; coordinates are
  // those of pixel centres plus 0.5, so (0.5, 0.5) is the middle of the top-left pixel.
  void AddSegment(double x0, double y0, double x1, double y1, double strokeWidth);

  // Blends color onto the canvas by each pixel's coverage, and clears the mask.
  void BlendOnto(Canvas& canvas, Color color);

 private:
  int width_;
  int height_;
  int clipLeft_;
  int clipTop_;
  int clipRight_;
  int clipBottom_;
  std::vector<float> coverage_;
};

}  // namespace rlc
