/*
 * Gives Qt's accessibility layer a text interface for the result label and reports changes of its
 * text. The installed factory creates the interface by class name, and the text methods read the
 * label afresh at each call, so no copy can go stale.
 */
#include "controls/result_label_accessible.h"

#include <QLabel>

namespace rlc {

namespace {

// Null leaves other classes to Qt's remaining factories.
QAccessibleInterface* ResultLabelFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("rlc::AutoSizeLabel")) return nullptr;
  return new ResultLabelAccessible(static_cast<QLabel*>(object));
}

}  // namespace

ResultLabelAccessible::ResultLabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

void* ResultLabelAccessible::interface_cast(QAccessible::InterfaceType type) {
  // Cast to the text base before the type is lost in void*, as that base's address can differ from
  // this.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString ResultLabelAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Shown();
  return QAccessibleWidget::text(kind);
}

void ResultLabelAccessible::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

// endOffset is exclusive: 4 to 8 of "I = 1.82 A" gives "1.82".
QString ResultLabelAccessible::text(int startOffset, int endOffset) const {
  return Shown().mid(startOffset, endOffset - startOffset);
}

int ResultLabelAccessible::characterCount() const {
  return static_cast<int>(Shown().size());
}

QString ResultLabelAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

QString ResultLabelAccessible::Shown() const {
  return static_cast<const QLabel*>(widget())->text();
}

void InstallResultLabelAccessible() {
  QAccessible::installFactory(ResultLabelFactory);
}

// Call it after the label is changed, since the new text is read from the label.
void AnnounceLabelText(QLabel& label, const QString& before) {
  QAccessibleTextUpdateEvent event(&label, 0, before, label.text());
  QAccessible::updateAccessibility(&event);
}

}  // namespace rlc
