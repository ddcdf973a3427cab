#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <vector>

namespace rlc::testing {

// What an error box showed before it was closed.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat textFormat = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  QRect frame;      // where the box stood, frame included
  QRect available;  // the part of its screen windows may use
};

// While it lives, answers every modal message box with OK as soon as it shows, and remembers what
// each one showed. The boxes themselves are the program's real ones.
class ErrorBoxCatcher {
 public:
  ErrorBoxCatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { CloseOpenBox(); });
    timer_.start();
  }

  const std::vector<SeenBox>& Boxes() const { return boxes_; }

 private:
  void CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                      box->textFormat(), box->windowModality(), box->frameGeometry(),
                      box->screen()->availableGeometry()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
      ok->click();
    else
      box->reject();
  }

  QTimer timer_;
  std::vector<SeenBox> boxes_;
};

}  // namespace rlc::testing
