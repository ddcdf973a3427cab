#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "glyphs/glyph_data.h"
#include "plot/color.h"
#include "plot/pixel_memory.h"

namespace rlc {

// A retained drawing surface with the small set of operations the plot needs: a pen, a brush and
// a font that keep their settings between uses, and drawing clipped to the surface. Its text comes
// from glyphs the program carries, so it needs no font on the machine and no Qt.
class Canvas {
 public:
  Canvas(int width, int height, Color background);
  // One surface per owner: a copy would duplicate every pixel, and what is drawn on it would never
  // show.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row after row, each pixel 0xffRRGGBB (the layout of QImage::Format_RGB32); valid while the
  // canvas lives.
  std::span<const std::uint32_t> Pixels() const { return {pixels_.get(), PixelCount()}; }

  Color PenColor() const { return penColor_; }
  void SetPenColor(Color color) { penColor_ = color; }
  Color BrushColor() const { return brushColor_; }
  void SetBrushColor(Color color) { brushColor_ = color; }
  int FontSize() const { return fontPoints_; }
  // Points at 96 dots per inch: 8 pt is 11 px, 12 pt is 16 px. Only the sizes the plot writes in
  // are carried, 8 and 12; any other throws std::invalid_argument and leaves the font as it was.
  void SetFontSize(int points);

  void MoveTo(int x, int y);
  // Draws from the pen position with the pen: the start pixel is painted, the end pixel is not.
  // The pen position ends at (x, y).
  void LineTo(int x, int y);
  // Outlined with the pen, filled with the brush; right and bottom edges excluded. Any rectangle
  // may be given: only its part on the canvas is visited.
  void Rectangle(int left, int top, int right, int bottom);
  // Text in the font colour with its top-left corner at (x, y), on an opaque box of the brush
  // colour as wide and as high as the text.
  void TextOut(int x, int y, std::string_view text);
  void SetPixel(int x, int y, Color color) { Plot(x, y, color); }
  Color Pixel(int x, int y) const;
  // Width and height of a text's box in the current font.
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

 private:
  const GlyphSet& Glyphs() const { return *glyphs_; }
  const Glyph* GlyphOf(char c) const;
  bool Inside(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
  }
  std::size_t PixelCount() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  }
  std::uint32_t* Row(int y) { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * width_; }
  void Plot(std::int64_t x, std::int64_t y, Color color) {
    if (Inside(x, y)) Row(static_cast<int>(y))[x] = ToRgb(color);
  }
  static std::uint32_t ToRgb(Color color) {
    return 0xff000000u | std::uint32_t{RedOf(color)} << 16 | std::uint32_t{GreenOf(color)} << 8 |
           BlueOf(color);
  }

  int width_;
  int height_;
  PixelMemory pixels_;
  Color penColor_ = kBlack;
  Color brushColor_ = kWhite;
  int fontPoints_ = 8;
  int penX_ = 0;
  int penY_ = 0;
  const GlyphSet* glyphs_ = nullptr;
};

}  // namespace rlc
