#include "output/png_encoding.h"

#include <png.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>

namespace rlc {
namespace {

constexpr png_uint_32 kDotsPerMetre = 3780;  // 96 dots per inch

// Measured on plots of every kind: levels 1 to 3 share zlib's fast path and take about the same
// time, 3 giving the smallest files of them; 4 and up take half as long again. An 8 KB window
// (four rows) and a small hash find the white runs as well as zlib's 256 KB defaults, in 40 KB
// that are quicker to clear and to touch.
constexpr int kCompressionLevel = 3;
constexpr int kWindowBits = 13;
constexpr int kMemoryLevel = 4;

// The caller reports a failure in its own words, so libpng prints nothing.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, std::size_t length) {
  bool appended = true;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  // Outside the handler: the jump must not leave a caught exception behind.
  if (!appended) png_error(png, "out of memory");
}

void Flush(png_structp) {}

// A failure returns here by longjmp, so nothing in this frame may need a destructor.
bool Encode(png_structp png, png_infop info, const Canvas& canvas, std::string& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
               static_cast<png_uint_32>(canvas.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kDotsPerMetre, kDotsPerMetre, PNG_RESOLUTION_METER);
  // A plot is mostly long white runs, which deflate finds unaided: at the fast levels Sub and Up
  // only made the files larger, so no row is filtered.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_set_compression_window_bits(png, kWindowBits);
  png_set_compression_mem_level(png, kMemoryLevel);
  png_write_info(png, info);
  // A pixel 0xffRRGGBB lies in memory as B, G, R, 0xff: libpng drops the last byte and swaps the
  // others, so the canvas's rows go in as they are.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  const auto* row = reinterpret_cast<png_const_bytep>(canvas.Pixels().data());
  const std::size_t stride = 4 * static_cast<std::size_t>(canvas.Width());
  for (int y = 0; y < canvas.Height(); ++y, row += stride) png_write_row(png, row);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(const Canvas& canvas) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  if (png == nullptr) throw std::runtime_error("libpng could not start");
  png_infop info = png_create_info_struct(png);
  std::string out;
  const bool encoded = info != nullptr && Encode(png, info, canvas, out);
  png_destroy_write_struct(&png, &info);
  if (!encoded) throw std::runtime_error("libpng could not encode the pixels");
  return out;
}

}  // namespace rlc
