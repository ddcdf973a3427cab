#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rlc {

constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';

struct InkPixel {
  std::uint8_t column;  // within the glyph's cell
  std::uint8_t row;
};

struct Glyph {
  int advance;
  std::span<const InkPixel> ink;  // only the inked pixels, so writing visits nothing else
};

struct GlyphSet {
  int points;   // at 96 dots per inch
  int height;   // of the cell and of a text's box
  int bearing;  // pixels the cell reaches left of the pen position
  std::array<Glyph, kLastGlyph - kFirstGlyph + 1> glyphs;  // printable ASCII from the space on
};

// The glyphs the canvas writes with, one set for each size the plot writes in. They are carried as
// data (glyph_data.cpp, made by tools/draw_glyphs.cpp) so that text looks the same everywhere and
// needs no font on the machine.
std::span<const GlyphSet> CarriedGlyphSets();

}  // namespace rlc
