/*
 * Checks what can be read or taken from a finished plot: the tip for a column, the context menu,
 * the clipboard copy and the saved PNG and CSV files. A test fills the fields, gives one of the
 * commands that run the circuit, then asks the window's PlotReader or works through its menu.
 * Until a run has been drawn there is no tip and the menu items are disabled, so the order of
 * fields, command and question matters. Saved files are compared byte for byte with those rlc-plot
 * writes for the same inputs.
 */
#include "ui/plot_reader.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/rlc_plot_runner.h"
#include "controls/paint_box.h"
#include "error_box_catcher.h"
#include "form_control.h"
#include "locale_scope.h"
#include "support/needs_locale.h"
#include "ui/main_form.h"

namespace rlc {
namespace {

using plot_runner::ReadFile;
namespace fs = std::filesystem;
using testing::ErrorBoxCatcher;

// The window and, beside it, rlc-plot run as a user runs it, in a folder of the test's own.
class PlotReaderTest : public plot_runner::RlcPlot {
 protected:
  template <class T = QWidget>
  T* Control(const char* name) {
    return FindControl<T>(form_, name);
  }

  void SetFields(const std::map<std::string, QString>& texts) { SetFieldTexts(form_, texts); }
  void Give(Command command) { GiveCommand(form_, command); }

  // Finds the reader by type alone, at any depth below the form, so it needs no object name.
  PlotReader& Reader() { return *form_.findChild<PlotReader*>(); }
  QImage Plot() { return ShownPlot(form_); }

  // The plot's context menu, as a right click opens it.
  QMenu* OpenMenu() {
    QWidget* pb = Control("pb");
    // The event carries the same point twice, in the box's own coordinates and in the screen's.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100),
                            pb->mapToGlobal(QPoint(100, 100)));
    // sendEvent returns once the event has been handled, so the menu can be looked up right after
    // it. It is found only as a child of pb.
    QCoreApplication::sendEvent(pb, &click);
    return pb->findChild<QMenu*>();
  }

  TMainForm form_;
};

TEST_F(PlotReaderTest, MenuHasThreeItemsDisabledBeforeTheFirstRun) {
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text(), "Copy plot");
  // The text ends in a single ellipsis character, not three dots.
  EXPECT_EQ(menu->actions()[1]->text(), QString::fromUtf8("Save plot as PNG\u2026"));
  EXPECT_EQ(menu->actions()[2]->text(), QString::fromUtf8("Save values as CSV\u2026"));
  for (QAction* action : menu->actions())
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  menu->hide();
  Give(Command::Run);
  menu = OpenMenu();
  for (QAction* action : menu->actions())
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  menu->hide();
}

TEST_F(PlotReaderTest, NoTipBeforeTheFirstRun) {
  EXPECT_EQ(Reader().TipAt(0), "");
  EXPECT_EQ(Reader().TipAt(300), "");
}

// A command that stops before its run leaves the plot, and so the tip, as they were.
TEST_F(PlotReaderTest, CommandThatDrawsNothingKeepsTheTip) {
  Give(Command::Run);
  // An inductance of 0 is the input that stops the second RUN before it draws. The tip must still
  // be that of the first run.
  SetFields({{"edtL", "0"}});
  Give(Command::Run);
  EXPECT_EQ(Reader().TipAt(0), "t = 0 s   I = 0 A   Uc = 2 V   U = 2.449e-16 V");
}

// The column is a pixel of the 600 wide plot, so its time is column * span / 600.
struct TipCase {
  std::string name;
  std::map<std::string, QString> fields;
  Command command;
  int column;
  const char* tip;  // under the point; empty: none
};

class TipTest : public PlotReaderTest, public ::testing::WithParamInterface<TipCase> {};

// Each column shows the state nearest its time; span 10 puts one state in 20 at a column.
// The texts are rlc-plot's CSV values written with printf's "%.4g".
TEST_P(TipTest, ShowsTheStateNearestTheColumnsTime) {
  SetFields(GetParam().fields);
  // Stands before the command because the faulting cases raise an error box while the command is
  // running.
  ErrorBoxCatcher faultBox;
  Give(GetParam().command);
  EXPECT_EQ(Reader().TipAt(GetParam().column), GetParam().tip);
}

// The negative R makes these values fault, so they go with Command::Scale, which uses the fields
// as typed. RUN would take the magnitude of R.
const std::map<std::string, QString> kFaulting = {
    {"edtR", "-1"}, {"edtL", "0.01"}, {"edtC", "0.01"}};

