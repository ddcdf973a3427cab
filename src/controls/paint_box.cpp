/*
 * Holds a pointer to the shown canvas, without copying it, and on each repaint draws just the
 * exposed rectangle of its pixels, unscaled.
 */
#include "controls/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "controls/canvas_image.h"

namespace rlc {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {}

void PaintBox::ShowCanvas(const Canvas& canvas) {
  canvas_ = &canvas;
  update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  if (!canvas_) return;
  QPainter painter(this);
  painter.drawImage(event->rect(), CanvasImage(*canvas_), event->rect());
}

}  // namespace rlc
