#include "lab/lab_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "lab/lab.h"
#include "numbers/decimal_text.h"

namespace rlc {
namespace {

using Texts = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// A curve and a lab with the same texts.
void SetBoth(LabCurve& curve, Lab& lab, Texts texts) {
  for (auto [key, text] : texts) {
    ASSERT_EQ(curve.SetInput(key, text), 0) << key;
    ASSERT_EQ(lab.SetInput(key, text), 0) << key;
  }
  curve.Update();
}

// The lab set to the point's frequency and span, written with 17 digits so that they read back as
// the same doubles, runs the same steps and tells their largest error against the exact solution:
// the point's peak lies that close to the closed form, plus what the switch-on leaves after 14
// time constants (e^-14 < 1e-6 of it).
void ExpectOnTheClosedForm(Lab& lab, const LabCurve& curve, int k) {
  const CurvePoint& point = curve.Point(k);
  ASSERT_EQ(point.Outcome, CurveOutcome::kPeak) << k;
  ASSERT_EQ(lab.SetInput("f", GeneralText(point.F, 17)), 0);
  ASSERT_EQ(lab.SetInput("span", GeneralText(point.Span, 17)), 0);
  ASSERT_EQ(lab.Update(), 0);
  EXPECT_EQ(lab.ReadoutValue("I"), point.Steady) << k;
  EXPECT_LE(std::fabs(point.Peak - point.Steady),
            lab.ReadoutValue("stepError") + 1e-6 * point.Steady)
      << k << " at " << point.F << " Hz";
}

// A sharp resonance, 2L/R = 2 ms: the lab's own rule, the peak after four periods, would still
// hold much of the switch-on. Every point runs 14 time constants, 28 ms, rounded up to 50 ms (10
// periods are shorter above 357 Hz, and the range starts above that).
TEST(LabCurve, APointIsTheSteadyPeakOfTheSteps) {
  LabCurve curve;
  Lab lab;
  SetBoth(curve, lab, {{"R", "10"}, {"L", "10m"}, {"C", "1u"}, {"span", "1m"}});
  ASSERT_EQ(curve.Count(), kCurvePoints);
  ASSERT_GT(curve.Point(0).F, 357.2);
  for (int k : {0, 57, 100, 150, kCurvePoints - 1}) {
    EXPECT_EQ(curve.Run(k), CurveOutcome::kPeak);
    EXPECT_EQ(curve.Point(k).Steps, 12000);
    EXPECT_EQ(curve.Point(k).Span, 0.05);
    ExpectOnTheClosedForm(lab, curve, k);
  }
}

TEST(LabCurve, StoredRunsHaveTheSpanOfTheirOwn) {
  LabCurve here;
  LabCurve there;
  here.Run(3);
  there.Store(3, here.Point(3).Outcome, here.Point(3).Peak);
  EXPECT_EQ(there.Point(3).Span, here.Point(3).Span);
  EXPECT_EQ(there.Point(3).Steps, here.Point(3).Steps);
}

// Points without a peak do not count; none at all gives 0.
TEST(LabCurve, LargestDeviationOfThePeaksFromTheClosedForm) {
  LabCurve curve;
  EXPECT_EQ(curve.LargestDeviation(), 0);
  curve.Store(0, CurveOutcome::kPeak, curve.Point(0).Steady * 1.01);
  curve.Store(1, CurveOutcome::kPeak, curve.Point(1).Steady * 0.98);
  curve.Store(2, CurveOutcome::kNoPeak, 0);
  curve.Store(3, CurveOutcome::kDiverged, 0);
  EXPECT_NEAR(curve.LargestDeviation(), 0.02, 1e-15);
}

TEST(LabCurve, CsvRunsWhatHasNotRun) {
  LabCurve curve;
  const std::string csv = curve.Csv();
  for (int k = 0; k < curve.Count(); ++k) EXPECT_NE(curve.Point(k).Outcome, CurveOutcome::kNotRun);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), kCurvePoints + 1);
}

TEST(LabCurve, UpdateForgetsTheRuns) {
  LabCurve curve;
  curve.Run(0);
  ASSERT_EQ(curve.SetInput("R", "2"), 0);
  curve.Update();
  EXPECT_EQ(curve.Point(0).Outcome, CurveOutcome::kNotRun);
}

