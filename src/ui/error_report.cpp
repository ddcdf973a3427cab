#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <string>

#include "common/error_report_text.h"
#include "window_text/window_title.h"

namespace rlc {

void ShowErrorBox(const std::string& text) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const std::string title = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                  QString::fromStdString(text), QMessageBox::Ok);
  // The message quotes the user's field text, which must show as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // The window system may hand activation elsewhere when the box goes; the user continues where
  // they were.
  if (activeWindow) activeWindow->activateWindow();
  if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
}

void ShowErrorReport(std::string_view message) {
  ShowErrorBox(ErrorReportMessage(message));
}

}  // namespace rlc
