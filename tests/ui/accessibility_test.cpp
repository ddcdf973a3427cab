/*
 * Reads the main window as a screen reader would, through Qt's accessible interfaces, and checks
 * names, descriptions, label relations and actions. Each test has its own form, drives it by its
 * controls and then asks the interface what it now says. The plot's description gets the closest
 * look: it must tell what is drawn at the moment, which after a failed command can be the earlier
 * plot. The arrows are pressed through their accessible actions instead of the mouse.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <map>
#include <string>

#include "error_box_catcher.h"
#include "form_control.h"
#include "ui/main_form.h"

namespace rlc {
namespace {

using testing::ErrorBoxCatcher;

class AccessibilityTest : public ::testing::Test {
 protected:
  template <class T = QWidget>
  T* Control(const char* name) {
    return FindControl<T>(form_, name);
  }

  static QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    // A non-fatal failure, since GoogleTest's fatal assertions cannot be used in a function that
    // returns a value.
    if (accessible == nullptr) ADD_FAILURE() << "no accessible interface";
    return accessible;
  }
  QAccessibleInterface* Accessible(const char* name) { return Accessible(Control(name)); }

  QString PlotDescription() { return Accessible("pb")->text(QAccessible::Description); }

  // Relies on the order in which findChildren gives the two buttons: 0 is "Scale up" and 1 is
  // "Scale down", which the first test confirms by their names.
  QAccessibleInterface* Arrow(int index) {
    return Accessible(Control("udImax")->findChildren<QToolButton*>().at(index));
  }

  TMainForm form_;
};

struct Named {
  const char* control;
  const char* name;
  const char* description;
};

TEST_F(AccessibilityTest, EveryControlAndPictureIsNamedAndEveryFieldDescribed) {
  const Named controls[] = {
      {"edtPeriod", "T [s]", "Generator period in seconds"},
      {"edtR", "R [ohm]", "Resistance in ohms"},
      {"edtL", "L [H]", "Inductance in henries"},
      {"edtC", "C [F]", "Capacitance in farads"},
      {"edtU0", "U [V]", "Generator amplitude in volts"},
      {"scrT", "Time span", "Length of the plotted time in seconds, 1 to 201"},
      {"udImax", "Scale", ""},
      {"ImCircuit", "Circuit diagram: generator, capacitor C, coil L and resistor R in series", ""},
      {"ImLegend", "Legend: I in amperes red, Uc in volts green, U in volts blue", ""},
      {"pb", "Plot of I, Uc and U over time", "Nothing plotted yet"},
      {"lblImean", "Peak current", ""},
  };
  for (const Named& control : controls) {
    SCOPED_TRACE(control.control);
    QAccessibleInterface* accessible = Accessible(control.control);
    // Fatal, because the next lines go through the pointer.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), control.name);
    EXPECT_EQ(accessible->text(QAccessible::Description), control.description);
  }
  EXPECT_EQ(Arrow(0)->text(QAccessible::Name), "Scale up");
  EXPECT_EQ(Arrow(1)->text(QAccessible::Name), "Scale down");
}

TEST_F(AccessibilityTest, EachFieldIsLabelledByTheLabelBesideIt) {
  const std::map<std::string, const char*> labels = {{"edtPeriod", "Label1"},
                                                     {"edtR", "Label4"},
                                                     {"edtL", "Label5"},
                                                     {"edtC", "Label6"},
                                                     {"edtU0", "Label8"}};
  for (const auto& [field, label] : labels) {
    SCOPED_TRACE(field);
    const auto relations = Accessible(field.c_str())->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    // Compares the widget itself and not its text, so a different label with the same caption
    // would not pass.
    EXPECT_EQ(relations[0].first->object(), Control(label));
  }
}

// Its text events reach the accessibility bus only; accessibility_on_x.py listens for them.
TEST_F(AccessibilityTest, TheLabelsTextIsReadUnderItsOwnName) {
  // Fetched once, before anything is plotted, and used again after the command: the same interface
  // must follow the label from no characters to the new text.
  QAccessibleTextInterface* text = Accessible("lblImean")->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 0);
  Control<QScrollBar>("scrT")->setValue(30);
  EXPECT_EQ(Accessible("lblImean")->text(QAccessible::Name), "Peak current");
  EXPECT_EQ(text->text(0, text->characterCount()), "I = 1.82 A");
}

TEST_F(AccessibilityTest, ThePlotIsDescribedAsEachCommandDrewIt) {
  Control<QPushButton>("btnRun")->click();
  EXPECT_EQ(PlotDescription(), "Time span 10 s, scale 10, I = 0.00 A");
  // Four periods of 5 s make 20 s. The first plot of 10 s ends before that and has a peak of 0.00,
  // while 30 s goes past it and shows 1.82.
  Control<QScrollBar>("scrT")->setValue(30);
  EXPECT_EQ(PlotDescription(), "Time span 30 s, scale 10, I = 1.82 A");
  // The scale command leaves the label alone; the description tells the peak of what it drew.
  Control<QLineEdit>("edtPeriod")->setText("-5");
  // The scale command uses the period as typed, -5, where RUN would take its magnitude. The peak
  // of this plot is therefore 1.93, while the label still tells 1.82 from the command before.
  Arrow(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Control<QLabel>("lblImean")->text(), "I = 1.82 A");
  EXPECT_EQ(PlotDescription(), "Time span 30 s, scale 11, I = 1.93 A");
}

// What the description says when a RUN after a span-30 plot stops early.
struct StopCase {
  const char* what;
  std::map<std::string, QString> fields;
  const char* description;
};

class PlotDescriptionStopsTest : public AccessibilityTest,
                                 public ::testing::WithParamInterface<StopCase> {};

TEST_P(PlotDescriptionStopsTest, TellsWhatStaysDrawn) {
  // Leaves a finished plot with a peak of 1.82 A, so a description that was kept can be told from
  // one that was rewritten.
  Control<QScrollBar>("scrT")->setValue(30);
  for (const auto& [name, text] : GetParam().fields)
    Control<QLineEdit>(name.c_str())->setText(text);
  // Has to exist before the click, as nobody is there to close an error box that the command
  // opens.
  ErrorBoxCatcher catcher;
  Control<QPushButton>("btnRun")->click();
  EXPECT_EQ(PlotDescription(), GetParam().description);
}

// The rows differ in how far RUN gets. Letters and a zero L stop it before it draws, so the
// description of the old plot stays true and must stay. A fault in the middle of the run has
// already replaced the picture, so the peak gives way to the words about the error.
INSTANTIATE_TEST_SUITE_P(
    Stops, PlotDescriptionStopsTest,
    ::testing::Values(
        StopCase{"letters", {{"edtPeriod", "abc"}}, "Time span 30 s, scale 10, I = 1.82 A"},
        StopCase{"L_zero", {{"edtL", "0"}}, "Time span 30 s, scale 10, I = 1.82 A"},
        StopCase{"fault",
                 {{"edtL", "1e-4"}, {"edtC", "1e-4"}},
                 "Time span 30 s, scale 10, stopped by an error"},
        // The initial slope overflows before the axes are drawn.
        StopCase{
            "fault_before_drawing", {{"edtL", "1e-310"}}, "Time span 30 s, scale 10, I = 1.82 A"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AccessibilityTest, ArrowsPressedThroughTheirActionsStepTheScaleAndLeaveTheFocus) {
  form_.show();
  // QApplication tells a focus widget only while one of its windows is active, so the form is
  // shown and activated before the focus is set.
  QApplication::setActiveWindow(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  Control("edtR")->setFocus(Qt::OtherFocusReason);
  const QString press = QAccessibleActionInterface::pressAction();
  // Both arrows must offer the press action before it is used, so a missing action is reported as
  // such.
  for (int arrow : {0, 1})
    ASSERT_TRUE(Arrow(arrow)->actionInterface()->actionNames().contains(press));
  Arrow(0)->actionInterface()->doAction(press);
  EXPECT_EQ(Control<UpDown>("udImax")->Position(), 11);
  EXPECT_EQ(PlotDescription(), "Time span 10 s, scale 11, I = 0.00 A");
  Arrow(1)->actionInterface()->doAction(press);
  // Two steps down from 11 give 9, one below the start, so the down arrow is seen to work by
  // itself and not just to undo the step up.
  Arrow(1)->actionInterface()->doAction(press);
  EXPECT_EQ(Control<UpDown>("udImax")->Position(), 9);
  EXPECT_EQ(QApplication::focusWidget(), Control("edtR"));
}

}  // namespace
}  // namespace rlc
