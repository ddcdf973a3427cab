#include "ui/outer_size_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace rlc {

namespace {

QSize FrameExtra(const QWidget& window) {
  return window.frameGeometry().size() - window.size();
}

}  // namespace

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
    window_.removeEventFilter(this);
    Fit();
  }
  return QObject::eventFilter(watched, event);
}

void OuterSizeFit::Fit() {
  window_.resize(outerSize_ - FrameExtra(window_));
  const QRect screen = window_.screen()->geometry();
  window_.move(screen.x() + (screen.width() - outerSize_.width()) / 2,
               screen.y() + (screen.height() - outerSize_.height()) / 2);
}

}  // namespace rlc
