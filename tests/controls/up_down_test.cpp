/*
 * Drives an UpDown by mouse clicks and by direct position changes, and checks the resulting
 * position together with the clicked signals. The fixture sets the range 1 to 100 and records the
 * arrow of each signal in fired_, which the table cases compare with an expected list. The
 * standalone tests build their own control and never show it.
 */
#include "controls/up_down.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

namespace rlc {
namespace {

// An empty fired list means the click had no room to move, as with Up at 100.
struct StepCase {
  int start;
  UpDownButton arrow;
  int position;
  std::vector<UpDownButton> fired;
};

class UpDownTest : public testing::TestWithParam<StepCase> {
 protected:
  UpDownTest() {
    upDown_.resize(25, 105);
    upDown_.SetMinimum(1);
    upDown_.SetMaximum(100);
    QObject::connect(&upDown_, &UpDown::clicked,
                     [this](UpDownButton arrow) { fired_.push_back(arrow); });
    upDown_.show();
  }

  // Hit-tests at mid-width, 10 pixels from the top or the bottom of the 25 by 105 control; null if
  // no child lies there.
  QWidget* Arrow(UpDownButton arrow) {
    return upDown_.childAt(12, arrow == UpDownButton::Up ? 10 : 95);
  }

  UpDown upDown_;
  std::vector<UpDownButton> fired_;
};

TEST_P(UpDownTest, ClickStepsByOneWithinTheRangeAndFiresOnlyOnChange) {
  // The recorder is already connected here, so a signal from SetPosition would also fail the
  // fired_ check.
  upDown_.SetPosition(GetParam().start);
  QWidget* arrow = Arrow(GetParam().arrow);
  ASSERT_NE(arrow, nullptr);
  QTest::mouseClick(arrow, Qt::LeftButton);
  EXPECT_EQ(upDown_.Position(), GetParam().position);
  EXPECT_EQ(fired_, GetParam().fired);
}

INSTANTIATE_TEST_SUITE_P(Steps, UpDownTest,
                         testing::Values(StepCase{10, UpDownButton::Up, 11, {UpDownButton::Up}},
                                         StepCase{10, UpDownButton::Down, 9, {UpDownButton::Down}},
                                         StepCase{99, UpDownButton::Up, 100, {UpDownButton::Up}},
                                         StepCase{100, UpDownButton::Up, 100, {}},
                                         StepCase{1, UpDownButton::Down, 1, {}}),
                         [](const auto& info) {
                           return "from" + std::to_string(info.param.start) +
                                  (info.param.arrow == UpDownButton::Up ? "_up" : "_down");
                         });

TEST(UpDown, SettingThePositionKeepsItInRangeAndFiresNothing) {
  UpDown upDown;
  upDown.SetMinimum(1);
  upDown.SetMaximum(100);
  int fired = 0;
  QObject::connect(&upDown, &UpDown::clicked, [&fired] { ++fired; });
  upDown.SetPosition(500);
  EXPECT_EQ(upDown.Position(), 100);
  upDown.SetPosition(-3);
  EXPECT_EQ(upDown.Position(), 1);
  EXPECT_EQ(fired, 0);
}

TEST(UpDown, NeitherItNorItsArrowsTakeTheFocus) {
  UpDown upDown;
  EXPECT_EQ(upDown.focusPolicy(), Qt::NoFocus);
  for (const QWidget* arrow : upDown.findChildren<QWidget*>())
    EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace rlc
