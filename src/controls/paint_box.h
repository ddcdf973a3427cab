#pragma once

#include <QWidget>

#include "plot/canvas.h"

class QPaintEvent;

namespace rlc {

// Shows the plot's canvas, which its owner draws on: on every repaint, what was drawn last; until
// a canvas is shown, its parent's face.
class PaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // Shows canvas from now on, which must outlive the box, and asks for the repaint of a drawing.
  void ShowCanvas(const Canvas& canvas);
  // The canvas the box shows; none before the first.
  const Canvas* ShownCanvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Canvas* canvas_ = nullptr;
};

}  // namespace rlc
