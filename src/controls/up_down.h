#pragma once

#include <QWidget>

class QToolButton;

namespace rlc {

enum class UpDownButton { Up, Down };

// A vertical pair of arrows that steps a position by one within its range, repeating while an
// arrow is held. It never wraps and never takes the focus. clicked fires only for a step of the
// user's that changed the position.
class UpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ Minimum WRITE SetMinimum)
  Q_PROPERTY(int maximum READ Maximum WRITE SetMaximum)
  Q_PROPERTY(int position READ Position WRITE SetPosition)
  // What assistive technology calls the arrows; the form names them, as it names every control.
  Q_PROPERTY(QString upArrowName READ UpArrowName WRITE SetUpArrowName)
  Q_PROPERTY(QString downArrowName READ DownArrowName WRITE SetDownArrowName)

 public:
  explicit UpDown(QWidget* parent = nullptr);

  int Minimum() const { return minimum_; }
  void SetMinimum(int minimum);
  int Maximum() const { return maximum_; }
  void SetMaximum(int maximum);
  // Kept within the range; held as a 16-bit signed value.
  int Position() const { return position_; }
  void SetPosition(int position);
  // Ends a press on an arrow without a further step, so a held arrow stops repeating.
  void CancelPress();
  QString UpArrowName() const;
  void SetUpArrowName(const QString& name);
  QString DownArrowName() const;
  void SetDownArrowName(const QString& name);

 signals:
  void clicked(rlc::UpDownButton button);

 private:
  QToolButton* AddArrow(Qt::ArrowType arrow, UpDownButton button);
  void Step(UpDownButton button);

  QToolButton* upArrow_ = nullptr;
  QToolButton* downArrow_ = nullptr;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

}  // namespace rlc
