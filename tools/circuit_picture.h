#pragma once

#include <QImage>
#include <QRawFont>

namespace rlc {

// The series loop of generator, capacitor, resistor and coil, black on white.
QImage DrawCircuitPicture(const QRawFont& letterFont);

}  // namespace rlc
