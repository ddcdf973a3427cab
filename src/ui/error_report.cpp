#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <string>

#include "common/error_report_text.h"
#include "window_text/window_title.h"

namespace rlc {

void ShowErrorReport(std::string_view message) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const std::string title = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                  QString::fromStdString(ErrorReportMessage(message)), QMessageBox::Ok);
  // The message quotes the user's field text, which must show as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // The window system may hand activation elsewhere when the box goes; the user continues where
  // they were.
  if (activeWindow) activeWindow->activateWindow();
  if (focused) focused->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace rlc
