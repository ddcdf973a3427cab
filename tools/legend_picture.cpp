#include "legend_picture.h"

#include <QPainter>
#include <QRect>
#include <QTransform>

#include "glyph_outline.h"
#include "picture_canvas.h"

namespace rlc {
namespace {

const QColor kCurrentColour(255, 0, 0);
const QColor kCapacitorColour(0, 255, 128);
const QColor kGeneratorColour(0, 128, 255);

// Liberation's "V" nearly touches the brackets, which the narrow label boxes would close up.
constexpr qreal kVoltTracking = 0.04;  // of the font's pixel size

// "U" with a lowered small "c" after it, then "[V]".
QPainterPath CapacitorVoltageLabel(const QRawFont& font) {
  constexpr qreal kSubscriptScale = 0.7;
  constexpr qreal kSubscriptDrop = 0.12;  // of the font's pixel size
  const TextOutline letter = OutlineOf(font, "U");
  const TextOutline subscript = OutlineOf(font, "c");
  const TextOutline unit = OutlineOf(font, "[V]", kVoltTracking * font.pixelSize());

  QPainterPath label = letter.path;
  const QTransform lowered =
      QTransform::fromScale(kSubscriptScale, kSubscriptScale) *
      QTransform::fromTranslate(letter.advance, kSubscriptDrop * font.pixelSize());
  label.addPath(lowered.map(subscript.path));
  label.addPath(unit.path.translated(letter.advance + kSubscriptScale * subscript.advance, 0));
  return label;
}

}  // namespace

QImage DrawLegendPicture(const QRawFont& labelFont) {
  QImage image = BlankPicture();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);

  painter.fillRect(Pixels(21, 25, 89, 27), kCurrentColour);
  FillFitted(painter, OutlineOf(labelFont, "I[A]").path, Pixels(95, 11, 128, 34), kCurrentColour);

  painter.fillRect(Pixels(21, 58, 89, 60), kCapacitorColour);
  FillFitted(painter, CapacitorVoltageLabel(labelFont), Pixels(96, 44, 147, 68), kCapacitorColour);

  painter.fillRect(Pixels(22, 92, 89, 94), kGeneratorColour);
  FillFitted(painter, OutlineOf(labelFont, "U[V]", kVoltTracking * labelFont.pixelSize()).path,
             Pixels(97, 80, 134, 101), kGeneratorColour);
  return image;
}

}  // namespace rlc
