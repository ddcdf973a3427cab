#pragma once

#include <cstdint>
#include <vector>

#include "plot/canvas.h"

namespace rlc {

// The canvas's 0xffRRGGBB pixels as the bytes R, G, B, A of a browser's image data, row after
// row, into rgba, whose room is kept from call to call.
void RgbaPixels(const Canvas& canvas, std::vector<std::uint8_t>& rgba);

}  // namespace rlc
