/*
 * Checks what the window's RUN, time span and scale commands do to the plot, the label, the legend
 * and the error box. The tests drive a real TMainForm through its controls and, where the drawing
 * matters, compare the shown plot with one that ExpectedPlot makes by calling RunSimulation
 * directly. As a canvas carries its pen into the next run, ExpectedPlot has to repeat the form's
 * runs in the same order. Where an error box may show, an ErrorBoxCatcher has to exist before the
 * command, because the box is modal and waits for an answer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <string>

#include "common/errors.h"
#include "controls/canvas_image.h"
#include "controls/paint_box.h"
#include "error_box_catcher.h"
#include "form_control.h"
#include "locale_scope.h"
#include "run/simulation_run.h"
#include "support/needs_locale.h"
#include "ui/main_form.h"

namespace rlc {
namespace {

using testing::ErrorBoxCatcher;

// These have to equal the values a new form starts with: tests that set no field compare the
// form's plot with a run of kStart.
constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};

const char* Name(Command command) {
  switch (command) {
    case Command::Run:
      return "RUN";
    case Command::TimeSpan:
      return "time span";
    case Command::Scale:
      return "scale";
  }
  return "";
}

// The plot as a sequence of runs draws it on one canvas, which keeps its pen from run to run.
class ExpectedPlot {
 public:
  // Returns false when the run ended with a fault, as a command would.
  bool Run(const CircuitParams& params) {
    // Only a math fault counts as an ended run; another exception leaves the method and fails the
    // test. What was drawn before the fault stays on the canvas, so Image() then gives the partial
    // plot.
    try {
      RunSimulation(canvas_, params);
    } catch (const EMathError&) {
      return false;
    }
    return true;
  }
  QImage Image() const { return CanvasImage(canvas_); }

 private:
  // Size and background have to match the form's plot, since whole images are compared.
  Canvas canvas_{600, 500, kWhite};
};

class CommandsTest : public ::testing::Test {
 protected:
  template <class T = QWidget>
  T* Control(const char* name) {
    return FindControl<T>(form_, name);
  }

  void SetFields(const std::map<std::string, QString>& texts) { SetFieldTexts(form_, texts); }
  void Give(Command command) { GiveCommand(form_, command); }

  QString Label() { return Control<QLabel>("lblImean")->text(); }
  QImage Plot() { return ShownPlot(form_); }
  // isHidden() tells each picture's own state even while the form itself has not been shown, when
  // isVisible() would be false for both.
  bool LegendShown() {
    return !Control("ImLegend")->isHidden() && Control("ImCircuit")->isHidden();
  }

  TMainForm form_;
};

// Four periods of 5 end at 20, beyond the time span of 10, so the label shows zero.
TEST_F(CommandsTest, RunWithTheStartValuesShowsNoPeakBeforeFourPeriods) {
  Give(Command::Run);
  EXPECT_EQ(Label(), "I = 0.00 A");
  EXPECT_TRUE(LegendShown());
  ExpectedPlot expected;
  expected.Run(kStart);
  EXPECT_EQ(Plot(), expected.Image());
}

// Moving the scroll bar is itself the command, so no Give follows. The span of 30 lies past the
// four periods, which end at 20. With a period of 5, omega is 1.257 and |Z| = sqrt(1 + 0.461^2) =
// 1.101, which gives the amplitude 2 / 1.101 = 1.82.
TEST_F(CommandsTest, TimeSpanOfThirtyShowsThePeakAfterFourPeriods) {
  Control<QScrollBar>("scrT")->setValue(30);
  EXPECT_EQ(Label(), "I = 1.82 A");
  ExpectedPlot expected;
  CircuitParams params = kStart;
  params.TimeSpan = 30;
  expected.Run(params);
  EXPECT_EQ(Plot(), expected.Image());
}

TEST_F(CommandsTest, RunPlotsTheMagnitudesAndThePositionCommandsTheValuesAsTyped) {
  SetFields({{"edtR", "-1"}});
  Give(Command::Run);
  ExpectedPlot expected;
  expected.Run(kStart);
  EXPECT_EQ(Plot(), expected.Image());
  // The command moves the scroll bar one step, from 10 to 11, and this time R goes in as -1.
  Give(Command::TimeSpan);
  CircuitParams asTyped = kStart;
  asTyped.R = -1;
  asTyped.TimeSpan = 11;
  expected.Run(asTyped);
  EXPECT_EQ(Plot(), expected.Image());
}

TEST_F(CommandsTest, RunTakesTheMagnitudeOfEveryFieldButU) {
  SetFields({{"edtU0", "-2"}, {"edtR", "-1"}, {"edtL", "-1"}, {"edtC", "-1"}, {"edtPeriod", "-5"}});
  Give(Command::Run);
  ExpectedPlot expected;
  CircuitParams params = kStart;
  // U0 alone keeps its sign; the other four fields come out as in kStart.
  params.U0 = -2;
  expected.Run(params);
  EXPECT_EQ(Plot(), expected.Image());
}

TEST_F(CommandsTest, ScaleRedrawsWithTheFieldsAsTheyAreAndKeepsTheLabel) {
  Give(Command::Run);
  SetFields({{"edtR", "2"}});
  Give(Command::Scale);
  EXPECT_EQ(Label(), "I = 0.00 A");
  ExpectedPlot expected;
  // The form's first RUN is repeated here to bring the pen to the same state before the scaled
  // plot, which has Imax one step up at 11.
  expected.Run(kStart);
  CircuitParams params = kStart;
  params.R = 2;
  params.Imax = 11;
  expected.Run(params);
  EXPECT_EQ(Plot(), expected.Image());
}

// The empty label shows that the scale command does not write it: with the time span at 10, a
// written one would read as zero amperes.
TEST_F(CommandsTest, ScaleBeforeAnyRunLeavesTheLabelEmpty) {
  Give(Command::Scale);
  EXPECT_EQ(Label(), "");
  EXPECT_TRUE(LegendShown());
}

// Commands that must stop without drawing, after a first RUN drew the start plot.
struct StopCase {
  // Becomes part of the test's name, so it has to stay unique after other signs have turned into
  // underscores.
  const char* what;
  // Control name to text; a field not listed keeps its start value.
  std::map<std::string, QString> fields;
  const char* report;  // nullptr: stops silently
};

class CommandStopsTest : public CommandsTest,
                         public ::testing::WithParamInterface<std::tuple<Command, StopCase>> {};

TEST_P(CommandStopsTest, NothingIsDrawnAndTheLabelStays) {
  const auto& [command, stop] = GetParam();
  // Gives the plot, label and legend that the stopped command must leave as they are.
  Give(Command::Run);
  const QImage before = Plot();
  const int positionBefore = Control<QScrollBar>("scrT")->value();
  SetFields(stop.fields);
  ErrorBoxCatcher catcher;
  Give(command);
  EXPECT_EQ(Plot(), before);
  EXPECT_EQ(Label(), "I = 0.00 A");
  EXPECT_TRUE(LegendShown());
  if (stop.report == nullptr) {
    EXPECT_TRUE(catcher.Boxes().empty());
  } else {
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].text, stop.report);
  }
  // The position command keeps its new position.
  if (command == Command::TimeSpan) {
    EXPECT_EQ(Control<QScrollBar>("scrT")->value(), positionBefore + 1);
  }
}

// The cases with two bad fields pin the reading order U0, R, L, C, period: the first bad one is
// reported. Letters in the period are reported even when L is zero, so the test for zero comes
// after all fields are read. 1e-400 is smaller than any double above zero and becomes 0, which
// stops silently like a typed 0, while 1e400 is reported as an overflow.
const StopCase kStops[] = {
    {"L zero", {{"edtL", "0"}}, nullptr},
    {"C zero", {{"edtC", "0"}}, nullptr},
    {"L negative zero", {{"edtL", "-0"}}, nullptr},
    {"L below the smallest double", {{"edtL", "1e-400"}}, nullptr},
    {"letters in the period", {{"edtPeriod", "abc"}}, "'abc' is not a valid floating point value."},
    {"letters in U and R",
     {{"edtU0", "abc"}, {"edtR", "xyz"}},
     "'abc' is not a valid floating point value."},
    {"letters in R and L",
     {{"edtR", "x1"}, {"edtL", "y1"}},
     "'x1' is not a valid floating point value."},
    {"letters in L and C",
     {{"edtL", "x1"}, {"edtC", "y1"}},
     "'x1' is not a valid floating point value."},
    {"letters in C and the period",
     {{"edtC", "x1"}, {"edtPeriod", "y1"}},
     "'x1' is not a valid floating point value."},
    {"letters in the period with L zero",
     {{"edtL", "0"}, {"edtPeriod", "x"}},
     "'x' is not a valid floating point value."},
    {"empty field", {{"edtC", ""}}, "'' is not a valid floating point value."},
    {"markup", {{"edtR", "<b>x</b>"}}, "'<b>x</b>' is not a valid floating point value."},
    {"beyond the double range", {{"edtR", "1e400"}}, "Floating point overflow."},
    {"beyond the double range before letters",
     {{"edtU0", "-1e400"}, {"edtR", "x"}},
     "Floating point overflow."},
};

// Three commands times fourteen cases, each pair a test of its own with a new form.
INSTANTIATE_TEST_SUITE_P(, CommandStopsTest,
                         ::testing::Combine(::testing::Values(Command::Run, Command::TimeSpan,
                                                              Command::Scale),
                                            ::testing::ValuesIn(kStops)),
                         [](const auto& info) {
                           std::string name = std::string(Name(std::get<0>(info.param))) + "_" +
                                              std::get<1>(info.param).what;
                           // GoogleTest allows only letters, digits and underscores here: the time
                           // span command with "L zero" becomes time_span_L_zero.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(CommandsTest, FaultInARunKeepsThePartialPlotAndTheOldLabel) {
  Give(Command::Run);
  SetFields({{"edtL", "0.0001"}, {"edtC", "0.0001"}});
  ErrorBoxCatcher catcher;
  Give(Command::Run);
  ASSERT_EQ(catcher.Boxes().size(), 1u);
  EXPECT_EQ(catcher.Boxes()[0].text, "Invalid floating point operation.");
  EXPECT_EQ(Label(), "I = 0.00 A");
  EXPECT_TRUE(LegendShown());
  ExpectedPlot expected;
  expected.Run(kStart);
  CircuitParams faulting = kStart;
  faulting.L = faulting.C = 0.0001;
  // The reference run has to fault as well, or the comparison below would not be with a partial
  // plot.
  ASSERT_FALSE(expected.Run(faulting));
  EXPECT_EQ(Plot(), expected.Image());
}

TEST_F(CommandsTest, ErrorBoxIsTheApplicationsCriticalBoxWithOneOkButton) {
  SetFields({{"edtPeriod", "abc"}});
  ErrorBoxCatcher catcher;
  Give(Command::Run);
  ASSERT_EQ(catcher.Boxes().size(), 1u);
  const testing::SeenBox& box = catcher.Boxes()[0];
  EXPECT_EQ(box.title, "ui_tests");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
  EXPECT_EQ(box.textFormat, Qt::PlainText);
  EXPECT_EQ(box.modality, Qt::ApplicationModal);
  // No run has gone before, so the label is still empty and the circuit picture still stands.
  EXPECT_EQ(Label(), "");
  EXPECT_FALSE(LegendShown());
}

TEST_F(CommandsTest, FocusReturnsToTheControlThatHadItAndTheWindowStaysUsable) {
  form_.show();
  QApplication::setActiveWindow(&form_);
  // Qt reports a focus widget only for an active window, so the checks below depend on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  SetFields({{"edtPeriod", "abc"}});
  auto* edtR = Control<QLineEdit>("edtR");
  edtR->setFocus(Qt::OtherFocusReason);
  {
    ErrorBoxCatcher catcher;
    Give(Command::Scale);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
  }
  // Lets the activation and focus changes that follow the closing of the box arrive before they
  // are checked.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &form_);
  EXPECT_EQ(QApplication::focusWidget(), edtR);
  // With the period valid again, a real click on the button must run and fill the label, which
  // shows that the window takes input.
  SetFields({{"edtPeriod", "5"}});
  QTest::mouseClick(Control("btnRun"), Qt::LeftButton);
  EXPECT_EQ(Label(), "I = 0.00 A");
}

enum class HeldArrow { UpDown, ScrollBar };

class HeldArrowTest : public CommandsTest, public ::testing::WithParamInterface<HeldArrow> {};

// The box blocks the window and swallows the release of the arrow; the arrow must not go on
// repeating its command behind the box, one more box at each step.
TEST_P(HeldArrowTest, ErrorBoxEndsThePressAndTheRepeat) {
  form_.show();
  QApplication::setActiveWindow(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  SetFields({{"edtPeriod", "abc"}});
  auto* scrT = Control<QScrollBar>("scrT");
  auto* udImax = Control<UpDown>("udImax");
  QWidget* arrow = GetParam() == HeldArrow::UpDown
                       ? static_cast<QWidget*>(udImax->findChildren<QToolButton*>().at(0))
                       : scrT;
  // For the scroll bar the point lies 4 pixels from the right end at half height, on its right
  // arrow; the other case presses the middle of the first tool button.
  const QPoint at = GetParam() == HeldArrow::UpDown ? arrow->rect().center()
                                                    : QPoint(scrT->width() - 4, scrT->height() / 2);
  ErrorBoxCatcher catcher;
  QTest::mousePress(arrow, Qt::LeftButton, {}, at);
  // The button stays down long enough for a repeat that was still running to add boxes, and the
  // wait after the release would catch late steps.
  QTest::qWait(1500);
  QTest::mouseRelease(arrow, Qt::LeftButton, {}, at);
  QTest::qWait(300);
  EXPECT_EQ(catcher.Boxes().size(), 1u);
  // Both controls start at 10, so the sum is 20 before the press and 21 after one step, whichever
  // arrow was held.
  EXPECT_EQ(udImax->Position() + scrT->value(), 21) << "one step in all";
}

INSTANTIATE_TEST_SUITE_P(, HeldArrowTest,
                         ::testing::Values(HeldArrow::UpDown, HeldArrow::ScrollBar),
                         [](const auto& info) {
                           return info.param == HeldArrow::UpDown ? "UpDown" : "ScrollBar";
                         });

TEST_F(CommandsTest, ChangedRegionalSettingsTakeEffectAtTheNextCommand) {
  RLC_SKIP_WITHOUT_LOCALE("de_DE.UTF-8");
  LocaleScope scope("C.UTF-8");
  // A changed locale reaches the form through this event, so each change of scope in this test is
  // followed by one.
  QEvent start(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&form_, &start);
  Give(Command::Run);
  ASSERT_EQ(Label(), "I = 0.00 A");
  {
    LocaleScope german("de_DE.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(Label(), "I = 0.00 A") << "texts already shown are not rewritten";
    auto* edtR = Control<QLineEdit>("edtR");
    edtR->clear();
    // The typed point has to turn into the comma of the German locale, or the following RUN would
    // refuse the text.
    QTest::keyClicks(edtR, "1.5");
    EXPECT_EQ(edtR->text(), "1,5");
    ErrorBoxCatcher catcher;
    Give(Command::Run);
    EXPECT_TRUE(catcher.Boxes().empty());
    EXPECT_EQ(Label(), "I = 0,00 A");
    ExpectedPlot expected;
    expected.Run(kStart);
    CircuitParams params = kStart;
    params.R = 1.5;
    expected.Run(params);
    EXPECT_EQ(Plot(), expected.Image());
  }
  // The inner scope has ended, so the point is the separator again, but the field still holds
  // "1,5". RUN now refuses that text, and the label keeps its German form because the stopped
  // command does not rewrite it.
  QEvent back(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &back);
  ErrorBoxCatcher catcher;
  Give(Command::Run);
  ASSERT_EQ(catcher.Boxes().size(), 1u);
  EXPECT_EQ(catcher.Boxes()[0].text, "'1,5' is not a valid floating point value.");
  EXPECT_EQ(Label(), "I = 0,00 A");
}

}  // namespace
}  // namespace rlc