struct EndCase {
  std::string_view Name;
  int End;
  std::string_view Text;
  int Code;
};

class RangeEndOf : public testing::TestWithParam<EndCase> {};

// The lower end is 100 Hz before each case; the codes are InputError's and kRangeNotAscending.
TEST_P(RangeEndOf, IsCheckedAgainstTheOther) {
  LabCurve curve;
  ASSERT_EQ(curve.SetRangeEnd(0, "100"), 0);
  EXPECT_EQ(curve.SetRangeEnd(GetParam().End, GetParam().Text), GetParam().Code);
  curve.Update();
  EXPECT_EQ(curve.Range().From == 100, GetParam().End == 1 || GetParam().Code != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RangeEndOf,
    testing::Values(EndCase{"NotANumber", 1, "x", 1}, EndCase{"Zero", 1, "0", 5},
                    EndCase{"Negative", 0, "-1", 5}, EndCase{"TooLarge", 1, "1e999", 6},
                    EndCase{"Below", 1, "50", kRangeNotAscending},
                    EndCase{"Equal", 1, "100", kRangeNotAscending},
                    EndCase{"JustAbove", 1, "100.1", 0}, EndCase{"LowerAgain", 0, "10", 0},
                    EndCase{"Auto", 0, " auto ", 0}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

// The default circuit's range is f1/10 .. 10 f2 = 0.0098363 .. 2.5751811 Hz, 100 φ² = 261.80340
// wide (mpmath).
TEST(LabCurve, AnAutoEndBesideATypedOne) {
  LabCurve curve;
  ASSERT_EQ(curve.SetRangeEnd(0, "1"), 0);
  curve.Update();
  EXPECT_EQ(curve.Range().From, 1);
  EXPECT_NEAR(curve.Range().To, 2.575181074002419325, 1e-14);
  // Beyond the default upper end: as wide as the default range.
  ASSERT_EQ(curve.SetRangeEnd(0, "10"), 0);
  curve.Update();
  EXPECT_NEAR(curve.Range().To, 2618.0339887498948482, 1e-11);
  ASSERT_EQ(curve.SetRangeEnd(0, "auto"), 0);
  ASSERT_EQ(curve.SetRangeEnd(1, "1m"), 0);
  curve.Update();
  EXPECT_EQ(curve.Range().To, 0.001);
  EXPECT_NEAR(curve.Range().From, 0.001 / 261.80339887498948482, 1e-19);
  EXPECT_EQ(curve.Point(0).F, curve.Range().From);
  EXPECT_EQ(curve.Point(kCurvePoints - 1).F, 0.001);
}

TEST(LabCurve, NoPointsOverAnUnusableRange) {
  LabCurve curve;
  ASSERT_EQ(curve.SetInput("L", "5e-324"), 0);
  ASSERT_EQ(curve.SetInput("C", "5e-324"), 0);
  curve.Update();
  EXPECT_EQ(curve.Count(), 0);
  EXPECT_EQ(curve.Csv(), "f,T,peak_current,steady_amplitude,span,steps\n");
}

TEST(CurveCsv, WritesSeventeenDigitsAndLeavesMissingPeaksEmpty) {
  const CurvePoint points[] = {
      {.F = 0.1,
       .T = 10,
       .Steady = 0.5,
       .Outcome = CurveOutcome::kPeak,
       .Peak = 0.25,
       .Span = 50,
       .Steps = 12000},
      {.F = 1e-7,
       .T = 1e7,
       .Steady = 2e-7,
       .Outcome = CurveOutcome::kNoPeak,
       .Span = 0.02,
       .Steps = 120},
      {.F = 3,
       .T = 1.0 / 3,
       .Steady = 1,
       .Outcome = CurveOutcome::kDiverged,
       .Span = 1,
       .Steps = 120000},
  };
  EXPECT_EQ(CurveCsv(points),
            "f,T,peak_current,steady_amplitude,span,steps\n"
            "0.10000000000000001,10,0.25,0.5,50,12000\n"
            "9.9999999999999995e-08,10000000,,1.9999999999999999e-07,0.02,120\n"
            "3,0.33333333333333331,,1,1,120000\n");
}

}  // namespace
}  // namespace rlc
