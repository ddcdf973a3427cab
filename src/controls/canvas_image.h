#pragma once

#include <QImage>

#include "plot/canvas.h"

namespace rlc {

// The canvas as Qt paints it: a view of its pixels, no copy, valid while the canvas lives and
// keeps its size; copy() it to keep a picture.
QImage CanvasImage(const Canvas& canvas);

}  // namespace rlc
