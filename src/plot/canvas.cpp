#include "plot/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace rlc {
namespace {

int SaturatedEnd(int start, int length) {
  return static_cast<int>(
      std::min<std::int64_t>(std::int64_t{start} + length, std::numeric_limits<int>::max()));
}

const GlyphSet& CarriedGlyphs(int points) {
  for (const GlyphSet& set : CarriedGlyphSets())
    if (set.points == points) return set;
  throw std::invalid_argument("the canvas carries no glyphs at " + std::to_string(points) + " pt");
}

// Bresenham's walk takes one step per pixel of the line's longer axis, the major one, and after n
// steps the shorter one has moved n·minor/major rounded half up (ties up: both of the walk's tests
// let an exact half through). Both moves grow with n, so the steps that land on the canvas are one
// run, and the walk can start at the first of them in the state it would have reached there.
struct LineAxis {
  std::int64_t start;
  std::int64_t length;  // at most 2^32 - 1
  int direction;
  int size;  // of the canvas along this axis

  // The least and the most this axis may move and stay on the canvas.
  std::int64_t LeastMove() const { return direction > 0 ? -start : start - (size - 1); }
  std::int64_t MostMove() const { return direction > 0 ? size - 1 - start : start; }
};

// How far the minor axis has moved after step n: n·minor/major rounded half up.
struct MinorMove {
  std::int64_t moved;
  std::int64_t remainder;  // n·minor - moved·major, in [-major/2, major/2)
};

MinorMove MinorMoveAt(std::int64_t n, std::int64_t major, std::int64_t minor) {
  // Below 2^64, as n and minor are below 2^32.
  const std::uint64_t product = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(minor);
  const auto whole = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(major));
  const auto rest = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(major));
  return 2 * rest >= major ? MinorMove{whole + 1, rest - major} : MinorMove{whole, rest};
}

// The first step after which the minor axis has moved k, 0 <= k <= minor: the least n with
// 2n·minor >= (2k - 1)·major. (k - 1)·major stays below 2^64 and is divided first.
std::int64_t FirstStepMoving(std::int64_t k, std::int64_t major, std::int64_t minor) {
  if (k == 0) return 0;
  const std::uint64_t product =
      static_cast<std::uint64_t>(k - 1) * static_cast<std::uint64_t>(major);
  const auto whole = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(minor));
  const auto rest = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(minor));
  return whole + (2 * rest + major + 2 * minor - 1) / (2 * minor);
}

}  // namespace

Canvas::Canvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(AllocatePixels(PixelCount())) {
  std::fill_n(pixels_.get(), PixelCount(), ToRgb(background));
  SetFontSize(fontPoints_);
}

void Canvas::SetFontSize(int points) {
  glyphs_ = &CarriedGlyphs(points);
  fontPoints_ = points;
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  const LineAxis across{penX_, std::abs(std::int64_t{x} - penX_), penX_ < x ? 1 : -1, Width()};
  const LineAxis down{penY_, std::abs(std::int64_t{y} - penY_), penY_ < y ? 1 : -1, Height()};
  const bool acrossMajor = across.length >= down.length;
  const LineAxis& major = acrossMajor ? across : down;
  const LineAxis& minor = acrossMajor ? down : across;
  penX_ = x;
  penY_ = y;

  std::int64_t first = std::max<std::int64_t>(major.LeastMove(), 0);
  std::int64_t end = std::min(major.MostMove() + 1, major.length);
  const std::int64_t minorLeast = std::max<std::int64_t>(minor.LeastMove(), 0);
  const std::int64_t minorMost = minor.MostMove();
  if (minorMost < minorLeast || minorLeast > minor.length) return;
  first = std::max(first, FirstStepMoving(minorLeast, major.length, minor.length));
  if (minorMost < minor.length)
    end = std::min(end, FirstStepMoving(minorMost + 1, major.length, minor.length));
  if (first >= end) return;

  // Bresenham's error after i steps across and j down is (j + 1)·dx + (i + 1)·dy; with n steps
  // along the major axis and n·minor = moved·major + remainder, that is ±(major - minor -
  // remainder).
  const MinorMove moved = MinorMoveAt(first, major.length, minor.length);
  const long long majorError = major.length - minor.length - moved.remainder;
  const long long dx = across.length;
  const long long dy = -down.length;
  long long error = acrossMajor ? majorError : -majorError;
  int px = static_cast<int>(major.start + major.direction * first);
  int py = static_cast<int>(minor.start + minor.direction * moved.moved);
  if (!acrossMajor) std::swap(px, py);
  for (std::int64_t n = first; n < end; ++n) {
    Plot(px, py, penColor_);
    const long long doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      px += across.direction;
    }
    if (doubled <= dx) {
      error += dx;
      py += down.direction;
    }
  }
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  const int x0 = std::max(left, 0);
  const int x1 = std::min(right, Width());
  const int y0 = std::max(top, 0);
  const int y1 = std::min(bottom, Height());
  // The outline lies inside the rectangle, so nothing of either shows when it misses the canvas.
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t brush = ToRgb(brushColor_);
  for (int y = y0; y < y1; ++y) std::fill(Row(y) + x0, Row(y) + x1, brush);
  for (int x = x0; x < x1; ++x) {
    Plot(x, top, penColor_);
    Plot(x, bottom - 1, penColor_);
  }
  for (int y = y0; y < y1; ++y) {
    Plot(left, y, penColor_);
    Plot(right - 1, y, penColor_);
  }
}

const Glyph* Canvas::GlyphOf(char c) const {
  if (c < kFirstGlyph || c > kLastGlyph) return nullptr;
  return &Glyphs().glyphs[static_cast<std::size_t>(c - kFirstGlyph)];
}

int Canvas::TextWidth(std::string_view text) const {
  int width = 0;
  for (char c : text)
    if (const Glyph* glyph = GlyphOf(c)) width += glyph->advance;
  return width;
}

int Canvas::TextHeight() const {
  return Glyphs().height;
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  const GlyphSet& set = Glyphs();
  const int width = TextWidth(text);
  const Color savedPen = penColor_;
  const int savedX = penX_;
  const int savedY = penY_;
  // The opaque box carries no outline: draw it with a pen of the brush colour. A text near the end
  // of the coordinate range has its box end there, which changes nothing on the canvas.
  penColor_ = brushColor_;
  Rectangle(x, y, SaturatedEnd(x, width), SaturatedEnd(y, set.height));
  penColor_ = savedPen;
  penX_ = savedX;
  penY_ = savedY;

  // The plot writes only in black, so the font keeps no colour of its own.
  std::int64_t originX = x;
  for (char c : text) {
    const Glyph* glyph = GlyphOf(c);
    if (glyph == nullptr) continue;
    for (const InkPixel& ink : glyph->ink)
      Plot(originX - set.bearing + ink.column, std::int64_t{y} + ink.row, kBlack);
    originX += glyph->advance;
  }
}

Color Canvas::Pixel(int x, int y) const {
  const std::uint32_t rgb = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)];
  return MakeColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
}

}  // namespace rlc
