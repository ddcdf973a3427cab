#pragma once

#include <QAccessibleWidget>
#include <QString>

class QLabel;

namespace rlc {

// The result label as assistive technology sees it: named by its accessible name ("Peak current")
// and reading the text it shows ("I = 1.82 A") through the text interface, which Qt gives no label.
// A label with a name of its own announces nothing when its text changes, so whoever sets the text
// reports the change with AnnounceLabelText.
class ResultLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ResultLabelAccessible(QLabel* label);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;

  // Read-only text: no caret, no selection, nothing to scroll.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QString Shown() const;
};

// Makes Qt use ResultLabelAccessible for every AutoSizeLabel. Installing it again changes nothing.
void InstallResultLabelAccessible();

// Tells assistive technology that the label's text went from before to its present text.
void AnnounceLabelText(QLabel& label, const QString& before);

}  // namespace rlc
