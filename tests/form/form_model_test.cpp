/*
 * Checks the form behind the plot page from outside: a test gives a FormModel the field texts and
 * a command, then compares the CommandResult, the shown canvas, the tip and the bytes and names of
 * the files. One form lives through a test, so each command is judged against what the earlier
 * ones left. Expected pictures come from ReferencePlot, which must repeat the form's runs in the
 * same order, because a run's drawing depends on the one before. Parameterised suites cover the
 * fields that stop a command, the saved files, the tip by column and the decimal symbol; a last
 * test checks the canvas's conversion to RGBA bytes.
 */
#include "form/form_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "form/rgba_pixels.h"
#include "output/output_file.h"
#include "output/png_encoding.h"
#include "output/scratch_folder.h"
#include "output/trace_csv.h"
#include "plot/canvas.h"
#include "run/simulation_run.h"
#include "support/canvas_picture.h"

namespace rlc {

// The result in one line, where a test shows how it differs.
void PrintTo(const CommandResult& result, std::ostream* out) {
  *out << "{failed " << result.Failed << " '" << result.Error << "', label set " << result.LabelSet
       << " '" << result.Label << "', legend " << result.LegendVisible << ", description set "
       << result.DescriptionSet << " '" << result.PlotDescription << "', canvas changed "
       << result.CanvasChanged << "}";
}

namespace {

using testing::CanvasPicture;
using testing::PictureOf;

// The fields as the form opens, with '.' as the decimal symbol.
const FormInputs kStartInputs{.U0 = "2", .R = "1", .L = "1", .C = "1", .Period = "5"};
// The same circuit as kStartInputs, in numbers. TimeSpan and Imax are written out here, while the
// inputs leave them at their defaults, which the tests see as "span10-scale10" in the file name.
constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};

// L and C of 1e-4 make the run overflow after it has drawn part of the plot.
const FormInputs kFaultingInputs{.U0 = "2", .R = "1", .L = "1e-4", .C = "1e-4", .Period = "5"};
// Must stay equal to kFaultingInputs, since the form runs the texts and the reference runs these
// numbers.
constexpr CircuitParams kFaulting{
    .U0 = 2, .R = 1, .L = 1e-4, .C = 1e-4, .Period = 5, .TimeSpan = 10, .Imax = 10};

// What the plot shows after the same runs on one canvas, made as rlc-plot makes its own.
class ReferencePlot {
 public:
  // Runs as the page would; a fault leaves what was drawn before it.
  void Run(const CircuitParams& params, RunObserver* observer = nullptr) {
    // Only an Exception is dropped here; anything else thrown leaves Run and fails the test.
    try {
      // An observer, when given, follows this run alone, so a trace holds no states of the runs
      // made earlier on the same canvas.
      RunSimulation(canvas_, params, {.Observer = observer});
    } catch (const Exception&) {
    }
  }
  const Canvas& Plot() const { return canvas_; }

 private:
  // One canvas for the object's whole life. A test that gives the form two commands that run must
  // call Run twice as well, or the pictures differ.
  Canvas canvas_{kPlotWidth, kPlotHeight, kWhite};
};

// GoogleTest builds a new fixture for each test, so every test starts with a form that has no run
// and no canvas.
class FormModelTest : public ::testing::Test {
 protected:
  // A form without a canvas gives an empty picture, so a test can compare pictures without a null
  // check of its own.
  CanvasPicture Shown() {
    const Canvas* canvas = form_.ShownCanvas();
    return canvas == nullptr ? CanvasPicture{} : PictureOf(*canvas);
  }

