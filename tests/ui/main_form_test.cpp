/*
 * Drives the main window as a user would and checks what its controls then hold or show: layout,
 * start values, fonts, event bindings, keys, pictures and both ways of ending the program. The
 * fixture builds the window anew for each test, so a test may change fields or break connections
 * without touching the next. Controls are reached by object name, and tests that send keys first
 * make the window active, because keyboard focus depends on it. Expected figures are written out
 * as literals, except where the screen, the decimal separator or the program's constants decide
 * them.
 */
#include "ui/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_figures.h"
#include "controls/paint_box.h"
#include "form_control.h"
#include "numbers/field_conversion.h"
#include "window_text/key_filter.h"
#include "window_text/separators.h"

namespace rlc {
namespace {

class MainFormTest : public testing::Test {
 protected:
  // The lookup matches type as well as name, so asking for an existing control with the wrong T
  // also fails and gives null. The failure is not fatal: the caller still receives the null
  // pointer, which is why the table loops assert on it before using it.
  template <class T = QWidget>
  T* Control(const char* name) {
    return FindControl<T>(form_, name);
  }

  // Needed before a test works with focus: QApplication::focusWidget() is null while no window of
  // the program is active. The helper returns void because ASSERT_TRUE can only be used in a void
  // function.
  void ShowActive() {
    form_.show();
    QApplication::setActiveWindow(&form_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  TMainForm form_;
};

// The rectangle is relative to the named parent, as QWidget::geometry() reports it. GroupBox2 at
// (8, 232) in a panel at (8, 8) therefore lies at (16, 240) in the window.
struct Placement {
  const char* name;
  const char* parent;
  QRect geometry;
};

// Parent and rectangle are checked together, since a right rectangle in the wrong parent would put
// the control elsewhere on the screen. ImLegend and ImCircuit share one rectangle on purpose of
// the table: they are shown in turn at the same place.
TEST_F(MainFormTest, EveryControlSitsInItsParentWhereTheFormSays) {
  const Placement placements[] = {
      {"MainPanel", "TMainForm", {8, 8, 785, 553}},
      {"pb", "MainPanel", {176, 16, 600, 500}},
      {"btnRun", "MainPanel", {16, 16, 121, 41}},
      {"GroupBox2", "MainPanel", {8, 232, 145, 233}},
      {"Label1", "GroupBox2", {8, 192, 35, 20}},
      {"edtPeriod", "GroupBox2", {72, 192, 65, 28}},
      {"Label4", "GroupBox2", {8, 16, 63, 20}},
      {"edtR", "GroupBox2", {80, 16, 57, 28}},
      {"Label5", "GroupBox2", {8, 48, 39, 20}},
      {"edtL", "GroupBox2", {80, 48, 57, 28}},
      {"Label6", "GroupBox2", {8, 88, 39, 20}},
      {"edtC", "GroupBox2", {80, 88, 57, 28}},
      {"Label7", "GroupBox2", {8, 128, 83, 20}},
      {"Label8", "GroupBox2", {8, 160, 41, 20}},
      {"edtU0", "GroupBox2", {72, 160, 65, 28}},
      {"scrT", "MainPanel", {176, 520, 601, 17}},
      {"btnQuit", "MainPanel", {16, 56, 121, 41}},
      {"udImax", "MainPanel", {152, 416, 25, 105}},
      {"ImLegend", "MainPanel", {8, 104, 161, 121}},
      {"lblImean", "MainPanel", {8, 472, 7, 24}},
      {"ImCircuit", "MainPanel", {8, 104, 161, 121}},
  };
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.name);
    QWidget* control = Control(placement.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), placement.parent);
    EXPECT_EQ(control->geometry(), placement.geometry);
  }
}

TEST_F(MainFormTest, StartsWithTheCircuitShownAndTheStoredValues) {
  // The window has not been shown here, so isVisible() would be false for both pictures.
  // isHidden() tells whether the picture itself was hidden, whatever the state of its parents.
  EXPECT_FALSE(Control("ImCircuit")->isHidden());
  EXPECT_TRUE(Control("ImLegend")->isHidden());
  EXPECT_EQ(Control<QLabel>("lblImean")->text(), "");
  EXPECT_EQ(Control<QPushButton>("btnRun")->text(), "RUN");
  EXPECT_EQ(Control<QPushButton>("btnQuit")->text(), "QUIT");
  EXPECT_EQ(Control<QGroupBox>("GroupBox2")->title(), "");
  const std::map<std::string, QString> fields = {
      {"edtR", "1"}, {"edtL", "1"}, {"edtC", "1"}, {"edtU0", "2"}, {"edtPeriod", "5"}};
  for (const auto& [name, text] : fields) EXPECT_EQ(Control<QLineEdit>(name.c_str())->text(), text);
  EXPECT_EQ(Control<QScrollBar>("scrT")->value(), 10);
  EXPECT_EQ(Control<UpDown>("udImax")->Position(), 10);
  EXPECT_EQ(form_.windowTitle(), "RLC CIRCUIT");
}

// The stored form and rlc-plot's defaults must not drift apart.
TEST_F(MainFormTest, StoredFormAgreesWithTheProgramsFigures) {
  // Takes a field's text through the conversion functions before comparing, so the text and the
  // constant meet as numbers. The separator is given as '.' because the stored texts do not depend
  // on the regional settings.
  const auto fieldValue = [this](const char* name) {
    return StoreFieldValue(StrToFloat(Control<QLineEdit>(name)->text().toStdString(), '.'));
  };
  EXPECT_EQ(fieldValue("edtU0"), kStartValues.U0);
  EXPECT_EQ(fieldValue("edtR"), kStartValues.R);
  EXPECT_EQ(fieldValue("edtL"), kStartValues.L);
  EXPECT_EQ(fieldValue("edtC"), kStartValues.C);
  EXPECT_EQ(fieldValue("edtPeriod"), kStartValues.Period);
  auto* scrT = Control<QScrollBar>("scrT");
  EXPECT_EQ(scrT->value(), kStartValues.TimeSpan);
  EXPECT_EQ(scrT->minimum(), kMinTimeSpan);
  EXPECT_EQ(scrT->maximum(), kMaxTimeSpan);
  auto* udImax = Control<UpDown>("udImax");
  EXPECT_EQ(udImax->Position(), kStartValues.Imax);
  EXPECT_EQ(udImax->Minimum(), kMinScale);
  EXPECT_EQ(udImax->Maximum(), kMaxScale);
  EXPECT_EQ(Control("pb")->size(), QSize(kPlotWidth, kPlotHeight));
}

TEST_F(MainFormTest, ShowsCentredAtItsOuterSize) {
  form_.show();
  // The offscreen platform draws no frame, so the outer size is the client size here.
  EXPECT_EQ(form_.frameGeometry().size(), QSize(808, 600));
  // The offscreen screen is 800 pixels wide: centred, the window would start left of it.
  const QRect screen = form_.screen()->geometry();
  // The expected corner is worked out from the whole screen, which is right only if no part of it
  // is reserved. With a width of 800, (800 - 808) / 2 is -4, and max() turns that into 0.
  ASSERT_EQ(form_.screen()->availableGeometry(), screen);
  EXPECT_EQ(form_.frameGeometry().topLeft(), QPoint(std::max(0, (screen.width() - 808) / 2),
                                                    std::max(0, (screen.height() - 600) / 2)));
}

struct FontCase {
  const char* name;
  int pixelSize;
  bool bold;
};

TEST_F(MainFormTest, FontsHaveTheirPixelHeights) {
  const FontCase cases[] = {
      {"TMainForm", 11, false}, {"MainPanel", 11, false}, {"GroupBox2", 16, true},
      {"Label1", 16, true},     {"edtPeriod", 16, true},  {"Label4", 16, true},
      {"edtU0", 16, true},      {"btnRun", 19, true},     {"btnQuit", 19, true},
      {"lblImean", 19, true},
  };
  for (const FontCase& fontCase : cases) {
    SCOPED_TRACE(fontCase.name);
    // findChild searches below the form and cannot return the form itself, so that row takes it
    // directly. The std::string makes the comparison go by content; two char pointers would be
    // compared by address.
    QWidget* control = fontCase.name == std::string("TMainForm") ? &form_ : Control(fontCase.name);
    ASSERT_NE(control, nullptr);
    const QFont font = control->font();
    // pixelSize() is -1 for a font set in points, so this also proves that the size was set in
    // pixels.
    EXPECT_EQ(font.pixelSize(), fontCase.pixelSize);
    EXPECT_EQ(font.bold(), fontCase.bold);
    // This is the family asked for, not the one the system found, so the check holds on machines
    // without that font. value(0) gives an empty string for an empty list, where indexing would be
    // out of bounds.
    EXPECT_EQ(font.families().value(0), "MS Sans Serif");
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
  }
}

struct Wire {
  const char* sender;
  const char* signal;
  const char* slot;
};

// The form binds events by signature text, which only fails at run time; disconnecting proves
// each binding was made.
TEST_F(MainFormTest, FormBindsEachEventToItsHandler) {
  // SIGNAL and SLOT turn the signatures into text that Qt matches letter for letter, including the
  // small p in edtLKeypress and the rlc:: in the up-down's argument. Renaming a handler means
  // changing its row too.
  const Wire wires[] = {
      {"edtR", SIGNAL(keyPress(char&)), SLOT(edtRKeyPress(char&))},
      {"edtL", SIGNAL(keyPress(char&)), SLOT(edtLKeypress(char&))},
      {"edtC", SIGNAL(keyPress(char&)), SLOT(edtCKeyPress(char&))},
      {"edtU0", SIGNAL(keyPress(char&)), SLOT(edtU0KeyPress(char&))},
      {"edtPeriod", SIGNAL(keyPress(char&)), SLOT(edtPeriodKeyPress(char&))},
      {"btnRun", SIGNAL(clicked()), SLOT(btnRunClick())},
      {"scrT", SIGNAL(valueChanged(int)), SLOT(scrTChange())},
      {"btnQuit", SIGNAL(clicked()), SLOT(btnQuitClick())},
      {"udImax", SIGNAL(clicked(rlc::UpDownButton)), SLOT(udImaxClick(rlc::UpDownButton))},
  };
  for (const Wire& wire : wires) {
    SCOPED_TRACE(wire.sender);
    // disconnect() returns false when there was no such connection to break.
    EXPECT_TRUE(QObject::disconnect(Control(wire.sender), wire.signal, &form_, wire.slot));
  }
}

TEST_F(MainFormTest, TabVisitsTheInputsInOrderAndSkipsTheUpDown) {
  ShowActive();
  // Starting on btnRun, eight presses must pass the seven other stops and come back to btnRun. The
  // last entry thus proves that the cycle closes without udImax.
  Control("btnRun")->setFocus(Qt::OtherFocusReason);
  std::vector<QString> visited;
  for (int i = 0; i < 8; ++i) {
    // The focus holder is asked for again at each step, because the key has to go to the control
    // that the previous Tab reached.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget()->objectName());
  }
  const std::vector<QString> expected = {"edtPeriod", "edtR", "edtL",    "edtC",
                                         "edtU0",     "scrT", "btnQuit", "btnRun"};
  EXPECT_EQ(visited, expected);
}

TEST_F(MainFormTest, ScrollBarStopsAtItsEndsAndFiresOnlyOnChange) {
  auto* scrT = Control<QScrollBar>("scrT");
  QSignalSpy changes(scrT, &QScrollBar::valueChanged);
  scrT->setValue(195);
  // Drops the signal caused by setValue(195). After that, the first page step would reach 205 and
  // is held at 201, which is one change; the two further steps leave the value alone and must not
  // fire.
  changes.clear();
  scrT->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(scrT->value(), 201);
  scrT->triggerAction(QAbstractSlider::SliderPageStepAdd);
  scrT->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(MainFormTest, ScrollBarHomeAndEndKeysReachTheEnds) {
  ShowActive();
  auto* scrT = Control<QScrollBar>("scrT");
  scrT->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(scrT, Qt::Key_End);
  EXPECT_EQ(scrT->value(), 201);
  QTest::keyClick(scrT, Qt::Key_Home);
  EXPECT_EQ(scrT->value(), 1);
}

// A case with equal from and to stands at an end of the range, where the key must change nothing
// and send no signal.
struct ScrollKeyCase {
  const char* name;
  Qt::Key key;
  int from;
  int to;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it the case
// would be printed as raw bytes, pointers included.
void PrintTo(const ScrollKeyCase& keyCase, std::ostream* out) {
  *out << keyCase.name;
}

// MainFormTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScrollBarKeyTest : public MainFormTest,
                         public ::testing::WithParamInterface<ScrollKeyCase> {};

// Along the time axis, as on the page: Right and Down towards 201, Left and Up towards 1, the
// page keys by ten; each change is a time span command, and the ends hold.
TEST_P(ScrollBarKeyTest, StepsAlongTheTimeAxis) {
  ShowActive();
  auto* scrT = Control<QScrollBar>("scrT");
  scrT->setValue(GetParam().from);
  scrT->setFocus(Qt::OtherFocusReason);
  // The spy starts after the value is set to from, so it counts only what the key causes.
  QSignalSpy changes(scrT, &QScrollBar::valueChanged);
  QTest::keyClick(scrT, GetParam().key);
  EXPECT_EQ(scrT->value(), GetParam().to);
  EXPECT_EQ(changes.count(), GetParam().from == GetParam().to ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(, ScrollBarKeyTest,
                         ::testing::Values(ScrollKeyCase{"Right", Qt::Key_Right, 10, 11},
                                           ScrollKeyCase{"Down", Qt::Key_Down, 10, 11},
                                           ScrollKeyCase{"Left", Qt::Key_Left, 10, 9},
                                           ScrollKeyCase{"Up", Qt::Key_Up, 10, 9},
                                           ScrollKeyCase{"PageDown", Qt::Key_PageDown, 10, 20},
                                           ScrollKeyCase{"PageUp", Qt::Key_PageUp, 20, 10},
                                           ScrollKeyCase{"RightBesideTheEnd", Qt::Key_Right, 200,
                                                         201},
                                           ScrollKeyCase{"RightAtTheEnd", Qt::Key_Right, 201, 201},
                                           ScrollKeyCase{"LeftBesideTheStart", Qt::Key_Left, 2, 1},
                                           ScrollKeyCase{"LeftAtTheStart", Qt::Key_Left, 1, 1},
                                           ScrollKeyCase{"DownAtTheEnd", Qt::Key_Down, 201, 201},
                                           ScrollKeyCase{"UpAtTheStart", Qt::Key_Up, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, TwentyPressesOfRightTakeTheSpanFromTenToThirty) {
  ShowActive();
  auto* scrT = Control<QScrollBar>("scrT");
  scrT->setFocus(Qt::OtherFocusReason);
  // Every press is a change of its own and so a command of its own: 10 + 20 = 30. The label must
  // end up with the figure of the last run, not of an earlier one.
  for (int press = 0; press < 20; ++press) QTest::keyClick(scrT, Qt::Key_Right);
  EXPECT_EQ(scrT->value(), 30);
  EXPECT_EQ(Control<QLabel>("lblImean")->text(), "I = 1.82 A") << "the span 30's run";
}

TEST_F(MainFormTest, DraggingTheThumbFiresAtEachNewPositionAndNotOnRelease) {
  auto* scrT = Control<QScrollBar>("scrT");
  QSignalSpy changes(scrT, &QScrollBar::valueChanged);
  // Holding the slider down makes the next calls a drag. With tracking on, positions 40 and 41
  // each change the value at once, giving two signals, and the release finds the value already at
  // 41. With tracking off, only the release would fire.
  scrT->setSliderDown(true);
  scrT->setSliderPosition(40);
  scrT->setSliderPosition(41);
  scrT->setSliderDown(false);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(scrT->value(), 41);
}

TEST_F(MainFormTest, ResizingMovesAndGrowsNothing) {
  // Qt holds back the resize events of a hidden window until it is shown, so the window must be up
  // for this test to mean anything.
  ShowActive();
  std::vector<QRect> before;
  const QList<QWidget*> controls = form_.findChildren<QWidget*>();
  for (QWidget* control : controls) before.push_back(control->geometry());
  for (const QSize size : {QSize(1200, 900), QSize(300, 200)}) {
    form_.resize(size);
    // Lets pending resize and layout events run before the rectangles are compared.
    QApplication::processEvents();
    for (qsizetype i = 0; i < controls.size(); ++i)
      EXPECT_EQ(controls[i]->geometry(), before[i]) << controls[i]->objectName().toStdString();
  }
}

struct PicturePixel {
  const char* picture;
  QPoint at;
  QColor colour;
};

TEST_F(MainFormTest, PicturesShowUnscaledFromTheirTopLeftCorner) {
  const PicturePixel pixels[] = {
      {"ImCircuit", {60, 26}, Qt::black},           // top wire
      {"ImCircuit", {40, 97}, Qt::black},           // bottom wire
      {"ImCircuit", {18, 40}, Qt::black},           // left wire
      {"ImCircuit", {138, 30}, Qt::black},          // right wire
      {"ImCircuit", {0, 0}, Qt::white},             // ground
      {"ImCircuit", {100, 60}, Qt::white},          // inside the loop
      {"ImLegend", {50, 26}, QColor(255, 0, 0)},    // current
      {"ImLegend", {50, 59}, QColor(0, 255, 128)},  // capacitor voltage
      {"ImLegend", {50, 93}, QColor(0, 128, 255)},  // generator voltage
      {"ImLegend", {5, 5}, Qt::white},
  };
  for (const PicturePixel& pixel : pixels) {
    SCOPED_TRACE(pixel.picture);
    auto* picture = Control<QLabel>(pixel.picture);
    ASSERT_NE(picture, nullptr);
    // The picture is one row taller than its label, 122 against 121. Shown unscaled from the top
    // left, it loses just its bottom row and every tested point keeps its own coordinates.
    EXPECT_EQ(picture->pixmap().size(), QSize(161, 122));
    const QImage shown = picture->grab().toImage();
    // The points are picture pixels, so the grabbed image must have one pixel for each unit of the
    // label's size. grab() also renders ImLegend while it is hidden.
    ASSERT_EQ(shown.size(), QSize(161, 121));
    EXPECT_EQ(shown.pixelColor(pixel.at), pixel.colour) << pixel.at.x() << "," << pixel.at.y();
  }
}

TEST_F(MainFormTest, TypingGoesThroughTheKeyFilterButPastingDoesNot) {
  const char decimal = ReadSeparators().Decimal;
  // The middle character is whatever the filter makes of '.' under the current separator, so the
  // typed text is right in other locales too. The pasted text must stay "1.5" in all of them.
  const QString typed = QString("1") + QChar::fromLatin1(FilterKey('.', decimal)) + "5";
  for (const char* name : {"edtR", "edtL", "edtC", "edtU0", "edtPeriod"}) {
    SCOPED_TRACE(name);
    auto* field = Control<QLineEdit>(name);
    field->clear();
    QTest::keyClicks(field, "1.5");
    EXPECT_EQ(field->text(), typed);
    field->clear();
    QApplication::clipboard()->setText("1.5");
    field->paste();
    EXPECT_EQ(field->text(), "1.5");
  }
}

TEST_F(MainFormTest, PaintBoxShowsThePanelFaceBeforeTheFirstDrawing) {
  ShowActive();
  const QImage shown = form_.grab().toImage();
  const QColor face = Control("MainPanel")->palette().color(QPalette::Window);
  // The box's corner in the window is the panel's offset plus its own, (184, 24). The three points
  // are the first pixel, one at the middle and the last pixel of the 600 by 500 box.
  for (const QPoint inBox : {QPoint(0, 0), QPoint(300, 250), QPoint(599, 499)})
    EXPECT_EQ(shown.pixelColor(QPoint(8 + 176, 8 + 16) + inBox), face);
}

enum class Ending { QuitButton, CloseButton };

class MainFormEndingTest : public MainFormTest, public testing::WithParamInterface<Ending> {};

TEST_P(MainFormEndingTest, EndsTheEventLoopWithStatusZero) {
  ShowActive();
  constexpr int kHung = 99;
  // Keeps a failing test from blocking the suite: if nothing ends the loop within five seconds, it
  // exits with 99 and the comparison with 0 fails. The form is the timer's context, so once the
  // form is destroyed the timer can no longer end a later test's loop.
  QTimer::singleShot(5000, &form_, [] { QCoreApplication::exit(kHung); });
  // Runs as soon as exec() handles events. Quitting before the loop has started would have no loop
  // to end.
  QTimer::singleShot(0, &form_, [this] {
    if (GetParam() == Ending::QuitButton)
      Control<QPushButton>("btnQuit")->click();
    else
      form_.close();
  });
  EXPECT_EQ(QApplication::exec(), 0);
}

INSTANTIATE_TEST_SUITE_P(QuitAndClose, MainFormEndingTest,
                         testing::Values(Ending::QuitButton, Ending::CloseButton),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, and each
                           // must be unique within the suite.
                           return info.param == Ending::QuitButton ? "quit_button" : "close_button";
                         });

}  // namespace
}  // namespace rlc
