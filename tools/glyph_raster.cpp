#include "glyph_raster.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace rlc {
namespace {

constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';

int PointsToPixels(int points) {
  return (points * 96 + 36) / 72;
}

}  // namespace

RasterGlyphSet RasteriseGlyphs(const QString& family, int points) {
  QFont font;
  font.setFamilies({family});
  // Bitmap-like, un-smoothed glyphs: every text pixel is either ink or box.
  font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  font.setPixelSize(PointsToPixels(points));
  // Slight hinting, which Debian's fontconfig chose (10-hinting-slight.conf) when the canvas drew
  // at run time; it keeps the font's own advances. Pinned, so no configuration can change it.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  const QFontMetrics metrics(font);

  RasterGlyphSet set;
  set.points = points;
  set.pixelSize = font.pixelSize();
  set.height = metrics.height();
  set.bearing = metrics.maxWidth();
  // Wide enough for any glyph with its overhangs on either side of the pen position.
  const int cellWidth = 3 * metrics.maxWidth();
  QImage cell(cellWidth, set.height, QImage::Format_RGB32);
  for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
    const QString text(QChar::fromLatin1(c));
    RasterGlyph& glyph = set.glyphs.emplace_back();
    glyph.advance = metrics.horizontalAdvance(text);
    cell.fill(Qt::white);
    {
      QPainter painter(&cell);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(set.bearing, metrics.ascent(), text);
    }
    for (int y = 0; y < set.height; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
      for (int x = 0; x < cellWidth; ++x)
        if (qGray(row[x]) < 128) glyph.ink.push_back({x, y});
    }
  }
  return set;
}

}  // namespace rlc
