#pragma once

#include <QObject>
#include <QString>

#include "run/state_record.h"
#include "window_text/separators.h"

class QAction;
class QMenu;

namespace rlc {

class PaintBox;

// Reads the plot back for the user, without changing a pixel of it: a tip with the state under
// the mouse, and a context menu that copies the plot or saves it as PNG and its states as CSV,
// in rlc-plot's own formats. It records the states of every run for that.
class PlotReader : public QObject {
  Q_OBJECT

 public:
  // Becomes a child of pb. separators is the window's, read anew on a change of the locale.
  PlotReader(PaintBox& pb, const Separators& separators);

  // To hear every run drawn on pb.
  StateRecord& Recorder() { return record_; }
  const StateRecord& Record() const { return record_; }

  // The tip for the mouse over this column of the plot; empty where there is none.
  QString TipAt(int column) const;

  // The menu's work once a path is chosen, only after a run; a failure shows in the error box.
  void SavePlotPng(const QString& path) const;
  void SaveValuesCsv(const QString& path) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CopyPlot() const;
  // The file dialog, opened in the folder last chosen with a name that says what the run was;
  // empty when cancelled.
  QString AskForPath(const QString& title, const char* extension, const QString& filter);

  PaintBox& pb_;
  const Separators& separators_;
  StateRecord record_;
  QMenu* menu_;
  QString folder_;
};

}  // namespace rlc
