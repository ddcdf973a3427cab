/*
 * An event filter sees the bar's events first and turns Left and Right presses into single steps;
 * everything else goes on to the bar.
 */
#include "controls/scroll_bar_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace rlc {
namespace {

class ArrowKeysAlongTheBar final : public QObject {
 public:
  explicit ArrowKeysAlongTheBar(QScrollBar& bar) : QObject(&bar), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Right || key == Qt::Key_Left) {
        // triggerAction changes the value directly, so the bar's inverted controls have no say.
        bar_.triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                : QAbstractSlider::SliderSingleStepSub);
        // Consumed, or the bar would also step by its own rule.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QScrollBar& bar_;
};

}  // namespace

void StepArrowKeysAlongTheBar(QScrollBar& bar) {
  bar.installEventFilter(new ArrowKeysAlongTheBar(bar));
}

}  // namespace rlc
