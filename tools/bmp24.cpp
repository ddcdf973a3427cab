/*
 * Serialises a QImage into the bytes of a BMP file: file header, info header, then pixel rows.
 * PutU16 and PutU32 append to one growing array, so the order of the calls is the file layout.
 */
#include "bmp24.h"

#include <cstdint>

namespace rlc {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kBytesPerPixel = 3;

// Low byte first, as BMP requires, whatever the byte order of the host.
void PutU16(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

void PutU32(QByteArray& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.append(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

QByteArray EncodeBmp24(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  // Rounds up to a multiple of 4: a width of 5 needs 15 bytes, and (15 + 3) / 4 * 4 gives 16.
  const int rowSize = (width * kBytesPerPixel + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowSize) * height;
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

  QByteArray out;
  out.reserve(static_cast<qsizetype>(pixelOffset + pixelBytes));
  out.append("BM");
  // Size of the whole file, both headers included.
  PutU32(out, pixelOffset + pixelBytes);
  PutU32(out, 0);  // reserved
  PutU32(out, pixelOffset);

  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
  PutU16(out, 1);                                   // planes
  PutU16(out, 24);                                  // bits per pixel
  PutU32(out, 0);                                   // BI_RGB
  PutU32(out, pixelBytes);
  PutU32(out, 0);  // horizontal resolution: unspecified
  PutU32(out, 0);  // vertical resolution: unspecified
  PutU32(out, 0);  // colours used: none, no palette
  PutU32(out, 0);  // important colours: all

  // Starts with the bottom row, to match the positive height in the header.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = image.pixel(x, y);
      // BMP stores a pixel as blue, green, red.
      out.append(static_cast<char>(qBlue(pixel)));
      out.append(static_cast<char>(qGreen(pixel)));
      out.append(static_cast<char>(qRed(pixel)));
    }
    // Fills the row up to rowSize: one byte for a width of 5, none for a width of 4.
    out.append(QByteArray(rowSize - width * kBytesPerPixel, '\0'));
  }
  return out;
}

}  // namespace rlc
