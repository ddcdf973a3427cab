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

 signals:
  void clicked(rlc::UpDownButton button);

 private:
  QToolButton* AddArrow(Qt::ArrowType arrow, UpDownButton button);
  void Step(UpDownButton button);

  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

}  // namespace rlc
