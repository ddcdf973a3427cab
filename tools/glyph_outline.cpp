/*
 * Turns text into vector outlines and paints an outline stretched into a pixel box.
 */
#include "glyph_outline.h"

#include <QTransform>

namespace rlc {

TextOutline OutlineOf(const QRawFont& font, const QString& text, qreal tracking) {
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  TextOutline outline;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    outline.path.addPath(font.pathForGlyph(glyphs[i]).translated(outline.advance, 0));
    // Tracking also follows the last glyph: two advances of 10 with tracking 1 give 22.
    outline.advance += advances[i].x() + tracking;
  }
  return outline;
}

void FillFitted(QPainter& painter, const QPainterPath& outline, const QRect& box,
                const QColor& colour) {
  const QRectF from = outline.boundingRect();
  // Applied left to right: move to the origin, scale, then move to the box. The outline's bounds
  // must have non-zero width and height, as both are divisors.
  const QTransform fit =
      QTransform::fromTranslate(-from.left(), -from.top()) *
      QTransform::fromScale(box.width() / from.width(), box.height() / from.height()) *
      QTransform::fromTranslate(box.left(), box.top());
  painter.fillPath(fit.map(outline), colour);
}

}  // namespace rlc
