#pragma once

#include <QString>
#include <vector>

namespace rlc {

struct RasterInk {
  int column = 0;  // within the glyph's cell
  int row = 0;
};

struct RasterGlyph {
  int advance = 0;
  std::vector<RasterInk> ink;  // row by row, left to right
};

struct RasterGlyphSet {
  int points = 0;
  int pixelSize = 0;
  int height = 0;
  int bearing = 0;                  // pixels the cell reaches left of the pen position
  std::vector<RasterGlyph> glyphs;  // printable ASCII from the space on
};

// The glyphs of `family` at `points` (96 dots per inch), un-smoothed: each pixel of a cell is ink
// where the black text drawn on white is darker than mid-grey. Needs a QGuiApplication.
RasterGlyphSet RasteriseGlyphs(const QString& family, int points);

}  // namespace rlc