// At span 10 a column is 10 / 600 s: column 1 is 0.01667 s, column 300 is 5 s and column 599 is
// 9.983 s. With 20 states to a column, column 1 shows state 20 and column 300 state 6000. In the
// faulting run the last state lies at 0.795 s, so column 47 at 0.7833 s still has a tip, while
// column 48 at 0.8 s is past the end and has none.
INSTANTIATE_TEST_SUITE_P(
    , TipTest,
    ::testing::Values(
        TipCase{
            "start_state", {}, Command::Run, 0, "t = 0 s   I = 0 A   Uc = 2 V   U = 2.449e-16 V"},
        TipCase{"state_20",
                {},
                Command::Run,
                1,
                "t = 0.01667 s   I = -0.0334 A   Uc = 2 V   U = -0.04188 V"},
        TipCase{"state_6000",
                {},
                Command::Run,
                300,
                "t = 5 s   I = 0.8105 A   Uc = 1.328 V   U = -9.407e-13 V"},
        TipCase{"last_column",
                {},
                Command::Run,
                599,
                "t = 9.983 s   I = 0.7966 A   Uc = 1.294 V   U = 0.04188 V"},
        // The fault comes after 955 states, the last at 0.795 s, in column 47.7.
        TipCase{"after_a_fault", kFaulting, Command::Scale, 47,
                "t = 0.7833 s   I = 2.224e+17 A   Uc = 1.525e+17 V   U = -1.666 V"},
        TipCase{"beyond_the_fault", kFaulting, Command::Scale, 48, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlotReaderTest, TipTakesTheSeparatorOfTheRegionalSettings) {
  RLC_SKIP_WITHOUT_LOCALE("de_DE.UTF-8");
  SetFields(kFaulting);
  {
    ErrorBoxCatcher faultBox;
    Give(Command::Scale);
  }
  // The settings change after the run and no further command is given, so the comma can only
  // appear if the tip's text is made when it is asked for. The window reads the new settings on
  // the LocaleChange event, not when the variable is set.
  LocaleScope german("de_DE.UTF-8");
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  EXPECT_EQ(Reader().TipAt(0), "t = 0 s   I = 0 A   Uc = 2 V   U = 2,449e-16 V");
  EXPECT_EQ(Reader().TipAt(47), "t = 0,7833 s   I = 2,224e+17 A   Uc = 1,525e+17 V   U = -1,666 V");
}

TEST_F(PlotReaderTest, TipFollowsTheMouseAndLeavesThePlotAlone) {
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  Give(Command::Run);
  QWidget* pb = Control("pb");
  const QImage before = Plot();
  QTest::mouseMove(pb, QPoint(300, 100));
  // The tip may appear a moment after the mouse move, so the test waits for it before reading its
  // text.
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), "t = 5 s   I = 0.8105 A   Uc = 1.328 V   U = -9.407e-13 V");
  // Column 1 at another height: the text must follow the column alone and match the tip of state
  // 20.
  QTest::mouseMove(pb, QPoint(1, 200));
  EXPECT_EQ(QToolTip::text(), "t = 0.01667 s   I = -0.0334 A   Uc = 2 V   U = -0.04188 V");
  EXPECT_EQ(Plot(), before);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(pb, &leave);
  // Qt takes a tip down after a short delay, so this has to wait as well.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(PlotReaderTest, CopyPutsThePlotOnTheClipboard) {
  Give(Command::Run);
  QMenu* menu = OpenMenu();
  menu->actions()[0]->trigger();
  menu->hide();
  // QImage's comparison also takes the pixel format into account, so the clipboard image is
  // brought to the format that Plot() returns.
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Plot());
}

// What a file dialog offered before it was answered.
struct Offered {
  QString folder;
  QString name;
};

// Chooses a menu item that asks for a file, and answers its dialog with path.
Offered ChooseFile(QAction* item, const QString& path) {
  Offered offered;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    // Stopped first, so that no later tick answers the dialog a second time.
    timer.stop();
    // Read before the path is entered, since that replaces the offered folder and name.
    offered = {dialog->directory().absolutePath(),
               QFileInfo(dialog->selectedFiles().value(0)).fileName()};
    dialog->selectFile(path);
    // selectFile leaves the name field alone once that field has the focus, which the dialog
    // gets at a moment of the window system's choosing: the name is typed in as a user would.
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
      name->setText(path);
    } else {
      ADD_FAILURE() << "the file dialog has no name field";
    }
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  timer.start();
  item->trigger();
  return offered;
}

