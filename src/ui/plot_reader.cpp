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

#include "controls/canvas_image.h"
#include "controls/paint_box.h"
#include "form/form_model.h"
#include "output/output_file.h"
#include "ui/error_report.h"

namespace rlc {
namespace {

// The name as the system takes it, byte for byte as rlc-plot takes its command line.
std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

PlotReader::PlotReader(PaintBox& pb, const FormModel& model)
    : QObject(&pb), pb_(pb), model_(model), menu_(new QMenu(&pb)), folder_(QDir::homePath()) {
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
  return QString::fromStdString(model_.TipAt(column));
}

void PlotReader::SavePlotPng(const QString& path) const {
  // Encoding the PNG fails only when memory runs out; that ends the save as an error.
  RunGuarded([&] { Save(path, model_.PngBytes()); });
}

void PlotReader::SaveValuesCsv(const QString& path) const {
  Save(path, model_.CsvBytes());
}

void PlotReader::Save(const QString& path, const std::string& bytes) const {
  OutputFile file(LocalPath(path));
  file.Write(bytes);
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
      for (QAction* action : menu_->actions()) action->setEnabled(model_.HasRun());
      menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void PlotReader::CopyPlot() const {
  QGuiApplication::clipboard()->setImage(CanvasImage(*model_.ShownCanvas()).copy());
}

QString PlotReader::AskForPath(const QString& title, const char* extension, const QString& filter) {
  const QString name = QString::fromStdString(model_.FileName(extension));
  QFileDialog dialog(pb_.window(), title, QDir(folder_).filePath(name), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  folder_ = QFileInfo(path).absolutePath();
  return path;
}

}  // namespace rlc
