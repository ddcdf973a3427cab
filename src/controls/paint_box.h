#pragma once

#include <QWidget>
#include <optional>

#include "plot/canvas.h"

class QPaintEvent;

namespace rlc {

// The plot's drawing surface. It keeps what was drawn and shows it on every repaint; until the
// first drawing it shows its parent's face.
class PaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // Hands the canvas, as large as the box, to a drawing. The box shows it from now on; the repaint
  // is asked for now, so it follows the drawing even when the drawing ends with an error.
  Canvas& DrawingCanvas();
  // The canvas the box shows; none before the first drawing.
  const Canvas* ShownCanvas() const { return canvas_ ? &*canvas_ : nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<Canvas> canvas_;
};

}  // namespace rlc
