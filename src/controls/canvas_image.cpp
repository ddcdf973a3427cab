#include "controls/canvas_image.h"

#include <cstdint>

namespace rlc {

QImage CanvasImage(const Canvas& canvas) {
  // The canvas keeps 0xffRRGGBB, the very layout of Format_RGB32, so Qt can read it in place.
  return QImage(reinterpret_cast<const uchar*>(canvas.Pixels().data()), canvas.Width(),
                canvas.Height(), canvas.Width() * static_cast<int>(sizeof(std::uint32_t)),
                QImage::Format_RGB32);
}

}  // namespace rlc
