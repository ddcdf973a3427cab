#include "plot/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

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

}  // namespace

Canvas::Canvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(PixelCount(), ToRgb(background)) {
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
  // Bresenham from the pen position; the end point itself is left out.
  const long long dx = std::llabs(static_cast<long long>(x) - penX_);
  const long long dy = -std::llabs(static_cast<long long>(y) - penY_);
  const int stepX = penX_ < x ? 1 : -1;
  const int stepY = penY_ < y ? 1 : -1;
  long long error = dx + dy;
  int px = penX_;
  int py = penY_;
  while (px != x || py != y) {
    Plot(px, py, penColor_);
    const long long doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      px += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      py += stepY;
    }
  }
  penX_ = x;
  penY_ = y;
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

  std::int64_t originX = x;
  for (char c : text) {
    const Glyph* glyph = GlyphOf(c);
    if (glyph == nullptr) continue;
    for (const InkPixel& ink : glyph->ink)
      Plot(originX - set.bearing + ink.column, std::int64_t{y} + ink.row, fontColor_);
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
