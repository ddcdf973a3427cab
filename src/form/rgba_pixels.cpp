/*
 * Unpacks each canvas word into four bytes by shifting its value, so the result does not depend on
 * the machine's byte order.
 */
#include "form/rgba_pixels.h"

#include <span>

namespace rlc {

void RgbaPixels(const Canvas& canvas, std::vector<std::uint8_t>& rgba) {
  const std::span<const std::uint32_t> pixels = canvas.Pixels();
  rgba.resize(pixels.size() * 4);
  std::uint8_t* out = rgba.data();
  // 0xff102030 goes out as 10, 20, 30, ff.
  for (const std::uint32_t pixel : pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = static_cast<std::uint8_t>(pixel >> 24);
  }
}

}  // namespace rlc
