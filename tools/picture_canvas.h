#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace rlc {

// Both pictures share one size; the window shows all rows but the last, which stays white.
inline QImage BlankPicture() {
  QImage image(161, 122, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Inclusive pixel ranges, so every rectangle reads as the columns and rows it covers.
inline QRect Pixels(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace rlc
