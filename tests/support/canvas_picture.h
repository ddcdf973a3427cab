#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "plot/canvas.h"

namespace rlc::testing {

// What a canvas shows at one moment, kept to compare with it later, as a QImage comparison would:
// the size and every pixel.
struct CanvasPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool operator==(const CanvasPicture&) const = default;
};

inline CanvasPicture PictureOf(const Canvas& canvas) {
  const auto pixels = canvas.Pixels();
  return {canvas.Width(), canvas.Height(), {pixels.begin(), pixels.end()}};
}

// GoogleTest would otherwise print the bytes of the vector's pointers.
inline void PrintTo(const CanvasPicture& picture, std::ostream* out) {
  *out << picture.width << " x " << picture.height << " picture";
}

}  // namespace rlc::testing
