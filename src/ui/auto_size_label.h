#pragma once

#include <QLabel>

namespace rlc {

// A label that takes the size of its text whenever the text is set through SetCaption.
class AutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  explicit AutoSizeLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  void SetCaption(const QString& caption) {
    setText(caption);
    adjustSize();
  }
};

}  // namespace rlc
