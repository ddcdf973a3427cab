#pragma once

#include <QObject>
#include <QString>
#include <string>

class QAction;
class QMenu;

namespace rlc {

class FormModel;
class PaintBox;

// Reads the plot back for the user, without changing a pixel of it: the form's tip for the state
// under the mouse, and a context menu that copies the plot or saves the form's files, the plot as
// PNG and its states as CSV in rlc-plot's own formats.
class PlotReader : public QObject {
  Q_OBJECT

 public:
  // Becomes a child of pb, which shows model's plot.
  PlotReader(PaintBox& pb, const FormModel& model);

  // The tip for the mouse over this column of the plot; empty where there is none.
  QString TipAt(int column) const;

  // The menu's work once a path is chosen, only after a run; a failure shows in the error box.
  void SavePlotPng(const QString& path) const;
  void SaveValuesCsv(const QString& path) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CopyPlot() const;
  void Save(const QString& path, const std::string& bytes) const;
  // The file dialog, opened in the folder last chosen with a name that says what the run was;
  // empty when cancelled.
  QString AskForPath(const QString& title, const char* extension, const QString& filter);

  PaintBox& pb_;
  const FormModel& model_;
  QMenu* menu_;
  QString folder_;
};

}  // namespace rlc
