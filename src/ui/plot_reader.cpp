/*
 * Answers mouse events on a paint box from a record of run states that others fill through
 * Recorder(). The event filter turns a mouse move into a tip and a context-menu request into a
 * menu, whose actions copy the shown canvas or write it or the states to a file. Each save action
 * asks for a path first and does nothing when that comes back empty; a failed write ends in the
 * error box.
 */
#include "ui/plot_reader.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <limits>
#include <optional>
#include <string>

#include "commands/form_command.h"
#include "controls/canvas_image.h"
#include "controls/paint_box.h"
#include "output/output_file.h"
#include "output/png_file.h"
#include "output/trace_csv.h"
#include "ui/error_report.h"
#include "window_text/plot_file_name.h"

namespace rlc {
namespace {

// The name as the system takes it, byte for byte as rlc-plot takes its command line.
std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

// The reader and its menu are both children of pb, so Qt deletes them with it. The separators are
// held by reference, so a change the window makes to them shows in the next tip.
PlotReader::PlotReader(PaintBox& pb, const Separators& separators)
    : QObject(&pb),
      pb_(pb),
      separators_(separators),
      menu_(new QMenu(&pb)),
      folder_(QDir::homePath()) {
  menu_->addAction("Copy plot", this, [this] { CopyPlot(); });
  menu_->addAction(QString::fromUtf8("Save plot as PNG\u2026"), this, [this] {
    const QString path = AskForPath("Save plot as PNG", "png", "PNG images (*.png)");
    if (!path.isEmpty()) SavePlotPng(path);
  });
  menu_->addAction(QString::fromUtf8("Save values as CSV\u2026"), this, [this] {
    const QString path = AskForPath("Save values as CSV", "csv", "CSV files (*.csv)");
    if (!path.isEmpty()) SaveValuesCsv(path);
  });
  // Move events come without a button held only when asked for; they feed the tip alone.
  pb.setMouseTracking(true);
  pb.installEventFilter(this);
}

QString PlotReader::TipAt(int column) const {
  return QString::fromStdString(PlotTipAt(record_, column, pb_.width(), separators_.Decimal));
}

void PlotReader::SavePlotPng(const QString& path) const {
  const std::string local = LocalPath(path);
  OutputFile file(local);
  const std::optional<std::string> failure = WritePngFile(*pb_.ShownCanvas(), file, local);
  if (failure) ShowErrorReport(*failure);
}

void PlotReader::SaveValuesCsv(const QString& path) const {
  OutputFile file(LocalPath(path));
  file.Write(TraceCsvText(record_.States()));
  if (!file.Commit()) ShowErrorReport(file.ErrorMessage());
}

bool PlotReader::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      const QPoint at = move->position().toPoint();
      const QString tip = TipAt(at.x());
      if (tip.isEmpty()) {
        QToolTip::hideText();
        break;
      }
      // A tip placed for one point moves as soon as the mouse leaves it, and stays while the
      // mouse rests.
      QToolTip::showText(move->globalPosition().toPoint(), tip, &pb_, QRect(at, QSize(1, 1)),
                         std::numeric_limits<int>::max());
      break;
    }
    case QEvent::Leave:
      QToolTip::hideText();
      break;
    case QEvent::ContextMenu:
      // Set anew at each opening: before the first run the menu still appears, but with its
      // entries disabled, which keeps the copy and save actions from starting without a plot.
      for (QAction* action : menu_->actions()) action->setEnabled(record_.HasRun());
      menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      // The request ends here; moves and leaves fall through and still reach pb.
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void PlotReader::CopyPlot() const {
  // copy() detaches the image from the canvas's pixels, so later drawing cannot alter what the
  // clipboard holds.
  QGuiApplication::clipboard()->setImage(CanvasImage(*pb_.ShownCanvas()).copy());
}

QString PlotReader::AskForPath(const QString& title, const char* extension, const QString& filter) {
  const QString name = QString::fromStdString(PlotFileName(record_.Params(), extension));
  QFileDialog dialog(pb_.window(), title, QDir(folder_).filePath(name), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one: "run" becomes "run.png" when saving the plot.
  dialog.setDefaultSuffix(extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  // Reached only after an accepted choice, so cancelling keeps the earlier folder. Both save
  // actions share it, starting from the home directory.
  folder_ = QFileInfo(path).absolutePath();
  return path;
}

}  // namespace rlc
