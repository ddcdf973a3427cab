/*
 * Keeps a position within a range and moves it by one through two arrow buttons. Properties and
 * arrows alike go through SetPosition, whose clamp holds the position between the bounds. Only
 * Step emits clicked, so changes made by the program stay silent.
 */
#include "controls/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace rlc {

namespace {

int ToInt16(int value) {
  return std::clamp(value, int{std::numeric_limits<std::int16_t>::min()},
                    int{std::numeric_limits<std::int16_t>::max()});
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  upArrow_ = AddArrow(Qt::UpArrow, UpDownButton::Up);
  downArrow_ = AddArrow(Qt::DownArrow, UpDownButton::Down);
  layout->addWidget(upArrow_);
  layout->addWidget(downArrow_);
}

void UpDown::SetMinimum(int minimum) {
  minimum_ = ToInt16(minimum);
  // std::clamp needs ordered bounds: a minimum of 150 over a maximum of 100 first lifts the
  // maximum to 150, then the position follows.
  maximum_ = std::max(maximum_, minimum_);
  SetPosition(position_);
}

void UpDown::SetMaximum(int maximum) {
  maximum_ = ToInt16(maximum);
  minimum_ = std::min(minimum_, maximum_);
  SetPosition(position_);
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
}

void UpDown::CancelPress() {
  // setDown emits no clicked, so no Step results.
  for (QToolButton* arrow : findChildren<QToolButton*>()) arrow->setDown(false);
}

QString UpDown::UpArrowName() const {
  return upArrow_->accessibleName();
}

void UpDown::SetUpArrowName(const QString& name) {
  upArrow_->setAccessibleName(name);
}

QString UpDown::DownArrowName() const {
  return downArrow_->accessibleName();
}

void UpDown::SetDownArrowName(const QString& name) {
  downArrow_->setAccessibleName(name);
}

QToolButton* UpDown::AddArrow(Qt::ArrowType arrow, UpDownButton button) {
  auto* arrowButton = new QToolButton(this);
  arrowButton->setArrowType(arrow);
  arrowButton->setFocusPolicy(Qt::NoFocus);
  // Qt emits clicked at each repeat, so a held arrow keeps calling Step.
  arrowButton->setAutoRepeat(true);
  arrowButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  connect(arrowButton, &QToolButton::clicked, this, [this, button] { Step(button); });
  return arrowButton;
}

void UpDown::Step(UpDownButton button) {
  const int before = position_;
  // With a maximum of 100, Up at 100 asks for 101, gets 100 back and emits nothing.
  SetPosition(button == UpDownButton::Up ? position_ + 1 : position_ - 1);
  if (position_ != before) emit clicked(button);
}

}  // namespace rlc