  FormModel form_{'.'};
};

// Column 300 is in the middle of the plot, so its tip is empty for want of a run and not because
// the column is out of range.
TEST_F(FormModelTest, OpensWithNothingPlotted) {
  EXPECT_EQ(form_.ShownCanvas(), nullptr);
  EXPECT_FALSE(form_.HasRun());
  EXPECT_EQ(form_.TipAt(300), "");
  EXPECT_EQ(form_.PngBytes(), "");
  EXPECT_EQ(form_.CsvBytes(), "");
  EXPECT_EQ(form_.FileName("png"), "");
}

// Four periods of 5 s take 20 s, and the default span is 10 s, so the peak still reads 0.00.
TEST_F(FormModelTest, RunWithTheStartValuesShowsNoPeakBeforeFourPeriods) {
  EXPECT_EQ(form_.BtnRunClick(kStartInputs),
            (CommandResult{.LabelSet = true,
                           .Label = "I = 0.00 A",
                           .LegendVisible = true,
                           .DescriptionSet = true,
                           .PlotDescription = "Time span 10 s, scale 10, I = 0.00 A",
                           .CanvasChanged = true}));
  EXPECT_TRUE(form_.HasRun());
  EXPECT_EQ(form_.FileName("png"), "rlc-U2-R1-L1-C1-T5-span10-scale10.png");
  ReferencePlot expected;
  expected.Run(kStart);
  EXPECT_EQ(Shown(), PictureOf(expected.Plot()));
}

// The span of 30 s passes the 20 s that four periods take, so a peak is found. The command is the
// form's first, which shows that ScrTChange runs and sets the label without BtnRunClick before it.
TEST_F(FormModelTest, TimeSpanOfThirtyShowsThePeakAfterFourPeriods) {
  FormInputs inputs = kStartInputs;
  inputs.TimeSpan = 30;
  const CommandResult result = form_.ScrTChange(inputs);
  EXPECT_TRUE(result.LabelSet);
  EXPECT_EQ(result.Label, "I = 1.82 A");
  EXPECT_EQ(result.PlotDescription, "Time span 30 s, scale 10, I = 1.82 A");
}

// Only U0 keeps its sign: "-2" stays -2 in the file name, while "-1" and "-5" become 1 and 5. The
// reference therefore differs from kStart in U0 alone.
TEST_F(FormModelTest, RunTakesTheMagnitudeOfEveryFieldButU) {
  const FormInputs negative{.U0 = "-2", .R = "-1", .L = "-1", .C = "-1", .Period = "-5"};
  EXPECT_EQ(form_.BtnRunClick(negative).Error, "");
  EXPECT_EQ(form_.FileName("png"), "rlc-U-2-R1-L1-C1-T5-span10-scale10.png");
  ReferencePlot expected;
  CircuitParams params = kStart;
  params.U0 = -2;
  expected.Run(params);
  EXPECT_EQ(Shown(), PictureOf(expected.Plot()));
}

// Unlike BtnRunClick, these two commands keep the minus of R and of the period, as "R-1" and "T-5"
// in the names show. Both commands run, so the reference runs twice too, first with scale 10 and
// then with scale 9.
TEST_F(FormModelTest, PositionCommandsTakeTheFieldsAsTyped) {
  FormInputs inputs = kStartInputs;
  inputs.R = "-1";
  inputs.Period = "-5";
  inputs.TimeSpan = 11;
  EXPECT_EQ(form_.ScrTChange(inputs).Error, "");
  EXPECT_EQ(form_.FileName("csv"), "rlc-U2-R-1-L1-C1-T-5-span11-scale10.csv");
  inputs.Imax = 9;
  EXPECT_EQ(form_.UdImaxClick(inputs).Error, "");
  EXPECT_EQ(form_.FileName("csv"), "rlc-U2-R-1-L1-C1-T-5-span11-scale9.csv");
  ReferencePlot expected;
  CircuitParams params = kStart;
  params.R = -1;
  params.Period = -5;
  params.TimeSpan = 11;
  expected.Run(params);
  params.Imax = 9;
  expected.Run(params);
  EXPECT_EQ(Shown(), PictureOf(expected.Plot()));
}

// The label and the description part ways here. The label keeps the 1.82 A of the 30 s run,
// because UdImaxClick does not set it; the description follows the new 10 s run, which is shorter
// than four periods and so has 0.00 A.
TEST_F(FormModelTest, ScaleRedrawsAndLeavesTheLabel) {
  FormInputs inputs = kStartInputs;
  inputs.TimeSpan = 30;
  form_.BtnRunClick(inputs);
  inputs.TimeSpan = 10;
  inputs.Imax = 5;
  const CommandResult result = form_.UdImaxClick(inputs);
  EXPECT_FALSE(result.LabelSet);
  EXPECT_EQ(result.Label, "I = 1.82 A");
  EXPECT_TRUE(result.DescriptionSet);
  EXPECT_EQ(result.PlotDescription, "Time span 10 s, scale 5, I = 0.00 A")
      << "the description tells the peak of the run on the screen";
  EXPECT_TRUE(result.CanvasChanged);
}

// As the first command, UdImaxClick still runs, shows the legend and writes a description; only
// the label has no earlier text to keep.
TEST_F(FormModelTest, ScaleBeforeAnyRunLeavesTheLabelEmpty) {
  const CommandResult result = form_.UdImaxClick(kStartInputs);
  EXPECT_FALSE(result.LabelSet);
  EXPECT_EQ(result.Label, "");
  EXPECT_TRUE(result.LegendVisible);
  EXPECT_EQ(result.PlotDescription, "Time span 10 s, scale 10, I = 0.00 A");
}

// The error text also decides the expected Failed flag: an empty one means that the command stops
// without failing.
struct StopCase {
  const char* name;
  FormInputs inputs;
  const char* error;  // the error box's text; empty: the command ends silently
};

// The start inputs, or those given, with one field's text replaced.
FormInputs With(std::string FormInputs::*field, std::string text,
                FormInputs inputs = kStartInputs) {
  // The inputs come by value, so kStartInputs stays as it is and calls can be nested: With(R,
  // "xyz", With(U0, "abc")) has both fields replaced.
  inputs.*field = std::move(text);
  return inputs;
}

// The order matters: StopName uses these values as indexes into its list of names.
enum class Command { Run, TimeSpan, Scale };

class CommandStopsTest : public FormModelTest,
                         public ::testing::WithParamInterface<std::tuple<Command, StopCase>> {
 protected:
  // Scale leaves the switch for the last return, so the function returns a result on every path.
  CommandResult Give(Command command, const FormInputs& inputs) {
    switch (command) {
      case Command::Run:
        return form_.BtnRunClick(inputs);
      case Command::TimeSpan:
        return form_.ScrTChange(inputs);
      case Command::Scale:
        break;
    }
    return form_.UdImaxClick(inputs);
  }
};

// A bad field, or L or C of zero, ends the command before the run: the plot, the label, the
// description and what the tip and the files read stay those of the last run.
TEST_P(CommandStopsTest, NothingIsDrawnAndTheLastRunStays) {
  // The first run gives the form a plot, label, tip and file name to keep. The stopped command
  // then asks for span 20 and scale 20, so values taken too early would show: the name would no
  // longer say span10-scale10, and column 300 would mean 10 s instead of 5 s.
  const auto& [command, stop] = GetParam();
  form_.BtnRunClick(kStartInputs);
  const CanvasPicture before = Shown();
  const std::string tip = form_.TipAt(300);
  FormInputs inputs = stop.inputs;
  inputs.TimeSpan = 20;
  inputs.Imax = 20;
  // LabelSet, DescriptionSet and CanvasChanged are left out, so they are expected false, while the
  // label and description texts are still those of the first run.
  EXPECT_EQ(Give(command, inputs),
            (CommandResult{.Failed = *stop.error != '\0',
                           .Error = stop.error,
                           .Label = "I = 0.00 A",
                           .LegendVisible = true,
                           .PlotDescription = "Time span 10 s, scale 10, I = 0.00 A"}));
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(form_.TipAt(300), tip);
  EXPECT_EQ(form_.FileName("png"), "rlc-U2-R1-L1-C1-T5-span10-scale10.png");
}

// A zero L or C ends the command silently, and so do "-0" and "1e-400", which is too small for a
// double and reads as zero. All fields are read before that check, so a bad period is reported
// even with L zero. Reading stops at the first bad field: "-1e400" in U gives the overflow message
// although R holds a letter. The table is built from kStartInputs, which must stay defined above
// it, as objects in one source file are initialised in order.
const StopCase kStops[] = {
    {"L_zero", With(&FormInputs::L, "0"), ""},
    {"C_zero", With(&FormInputs::C, "0"), ""},
    {"L_negative_zero", With(&FormInputs::L, "-0"), ""},
    {"L_below_the_smallest_double", With(&FormInputs::L, "1e-400"), ""},
    {"letters_in_the_period", With(&FormInputs::Period, "abc"),
     "'abc' is not a valid floating point value."},
    // Two bad fields name the first in the order U, R, L, C, T.
    {"letters_in_U_and_R", With(&FormInputs::R, "xyz", With(&FormInputs::U0, "abc")),
     "'abc' is not a valid floating point value."},
    {"letters_in_R_and_L", With(&FormInputs::L, "y1", With(&FormInputs::R, "x1")),
     "'x1' is not a valid floating point value."},
    {"letters_in_L_and_C", With(&FormInputs::C, "y1", With(&FormInputs::L, "x1")),
     "'x1' is not a valid floating point value."},
    {"letters_in_C_and_the_period", With(&FormInputs::Period, "y1", With(&FormInputs::C, "x1")),
     "'x1' is not a valid floating point value."},
    {"letters_in_the_period_with_L_zero", With(&FormInputs::Period, "x", With(&FormInputs::L, "0")),
     "'x' is not a valid floating point value."},
    {"empty_field", With(&FormInputs::C, ""), "'' is not a valid floating point value."},
    {"markup", With(&FormInputs::R, "<b>x</b>"), "'<b>x</b>' is not a valid floating point value."},
    {"control_character", With(&FormInputs::R, "1\x1b"),
     "'1\\x1b' is not a valid floating point value."},
    {"beyond_the_double_range", With(&FormInputs::R, "1e400"), "Floating point overflow."},
    {"beyond_the_double_range_before_letters",
     With(&FormInputs::R, "x", With(&FormInputs::U0, "-1e400")), "Floating point overflow."},
};

// Gives names such as "Run_L_zero". GoogleTest needs them unique and made of letters, digits and
// underscores, which also binds the name of each StopCase.
std::string StopName(const ::testing::TestParamInfo<std::tuple<Command, StopCase>>& info) {
  const char* const names[] = {"Run", "TimeSpan", "Scale"};
  return std::string(names[static_cast<int>(std::get<0>(info.param))]) + "_" +
         std::get<1>(info.param).name;
}

// Each of the 15 stops is tried with each of the three commands, 45 tests in all.
INSTANTIATE_TEST_SUITE_P(, CommandStopsTest,
                         ::testing::Combine(::testing::Values(Command::Run, Command::TimeSpan,
                                                              Command::Scale),
                                            ::testing::ValuesIn(kStops)),
                         StopName);

// 5e-324 is the smallest positive double. It is not zero, so the command goes on to its run, where
// 1e-400 would have stopped it. Whether the run then succeeds is left open.
TEST_F(FormModelTest, SmallestPositiveLReachesTheRun) {
  EXPECT_TRUE(form_.BtnRunClick(With(&FormInputs::L, "5e-324")).CanvasChanged);
  EXPECT_NE(form_.ShownCanvas(), nullptr);
}

// The fields are read before the canvas is made, so a bad one leaves the form as it opened, with
// the legend hidden.
TEST_F(FormModelTest, BadFieldAtTheFirstCommandMakesNoCanvas) {
  const CommandResult result = form_.BtnRunClick(With(&FormInputs::R, "x"));
  EXPECT_FALSE(result.CanvasChanged);
  EXPECT_EQ(form_.ShownCanvas(), nullptr);
  EXPECT_EQ(result.Label, "");
  EXPECT_FALSE(result.LegendVisible);
  EXPECT_EQ(result.PlotDescription, "Nothing plotted yet");
}

// The canvas is made, white, as soon as a command reaches its run, even when the run draws
// nothing.
TEST_F(FormModelTest, FaultBeforeTheFirstDrawingLeavesAWhiteCanvas) {
  // 1e-310 is not zero and so passes the check on L, but a quotient such as 1 / 1e-310 = 1e310
  // lies beyond the double range of about 1.8e308.
  EXPECT_EQ(form_.BtnRunClick(With(&FormInputs::L, "1e-310")),
            (CommandResult{.Failed = true,
                           .Error = "Floating point overflow.",
                           .PlotDescription = "Nothing plotted yet",
                           .CanvasChanged = true}));
  ASSERT_NE(form_.ShownCanvas(), nullptr);
  // Having a canvas and having a run are separate states: ShownCanvas is already set here while
  // HasRun is still false.
  EXPECT_FALSE(form_.HasRun());
  EXPECT_EQ(Shown(), PictureOf(Canvas(kPlotWidth, kPlotHeight, kWhite)));
  // A canvas without a run has nothing to save, as before any command.
  EXPECT_EQ(form_.PngBytes(), "");
  EXPECT_EQ(form_.CsvBytes(), "");
  EXPECT_EQ(form_.FileName("png"), "");
}

// The first run spans 30 s so that what is kept can be told from what the faulting command asked
// for: 1.82 A and span30 are the old run's, while the new inputs have span 10. CanvasChanged is
// true although the picture is the same.
TEST_F(FormModelTest, FaultBeforeDrawingKeepsTheLastPlotAndItsDescription) {
  FormInputs inputs = kStartInputs;
  inputs.TimeSpan = 30;
  form_.BtnRunClick(inputs);
  const CanvasPicture before = Shown();
  const std::string csv = form_.CsvBytes();
  EXPECT_EQ(form_.BtnRunClick(With(&FormInputs::L, "1e-310")),
            (CommandResult{.Failed = true,
                           .Error = "Floating point overflow.",
                           .Label = "I = 1.82 A",
                           .LegendVisible = true,
                           .PlotDescription = "Time span 30 s, scale 10, I = 1.82 A",
                           .CanvasChanged = true}));
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(form_.CsvBytes(), csv);
  EXPECT_EQ(form_.FileName("png"), "rlc-U2-R1-L1-C1-T5-span30-scale10.png");
}

// Once a run has drawn something, a fault no longer keeps the old state whole. The description and
// the file name go over to the stopped run, and only the label stays with the finished one.
TEST_F(FormModelTest, FaultMidRunKeepsTheDrawnPartAndTheOldLabel) {
  form_.BtnRunClick(kStartInputs);
  EXPECT_EQ(form_.BtnRunClick(kFaultingInputs),
            (CommandResult{.Failed = true,
                           .Error = "Invalid floating point operation.",
                           .Label = "I = 0.00 A",
                           .LegendVisible = true,
                           .DescriptionSet = true,
                           .PlotDescription = "Time span 10 s, scale 10, stopped by an error",
                           .CanvasChanged = true}));
  ReferencePlot expected;
  expected.Run(kStart);
  expected.Run(kFaulting);
  EXPECT_EQ(Shown(), PictureOf(expected.Plot()));
  EXPECT_EQ(form_.FileName("png"), "rlc-U2-R1-L1e-04-C1e-04-T5-span10-scale10.png");
}

// Holds one run twice, as texts for the form and as numbers for the reference; the two must agree
// or the bytes differ.
struct FilesCase {
  const char* name;
  FormInputs inputs;
  CircuitParams params;  // as rlc-plot takes them
};

// GoogleTest finds this overload by argument type and prints the short name in place of the whole
// struct.
void PrintTo(const FilesCase& files, std::ostream* out) {
  *out << files.name;
}

// rlc-plot's own steps for the same inputs: the canvas encoded by EncodePng, the states written by
// TraceCsv to a file as the run goes.
class FormFilesTest : public scratch::ScratchFolder,
                      public ::testing::WithParamInterface<FilesCase> {};

// On a fresh form the bytes are rlc-plot's for the same inputs. A later run draws its frame with
// the pen the run before left, so the form saves what it shows.
TEST_P(FormFilesTest, AreTheBytesRlcPlotWrites) {
  // The form and the reference are made anew in each pass, so the pen of the first pass cannot
  // reach the second.
  for (const bool runBefore : {false, true}) {
    SCOPED_TRACE(runBefore ? "after a run" : "first run");
    FormModel form('.');
    ReferencePlot expected;
    if (runBefore) {
      form.BtnRunClick(kStartInputs);
      expected.Run(kStart);
    }
    form.BtnRunClick(GetParam().inputs);
    const std::string csvPath = (dir_ / "plot.csv").string();
    {
      // The inner block ends the trace and the file before ReadFile opens the path. The trace
      // refers to the file, so it is declared after it and destroyed first.
      OutputFile csv(csvPath);
      TraceCsv trace(csv);
      expected.Run(GetParam().params, &trace);
      ASSERT_TRUE(csv.Commit());
    }
    // Compared whole, without printing a megabyte on failure.
    EXPECT_TRUE(form.CsvBytes() == scratch::ReadFile(csvPath));
    // The first run of the second pass is in the picture's history but not in the CSV, which holds
    // the states of the last run alone.
    EXPECT_TRUE(form.PngBytes() == EncodePng(expected.Plot()));
  }
}

// The faulting case also shows that a stopped run can be saved: ReferencePlot drops the exception,
// so the states traced before it are still committed and compared.
INSTANTIATE_TEST_SUITE_P(
    , FormFilesTest,
    ::testing::Values(
        FilesCase{"span_30",
                  {.U0 = "2", .R = "1", .L = "1", .C = "1", .Period = "5", .TimeSpan = 30},
                  {.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10}},
        FilesCase{"stopped_by_a_fault", kFaultingInputs, kFaulting}),
    [](const auto& info) { return std::string(info.param.name); });

// The 12001 line ends are one for the header and 12000 for the states. The check of the last
// character makes sure that the final row is ended too, so that line ends count rows.
TEST_F(FormModelTest, CsvStartsWithTheHeaderAndHasOneRowPerState) {
  form_.BtnRunClick(kStartInputs);
  const std::string csv = form_.CsvBytes();
  EXPECT_EQ(csv.substr(0, 9), "t,I,Uc,U\n");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 12001);
  EXPECT_EQ(csv.back(), '\n');
}

