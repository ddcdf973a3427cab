#include "controls/key_press_edit.h"

#include <QKeyEvent>

namespace rlc {

namespace {

// A typed character the handlers can see: one printable character that fits in one byte.
bool IsOneByteCharacter(const QString& text) {
  return text.size() == 1 && text.front().unicode() <= 0xFF && text.front().isPrint();
}

}  // namespace

KeyPressEdit::KeyPressEdit(QWidget* parent) : QLineEdit(parent) {}

void KeyPressEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (!IsOneByteCharacter(text)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char typed = text.front().toLatin1();
  char key = typed;
  emit keyPress(key);
  if (key == typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key != 0) insert(QString(QChar::fromLatin1(key)));
  event->accept();
}

}  // namespace rlc
