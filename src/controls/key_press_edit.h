#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace rlc {

// A line edit that shows each typed character to a handler before taking it. The handler may
// change the character, or set it to 0 to drop it. Text that arrives otherwise (pasted, or from an
// input method) is not shown to the handler.
class KeyPressEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyPressEdit(QWidget* parent = nullptr);

 signals:
  // Connect directly: the field reads the character back as soon as the handlers return.
  void keyPress(char& key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rlc