struct TipCase {
  const char* name;
  int column;
  const char* tip;  // empty: none
};

class TipTest : public FormModelTest, public ::testing::WithParamInterface<TipCase> {};

// Span 10 puts one state in 20 at a column; the last state lies at 9.99917 s, so column 600 (10 s)
// is more than half a step past it. The texts are rlc-plot's CSV values written with "%.4g".
TEST_P(TipTest, ShowsTheStateNearestTheColumnsTime) {
  // A column's time is column × 10 s / 600: column 1 is 0.01667 s and column 599 is 9.983 s.
  form_.BtnRunClick(kStartInputs);
  EXPECT_EQ(form_.TipAt(GetParam().column), GetParam().tip);
}

// The columns -1 and 600 are the first ones outside the plot on either side. At t = 0 the voltage
// is 2.449e-16 and not 0, which is what 2·sin(π) gives in doubles, where π is rounded.
INSTANTIATE_TEST_SUITE_P(
    , TipTest,
    ::testing::Values(
        TipCase{"before_the_plot", -1, ""},
        TipCase{"first_column", 0, "t = 0 s   I = 0 A   Uc = 2 V   U = 2.449e-16 V"},
        TipCase{"second_column", 1, "t = 0.01667 s   I = -0.0334 A   Uc = 2 V   U = -0.04188 V"},
        TipCase{"last_column", 599, "t = 9.983 s   I = 0.7966 A   Uc = 1.294 V   U = 0.04188 V"},
        TipCase{"beyond_the_plot", 600, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormModelTest, TipEndsWhereAFaultStoppedTheRun) {
  // The fault comes after 955 states, the last at 0.795 s, in column 47.7.
  const FormInputs faulting{.U0 = "2", .R = "-1", .L = "0.01", .C = "0.01", .Period = "5"};
  // UdImaxClick is used because it keeps the negative R, which BtnRunClick would turn positive.
  // With steps of 10 s / 12000, state 954 is the last, at 0.795 s. Column 47 is 0.7833 s, exactly
  // state 940; column 48 is 0.8 s, six steps past the end, and so has no tip.
  form_.UdImaxClick(faulting);
  EXPECT_EQ(form_.TipAt(47), "t = 0.7833 s   I = 2.224e+17 A   Uc = 1.525e+17 V   U = -1.666 V");
  EXPECT_EQ(form_.TipAt(48), "");
}

// The symbol is a string because a system may give none or several bytes; the decimal is the
// single character expected from it.
struct SymbolCase {
  const char* name;
  std::string symbol;
  char decimal;  // what the form reads and writes with
};

class DecimalSymbolTest : public ::testing::TestWithParam<SymbolCase> {};

// Only a symbol of exactly one byte is taken; any other leaves '.'.
TEST_P(DecimalSymbolTest, TypedPointReadsAndWritesTheSymbol) {
  // The other character is one the form must refuse as a decimal symbol: the point when the comma
  // is in use, otherwise the comma.
  const char decimal = GetParam().decimal;
  const std::string other = decimal == ',' ? "." : ",";
  for (const bool changed : {false, true}) {
    // "?" is a valid one-byte symbol that no case uses, so in the second pass the checks hold only
    // if SetDecimal replaced it.
    FormModel form(DecimalOfSymbol(changed ? "?" : GetParam().symbol));
    if (changed) form.SetDecimal(DecimalOfSymbol(GetParam().symbol));
    SCOPED_TRACE(changed ? "changed later" : "given at the start");
    EXPECT_EQ(form.FilterKey("."), std::string(1, decimal));
    EXPECT_EQ(form.FilterKey('.'), decimal);
    EXPECT_EQ(form.FilterKey("5"), "5");
    EXPECT_EQ(form.FilterKey("\xC3\xA9"), "\xC3\xA9") << "a character of two bytes passes as is";
    // The wrong symbol is not converted on reading, and the message repeats the text as it was
    // typed.
    const CommandResult result =
        form.BtnRunClick(With(&FormInputs::Period, ("5" + other + "0").c_str()));
    EXPECT_EQ(result.Error, "'5" + other + "0' is not a valid floating point value.");
    // With the right symbol the field reads as 5.0, so this is the start circuit over 30 s and the
    // peak is again 1.82 A, now written with the symbol.
    FormInputs inputs = With(&FormInputs::Period, (std::string("5") + decimal + "0").c_str());
    inputs.TimeSpan = 30;
    EXPECT_EQ(form.BtnRunClick(inputs).Label, std::string("I = 1") + decimal + "82 A");
    EXPECT_EQ(form.TipAt(0),
              std::string("t = 0 s   I = 0 A   Uc = 2 V   U = 2") + decimal + "449e-16 V");
  }
}

INSTANTIATE_TEST_SUITE_P(
    , DecimalSymbolTest,
    ::testing::Values(SymbolCase{"comma", ",", ','}, SymbolCase{"point", ".", '.'},
                      SymbolCase{"other_byte", "'", '\''}, SymbolCase{"two_bytes", "\xD9\xAB", '.'},
                      SymbolCase{"two_ascii_bytes", ",,", '.'}, SymbolCase{"empty", "", '.'}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is kept as finished text, so it still has the comma after SetDecimal. The description
// is written anew by the scale command's run and has the point at once.
TEST(FormModelSymbolTest, NewSymbolLeavesTheShownLabelUntilTheNextRun) {
  FormModel form(',');
  form.BtnRunClick(kStartInputs);
  form.SetDecimal('.');
  const CommandResult scale = form.UdImaxClick(kStartInputs);
  EXPECT_EQ(scale.Label, "I = 0,00 A");
  EXPECT_EQ(scale.PlotDescription, "Time span 10 s, scale 10, I = 0.00 A");
  EXPECT_EQ(form.BtnRunClick(kStartInputs).Label, "I = 0.00 A");
}

// The browser's image data takes the bytes R, G, B, A: each channel from its own place, alpha last.
TEST(RgbaPixelsTest, AreTheCanvasRowsAsRedGreenBlueAlpha) {
  // The first pixel has three different channel values, so two channels in the wrong order would
  // show. The two pixels left white fill the middle of the 2 × 2 × 4 = 16 bytes.
  Canvas canvas(2, 2, kWhite);
  canvas.SetPixel(0, 0, MakeColor(0x12, 0x34, 0x56));
  canvas.SetPixel(1, 1, MakeColor(0xff, 0x00, 0x80));
  // Starts with the wrong size and with other values, so RgbaPixels has to resize the buffer and
  // overwrite what it held.
  std::vector<std::uint8_t> rgba(3, 7);
  RgbaPixels(canvas, rgba);
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0xff, 0xff, 0xff, 0xff, 0xff,  //
                                             0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x80, 0xff}));
}

}  // namespace
}  // namespace rlc
