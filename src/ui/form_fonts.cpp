#include "ui/form_fonts.h"

#include <QFont>
#include <QWidget>
#include <QtMath>

namespace rlc {

namespace {

constexpr double kFormDotsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

// Liberation Sans runs about as wide as MS Sans Serif, so the stored label widths still hold their
// texts; the generic sans-serif face (often the much wider DejaVu Sans) would clip them.
constexpr char kWideEnoughFallback[] = "Liberation Sans";

void PinFont(QWidget& widget) {
  QFont font = widget.font();
  if (font.pointSizeF() > 0)
    font.setPixelSize(qRound(font.pointSizeF() * kFormDotsPerInch / kPointsPerInch));
  QStringList families = font.families();
  if (!families.contains(QLatin1String(kWideEnoughFallback)))
    families.append(QLatin1String(kWideEnoughFallback));
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  widget.setFont(font);
}

}  // namespace

void PinFormFonts(QWidget& root) {
  if (root.testAttribute(Qt::WA_SetFont)) PinFont(root);
  for (QWidget* child : root.findChildren<QWidget*>()) {
    if (child->testAttribute(Qt::WA_SetFont)) PinFont(*child);
  }
}

}  // namespace rlc
