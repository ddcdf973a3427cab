#pragma once

#include <string>

#include "plot/canvas.h"

namespace rlc {

// The canvas, at least 1 x 1, as the bytes of a PNG file: 8-bit RGB, not interlaced, marked 96
// dots per inch like the screen the window draws on. Throws std::runtime_error when libpng fails,
// which happens only when memory runs out.
std::string EncodePng(const Canvas& canvas);

}  // namespace rlc
