/*
 * Paints the exposed part of the box from a canvas that is created on first use.
 */
#include "controls/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "controls/canvas_image.h"

namespace rlc {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

Canvas& PaintBox::DrawingCanvas() {
  // The size is fixed here, at the first call.
  if (!canvas_) canvas_.emplace(width(), height(), kWhite);
  update();
  return *canvas_;
}

void PaintBox::paintEvent(QPaintEvent* event) {
  if (!canvas_) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), CanvasImage(*canvas_), event->rect());
}

}  // namespace rlc
