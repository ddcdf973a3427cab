#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>
#include <QString>

namespace rlc {

struct TextOutline {
  QPainterPath path;  // baseline at y = 0, pen starts at x = 0
  qreal advance = 0;  // where the next text would start
};

// Unhinted glyph outlines, so the result depends on the font file alone. `tracking` is
// extra room after each glyph, in the font's pixels.
TextOutline OutlineOf(const QRawFont& font, const QString& text, qreal tracking = 0);

// Fills `outline` stretched so its bounds meet the edges of the pixel rectangle `box`.
void FillFitted(QPainter& painter, const QPainterPath& outline, const QRect& box,
                const QColor& colour);

}  // namespace rlc
