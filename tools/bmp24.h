#pragma once

#include <QByteArray>
#include <QImage>

namespace rlc {

// Uncompressed 24-bit device-independent bitmap file (BITMAPINFOHEADER, BI_RGB,
// bottom-up rows padded to 4 bytes). Written by hand so the format never depends
// on what an image library chooses to emit.
QByteArray EncodeBmp24(const QImage& image);

}  // namespace rlc
