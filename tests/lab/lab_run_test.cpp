#include "lab/lab_run.h"

#include <gtest/gtest.h>

#include <string_view>

#include "lab/lab_inputs.h"

namespace rlc {
namespace {

LabValues ValuesOf(std::initializer_list<std::pair<LabKey, std::string_view>> texts) {
  LabValues values;
  for (auto [key, text] : texts) EXPECT_EQ(ReadLabInput(key, text, '.', values), InputError::kNone);
  return values;
}

struct SpanCase {
  std::string_view Name;
  LabValues Values;
  double Expected;
};

class AutoSpanOf : public testing::TestWithParam<SpanCase> {};

TEST_P(AutoSpanOf, ShowsSwitchOnAndSteadyState) {
  EXPECT_EQ(AutoSpan(GetParam().Values), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, AutoSpanOf,
    testing::Values(
        // Ten periods of 5 s beat five time constants of 2 s.
        SpanCase{"Defaults", ValuesOf({}), 50},
        // 10 T = 6.25 ms, 5 tau = 10 ms.
        SpanCase{"TimeConstants",
                 ValuesOf({{LabKey::kR, "10"},
                           {LabKey::kL, "10m"},
                           {LabKey::kC, "1u"},
                           {LabKey::kF, "1.6k"}}),
                 0.01},
        // No generator: 10 natural periods, 62.8 s, beat 5 tau = 10 s, rounded up to 100 s.
        SpanCase{"NoGenerator", ValuesOf({{LabKey::kF, "0"}}), 100},
        SpanCase{"NoGeneratorNoResistance", ValuesOf({{LabKey::kF, "0"}, {LabKey::kR, "0"}}), 100},
        // 5 tau = 100 s, but 25 steps in the 10 µs period allow only 12000 * 10 µs / 25 = 4.8 ms,
        // rounded down to 2 ms.
        SpanCase{"CappedByTheGenerator",
                 ValuesOf({{LabKey::kF, "100k"}, {LabKey::kL, "10"}, {LabKey::kC, "10"}}), 2e-3},
        // 120 steps: 120 * 5 s / 25 = 24 s, rounded down to 20 s.
        SpanCase{"CappedByFewSteps", ValuesOf({{LabKey::kSteps, "120"}}), 20}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.Name); });

class SettledSpanOf : public testing::TestWithParam<SpanCase> {};

TEST_P(SettledSpanOf, OutlastsTheSwitchOn) {
  EXPECT_EQ(SettledSpan(GetParam().Values), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, SettledSpanOf,
    testing::Values(
        // 14 tau = 28 ms beat 10 T = 6.25 ms; rounded up to 50 ms.
        SpanCase{"TimeConstants",
                 ValuesOf({{LabKey::kR, "10"},
                           {LabKey::kL, "10m"},
                           {LabKey::kC, "1u"},
                           {LabKey::kF, "1.6k"}}),
                 0.05},
        // 10 T = 100 ms beat 14 tau = 28 ms.
        SpanCase{
            "Periods",
            ValuesOf(
                {{LabKey::kR, "10"}, {LabKey::kL, "10m"}, {LabKey::kC, "1u"}, {LabKey::kF, "100"}}),
            0.1},
        // Without R nothing dies away: 10 T = 6.25 ms, rounded up to 10 ms.
        SpanCase{
            "NoResistance",
            ValuesOf(
                {{LabKey::kR, "0"}, {LabKey::kL, "10m"}, {LabKey::kC, "1u"}, {LabKey::kF, "1.6k"}}),
            0.01},
        // 120 steps, 25 in the 625 µs period: 120 * 625 µs / 25 = 3 ms, rounded down to 2 ms.
        SpanCase{"CappedByFewSteps",
                 ValuesOf({{LabKey::kR, "10"},
                           {LabKey::kL, "10m"},
                           {LabKey::kC, "1u"},
                           {LabKey::kF, "1.6k"},
                           {LabKey::kSteps, "120"}}),
                 2e-3},
        // A typed span is the lab's, not the curve's.
        SpanCase{"TypedSpan",
                 ValuesOf({{LabKey::kR, "10"},
                           {LabKey::kL, "10m"},
                           {LabKey::kC, "1u"},
                           {LabKey::kF, "1.6k"},
                           {LabKey::kSpan, "1m"}}),
                 0.05}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.Name); });

TEST(InitialCapacitorVoltage, IsU0OrTwoVoltsUnlessTyped) {
  EXPECT_EQ(InitialCapacitorVoltage(ValuesOf({})), 2);
  EXPECT_EQ(InitialCapacitorVoltage(ValuesOf({{LabKey::kU0, "5"}})), 5);
  EXPECT_EQ(InitialCapacitorVoltage(ValuesOf({{LabKey::kU0, "0"}})), 2);
  EXPECT_EQ(InitialCapacitorVoltage(ValuesOf({{LabKey::kU0, "5"}, {LabKey::kUc0, "-1"}})), -1);
}

// Heun's method is of second order: twice the steps leave a quarter of the error.
TEST(LabRun, StepErrorShrinksWithTheSquareOfTheStep) {
  LabValues values =
      ValuesOf({{LabKey::kR, "10"}, {LabKey::kL, "10m"}, {LabKey::kC, "1u"}, {LabKey::kF, "1.6k"}});
  LabTraces traces;
  const LabRunResult coarse = RunLab(values, traces);
  values.Steps = 24000;
  const LabRunResult fine = RunLab(values, traces);
  ASSERT_FALSE(coarse.Diverged);
  EXPECT_EQ(traces.T.size(), 24000u);
  EXPECT_GT(coarse.StepError, 0);
  const double ratio = fine.StepError / coarse.StepError;
  EXPECT_GT(ratio, 0.2);
  EXPECT_LT(ratio, 0.3);
  // Small against the amplitude, 0.199 A: omega h = 0.0042 per step.
  EXPECT_LT(coarse.StepError, 1e-3 * 0.199);
}

TEST(LabRun, KeepsTheStatesUpToAFault) {
  LabValues values = ValuesOf({{LabKey::kSpan, "1e6"}});
  LabTraces traces;
  const LabRunResult run = RunLab(values, traces);
  FillComponentVoltages(values, traces);
  EXPECT_TRUE(run.Diverged);
  ASSERT_GT(traces.T.size(), 1u);
  EXPECT_LT(traces.T.size(), 12000u);
  for (const std::vector<double>* trace :
       {&traces.I, &traces.U, &traces.Uc, &traces.UR, &traces.UL, &traces.IExact, &traces.Error})
    EXPECT_EQ(trace->size(), traces.T.size());
  EXPECT_EQ(traces.T[1], 1e6 / 12000);
}

// The traces are the window's lines: t the running sum of h, Uc = U - R i - L di/dt.
TEST(LabRun, ReportsEachStateBeforeItsStep) {
  LabValues values = ValuesOf({{LabKey::kSteps, "120"}, {LabKey::kSpan, "1.2"}});
  LabTraces traces;
  const LabRunResult run = RunLab(values, traces);
  FillComponentVoltages(values, traces);
  ASSERT_EQ(traces.T.size(), 120u);
  EXPECT_EQ(run.H, 0.01);
  EXPECT_EQ(traces.T[0], 0);
  EXPECT_EQ(traces.T[1], 0.01);
  EXPECT_EQ(traces.T[2], 0.02);
  EXPECT_EQ(traces.I[0], 0);
  EXPECT_EQ(traces.UL[0], -2);  // L di/dt(0) = -Uc0
  EXPECT_EQ(traces.UR[0], 0);
  EXPECT_EQ(traces.IExact[0], 0);
  EXPECT_EQ(traces.Error[0], 0);
  for (std::size_t k = 0; k < traces.T.size(); ++k)
    EXPECT_NEAR(traces.U[k], traces.UR[k] + traces.UL[k] + traces.Uc[k], 1e-14);
}

}  // namespace
}  // namespace rlc
