#pragma once

#include <QLabel>

#include "controls/result_label_accessible.h"

namespace rlc {

// A label that takes the size of its text whenever the text is set through SetCaption, and tells
// assistive technology of the new text.
class AutoSizeLabel : public QLabel {
  Q_OBJECT

 public:
  explicit AutoSizeLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  void SetCaption(const QString& caption) {
    const QString before = text();
    setText(caption);
    adjustSize();
    AnnounceLabelText(*this, before);
  }
};

}  // namespace rlc
