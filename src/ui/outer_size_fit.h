#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace rlc {

// Where a window of this outer size stands: centred on the screen, but never left of or above the
// area windows may use, so its title bar and top-left corner stay reachable on a small screen.
QPoint CentredTopLeft(QRect screen, QRect available, QSize outerSize);

// Gives a top-level window an outer size, frame and title bar included, centred on its screen.
// The frame is known only once the window system has framed the shown window, so until then the
// whole size goes to the client area; the first time a frame shows, the client area is shrunk by
// it and the window centred again. Lives as a child of the window.
class OuterSizeFit : public QObject {
 public:
  OuterSizeFit(QWidget& window, QSize outerSize);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();

  QWidget& window_;
  QSize outerSize_;
};

}  // namespace rlc
