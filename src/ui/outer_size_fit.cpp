/*
 * Takes the measured frame off the wanted outer size, gives the client area the rest and places
 * the window. This runs at construction and once more from an event filter.
 */
#include "ui/outer_size_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace rlc {

namespace {

QSize FrameExtra(const QWidget& window) {
  return window.frameGeometry().size() - window.size();
}

}  // namespace

QPoint CentredTopLeft(QRect screen, QRect available, QSize outerSize) {
  // On a screen 1920 wide, a window 808 wide gets x = 556; on one 800 wide the formula gives -4,
  // and the available area's left edge wins.
  return {std::max(available.left(), screen.x() + (screen.width() - outerSize.width()) / 2),
          std::max(available.top(), screen.y() + (screen.height() - outerSize.height()) / 2)};
}

OuterSizeFit::OuterSizeFit(QWidget& window, QSize outerSize)
    : QObject(&window), window_(window), outerSize_(outerSize) {
  Fit();
  window_.installEventFilter(this);
}

bool OuterSizeFit::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool placed = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
  if (watched == &window_ && placed && window_.isVisible() && FrameExtra(window_) != QSize(0, 0) &&
      window_.windowState() == Qt::WindowNoState) {
    // Removed before Fit, whose resize and move can raise the very events this filter waits for.
    window_.removeEventFilter(this);
    Fit();
  }
  return QObject::eventFilter(watched, event);
}

void OuterSizeFit::Fit() {
  window_.resize(outerSize_ - FrameExtra(window_));
  const QScreen& screen = *window_.screen();
  window_.move(CentredTopLeft(screen.geometry(), screen.availableGeometry(), outerSize_));
}

}  // namespace rlc