TEST_F(PlotReaderTest, DialogOffersANameForTheRunInTheFolderChosenLast) {
  // Moving the scroll bar is itself a command, so this already runs the circuit with span 30 and
  // enables the menu items.
  Control<QScrollBar>("scrT")->setValue(30);
  const QString folder = QString::fromStdString((dir_ / "chosen").string());
  QDir().mkpath(folder);
  QMenu* menu = OpenMenu();
  menu->hide();
  const Offered first = ChooseFile(menu->actions()[1], folder + "/plot.png");
  EXPECT_EQ(first.folder, QDir::homePath());
  EXPECT_EQ(first.name, "rlc-U2-R1-L1-C1-T5-span30-scale10.png");
  EXPECT_TRUE(QFileInfo::exists(folder + "/plot.png"));
  SetFields({{"edtR", "-1"}});
  Give(Command::Run);
  // The second dialog must open in the folder that the first one was answered with, although it
  // saves another kind of file.
  const Offered second = ChooseFile(menu->actions()[2], folder + "/values.csv");
  EXPECT_EQ(second.folder, folder);
  EXPECT_EQ(second.name, "rlc-U2-R1-L1-C1-T5-span30-scale10.csv") << "RUN takes R's magnitude";
  EXPECT_TRUE(QFileInfo::exists(folder + "/values.csv"));
}

struct SaveCase {
  std::string name;
  std::map<std::string, QString> fields;
  Command command;
  std::string rlcPlotOptions;  // the same inputs as the run used them
};

class SaveTest : public PlotReaderTest, public ::testing::WithParamInterface<SaveCase> {};

// One command on a fresh window, so its plot starts on a blank canvas as rlc-plot's does.
TEST_P(SaveTest, FilesAreRlcPlotsOwn) {
  SetFields(GetParam().fields);
  {
    ErrorBoxCatcher faultBox;
    Give(GetParam().command);
  }
  // A folder apart from rlc-plot's output, so the listing at the end shows only what the window
  // wrote.
  const fs::path folder = dir_ / "window";
  fs::create_directory(folder);
  const fs::path png = folder / "plot.png";
  const fs::path csv = folder / "plot.csv";
  ErrorBoxCatcher catcher;
  Reader().SavePlotPng(QString::fromStdString(png.string()));
  Reader().SaveValuesCsv(QString::fromStdString(csv.string()));
  EXPECT_TRUE(catcher.Boxes().empty());
  // This is the fixture's Run, which starts rlc-plot, not the window's RUN command. Its files land
  // in work_.
  Run(GetParam().rlcPlotOptions + " --png expected.png --csv expected.csv");
  EXPECT_EQ(ReadFile(png), ReadFile(work_ / "expected.png"));
  EXPECT_EQ(ReadFile(csv), ReadFile(work_ / "expected.csv"));
  EXPECT_EQ(QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32),
            Plot());
  EXPECT_EQ(plot_runner::Names(folder), (std::vector<std::string>{"plot.csv", "plot.png"}))
      << "no temporary file left";
}

// RUN takes the magnitudes of R and the period, which here equal rlc-plot's defaults 1 and 5, so
// only U0 keeps its sign and needs an option. The other two commands use the fields as typed and
// move their own control one step first, from 10 to 11, hence --span 11 and --scale 11.
INSTANTIATE_TEST_SUITE_P(
    , SaveTest,
    ::testing::Values(SaveCase{"start_values", {}, Command::Run, ""},
                      SaveCase{"magnitudes_of_RUN",
                               {{"edtU0", "-2"}, {"edtR", "-1"}, {"edtPeriod", "-5"}},
                               Command::Run,
                               "--U0 -2"},
                      SaveCase{"time_span_as_typed",
                               {{"edtPeriod", "-5"}},
                               Command::TimeSpan,
                               "--T -5 --span 11"},
                      SaveCase{"after_a_fault", kFaulting, Command::Scale,
                               "--R -1 --L 0.01 --C 0.01 --scale 11"}),
    [](const auto& info) { return info.param.name; });

struct FailureCase {
  std::string name;
  // A pointer to the save method, so that one test body covers both kinds of file.
  void (PlotReader::*save)(const QString&) const;
};

class FailedSaveTest : public PlotReaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSaveTest, ShowsTheReasonInTheErrorBox) {
  Give(Command::Run);
  // The folder "missing" is not created, so opening the file fails with ENOENT. The expected
  // reason comes from strerror, which keeps the test independent of the C library's wording.
  const std::string path = (dir_ / "missing" / "plot").string();
  ErrorBoxCatcher catcher;
  (Reader().*GetParam().save)(QString::fromStdString(path));
  // Fatal, because the next check indexes the first box.
  ASSERT_EQ(catcher.Boxes().size(), 1u);
  EXPECT_EQ(catcher.Boxes()[0].text.toStdString(),
            "Cannot write '" + path + "': " + std::strerror(ENOENT) + ".");
}

INSTANTIATE_TEST_SUITE_P(, FailedSaveTest,
                         ::testing::Values(FailureCase{"png", &PlotReader::SavePlotPng},
                                           FailureCase{"csv", &PlotReader::SaveValuesCsv}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rlc
