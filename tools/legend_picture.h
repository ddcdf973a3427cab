#pragma once

#include <QImage>
#include <QRawFont>

namespace rlc {

// One coloured line and label per plotted trace: current, capacitor voltage, generator voltage.
QImage DrawLegendPicture(const QRawFont& labelFont);

}  // namespace rlc
