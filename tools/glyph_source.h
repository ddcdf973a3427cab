#pragma once

#include <QString>
#include <string>
#include <vector>

#include "glyph_raster.h"

namespace rlc {

// Where the glyphs come from, as the font file names itself.
struct FontOrigin {
  QString fileName;
  QString family;
  QString version;
  QString copyright;
  QString licence;
};

// The C++ source of src/glyphs/glyph_data.cpp: `sets` as the plain structs of
// src/glyphs/glyph_data.h, headed by the font's origin and licence. Throws std::range_error when a
// pixel of a cell lies beyond what the structs' bytes hold.
std::string GlyphSource(const FontOrigin& origin, const std::vector<RasterGlyphSet>& sets);

}  // namespace rlc
