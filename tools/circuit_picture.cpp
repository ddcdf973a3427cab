#include "circuit_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QtMath>

#include "glyph_outline.h"
#include "picture_canvas.h"

namespace rlc {
namespace {

const QColor kInk = Qt::black;

// An elliptic ring whose outer edge touches the given pixel rectangle on all four sides.
void FillRing(QPainter& painter, const QRect& pixels, qreal thickness) {
  const QRectF outer(pixels.left(), pixels.top(), pixels.width(), pixels.height());
  QPainterPath ring;
  ring.addEllipse(outer);
  ring.addEllipse(outer.adjusted(thickness, thickness, -thickness, -thickness));
  painter.fillPath(ring, kInk);
}

void DrawWires(QPainter& painter) {
  painter.fillRect(Pixels(17, 25, 68, 27), kInk);    // top, up to the capacitor
  painter.fillRect(Pixels(81, 25, 139, 27), kInk);   // top, after the capacitor
  painter.fillRect(Pixels(137, 25, 139, 39), kInk);  // right, down to the resistor
  painter.fillRect(Pixels(137, 79, 139, 98), kInk);  // right, below the resistor
  painter.fillRect(Pixels(104, 96, 139, 98), kInk);  // bottom, after the coil
  painter.fillRect(Pixels(17, 96, 54, 98), kInk);    // bottom, before the coil
  painter.fillRect(Pixels(17, 70, 19, 98), kInk);    // left, below the generator
  painter.fillRect(Pixels(17, 25, 19, 50), kInk);    // left, above the generator
}

void DrawCapacitor(QPainter& painter, const QRawFont& letterFont) {
  painter.fillRect(Pixels(69, 13, 70, 40), kInk);
  painter.fillRect(Pixels(79, 13, 80, 40), kInk);
  FillFitted(painter, OutlineOf(letterFont, "C").path, Pixels(72, 44, 84, 58), kInk);
}

void DrawResistor(QPainter& painter, const QRawFont& letterFont) {
  painter.fillRect(Pixels(130, 40, 146, 41), kInk);
  painter.fillRect(Pixels(130, 77, 146, 78), kInk);
  painter.fillRect(Pixels(130, 40, 131, 78), kInk);
  painter.fillRect(Pixels(145, 40, 146, 78), kInk);
  FillFitted(painter, OutlineOf(letterFont, "R").path, Pixels(115, 50, 125, 66), kInk);
}

void DrawGenerator(QPainter& painter) {
  FillRing(painter, Pixels(6, 49, 30, 71), 2);

  // One full period, starting downwards like the generator's own voltage.
  const QRectF wave(11.75, 57.75, 13.5, 4.5);  // centre line of a 1.5 px stroke
  constexpr int kSamples = 48;
  QPainterPath sine;
  for (int i = 0; i <= kSamples; ++i) {
    const qreal phase = 2 * M_PI * i / kSamples;
    const QPointF point(wave.left() + wave.width() * i / kSamples,
                        wave.center().y() + wave.height() / 2 * qSin(phase));
    if (i == 0) {
      sine.moveTo(point);
    } else {
      sine.lineTo(point);
    }
  }
  painter.strokePath(sine, QPen(kInk, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

void DrawCoil(QPainter& painter, const QRawFont& letterFont) {
  constexpr int kTurns = 4;
  const QRectF span(55, 90, 49, 12);
  const qreal turnWidth = span.width() / kTurns;
  QPainterPath turns;
  for (int i = 0; i < kTurns; ++i) {
    const QRectF outer(span.left() + i * turnWidth, span.top(), turnWidth, span.height());
    turns.addEllipse(outer);
    turns.addEllipse(outer.adjusted(2, 2, -2, -2));
  }
  painter.fillPath(turns, kInk);
  FillFitted(painter, OutlineOf(letterFont, "L").path, Pixels(76, 76, 82, 87), kInk);
}

}  // namespace

QImage DrawCircuitPicture(const QRawFont& letterFont) {
  QImage image = BlankPicture();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawWires(painter);
  DrawCapacitor(painter, letterFont);
  DrawResistor(painter, letterFont);
  DrawGenerator(painter);
  DrawCoil(painter, letterFont);
  return image;
}

}  // namespace rlc
