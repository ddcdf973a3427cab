/*
 * Checks the figures the lab reports for a circuit against values worked out independently of it.
 * Inputs go in as text, Update runs the circuit, and readouts are then asked for by id, as a
 * number, a formatted text or a note. The high-precision cases share one finished run of the
 * real-world circuit, while the limit cases build a fresh Lab each and push it to its edges, where
 * a readout turns infinite, zero or unmeasured. There the note, a small code beside the value, has
 * to tell these situations apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "lab/lab.h"
#include "lab/lab_readouts.h"
#include "real_world_lab.h"

namespace rlc {
namespace {

// A readout's id and the value it must have. The literals carry more digits than a double holds,
// so they round to the nearest double when compiled.
struct ValueCase {
  std::string_view Id;
  double Expected;
};

// R = 10 Ω, L = 10 mH, C = 1 µF, f = 1.6 kHz, U0 = 2 V, worked out by mpmath at 40 digits from the
// same doubles (omega = 2 pi f as the run forms it).
class ReadoutOfDrivenCircuit : public testing::TestWithParam<ValueCase> {};

// The cases share RealWorldLab's single run, so a case costs two lookups and cannot disturb the
// next one through the const Lab. A note of 0 marks an ordinary value.
TEST_P(ReadoutOfDrivenCircuit, MatchesHighPrecisionValue) {
  const ValueCase& c = GetParam();
  const double got = RealWorldLab().ReadoutValue(c.Id);
  // The tolerance is relative: about 1.6e-11 for f0 = 1591.5 but 2e-18 for WC = 1.957e-4. An
  // expected value of 0 would leave no tolerance at all, so such values belong with the limit
  // cases, which compare exactly.
  EXPECT_NEAR(got, c.Expected, std::fabs(c.Expected) * 1e-14) << c.Id;
  EXPECT_EQ(RealWorldLab().ReadoutNote(c.Id), 0) << c.Id;
}

// The values hang together and can be checked by hand: Z = sqrt(10² + 1.0591²) = 10.056, I = 2 /
// 10.056 = 0.19889, UR = 10 I = 1.9889, P = 10 Irms² = 0.19778. Without a name function the tests
// are numbered by position, which is why the assertions print the id.
INSTANTIATE_TEST_SUITE_P(
    Mpmath, ReadoutOfDrivenCircuit,
    testing::Values(
        ValueCase{"f0", 1591.5494309189533771}, ValueCase{"omega0", 10000.000000000000122},
        ValueCase{"T", 0.000625}, ValueCase{"alpha", 499.99999999999998959},
        ValueCase{"tau", 0.0020000000000000000416}, ValueCase{"zeta", 0.049999999999999998348},
        ValueCase{"fd", 1589.5587491756315194}, ValueCase{"Q", 10.00000000000000033},
        ValueCase{"bandwidth", 159.15494309189533246}, ValueCase{"f1", 1513.9601543154847184},
        ValueCase{"f2", 1673.1150974073800509}, ValueCase{"XL", 100.53096491487338635},
        ValueCase{"XC", 99.471839432434588735}, ValueCase{"X", 1.0591254824387976173},
        ValueCase{"Z", 10.055930925953659105}, ValueCase{"phi", 6.0458030394084401056},
        ValueCase{"I", 0.19888760321912503852}, ValueCase{"Irms", 0.14063477293018273364},
        ValueCase{"UR", 1.9888760321912503852}, ValueCase{"UL", 19.994362661225118419},
        ValueCase{"UC", 19.783715732514566455}, ValueCase{"P", 0.19778139357124058193},
        ValueCase{"powerFactor", 0.9944380160956251926}, ValueCase{"WL", 0.00019778139357124058604},
        ValueCase{"WC", 0.00019569770409247217553}));

// The figures the lab's page is checked by: R = 10, L = 10m, C = 1u, f = 1.6k.
TEST(ReadoutText, ShowsFourDigitsWithPrefixAndTheDecimalSymbol) {
  Lab lab;
  // The comma has to be in place before the inputs, because f is typed with one. U0 is left alone:
  // none of the readouts checked below depends on it.
  lab.SetDecimalSymbol(',');
  lab.SetInput("R", "10");
  lab.SetInput("L", "10m");
  lab.SetInput("C", "1\xC2\xB5");
  lab.SetInput("f", "1,6k");
  lab.Update();
  EXPECT_EQ(lab.ReadoutText("f0"), "1,592 kHz");
  EXPECT_EQ(lab.ReadoutText("Q"), "10,00");
  EXPECT_EQ(lab.ReadoutText("Z"), "10,06 \xCE\xA9");
  EXPECT_EQ(lab.ReadoutText("phi"), "6,046\xC2\xB0");
  // R / 2L = 500 per second, with no prefix glued onto the reciprocal unit.
  EXPECT_EQ(lab.ReadoutText("alpha"), "500,0 s\xE2\x81\xBB\xC2\xB9");
  EXPECT_EQ(lab.ReadoutText("tau"), "2,000 ms");
  // The mode is a word as text and a number as value: 0 here for underdamped, while the limit
  // cases expect 1 for critical and 2 for overdamped.
  EXPECT_EQ(lab.ReadoutText("mode"), "under");
  EXPECT_EQ(lab.ReadoutValue("mode"), 0);
}

// Six inputs as typed, and the value and note one readout must then give. In the cases below, note
// 1 goes with an infinite value, 2 with an fd of 0 because nothing oscillates, 3 with a finite
// value at f = 0 or U0 = 0, 4 with a run too short for a peak, 5 with a diverged run and 6 with a
// damping that counts as critical.
struct LimitCase {
  std::string_view Name;
  std::string_view R, L, C, F, U0, Span;
  std::string_view Id;
  double Expected;
  int Note;
};

class ReadoutInTheLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(ReadoutInTheLimit, TakesTheLimitAndSaysSo) {
  const LimitCase& c = GetParam();
  Lab lab;
  // The first pair names the element type, and the braced ones after it are converted to that
  // type. A refused input ends the test here, since the readouts would then belong to another
  // circuit.
  for (auto [key, text] :
       {std::pair{"R", c.R}, {"L", c.L}, {"C", c.C}, {"f", c.F}, {"U0", c.U0}, {"span", c.Span}})
    ASSERT_EQ(lab.SetInput(key, text), 0) << key;
  lab.Update();
  // Compared exactly, which also works for infinity, as it equals itself.
  EXPECT_EQ(lab.ReadoutValue(c.Id), c.Expected) << c.Id;
  EXPECT_EQ(lab.ReadoutNote(c.Id), c.Note) << c.Id;
  // No readout is ever NaN.
  for (std::string_view id : {"f0",
                              "omega0",
                              "T",
                              "alpha",
                              "tau",
                              "zeta",
                              "mode",
                              "fd",
                              "Q",
                              "bandwidth",
                              "f1",
                              "f2",
                              "XL",
                              "XC",
                              "X",
                              "Z",
                              "phi",
                              "I",
                              "Irms",
                              "UR",
                              "UL",
                              "UC",
                              "P",
                              "powerFactor",
                              "WL",
                              "WC",
                              "peak",
                              "stepError",
                              "stepErrorRelative"})
    EXPECT_FALSE(std::isnan(lab.ReadoutValue(id))) << id;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// With L = C = 1, f0 = 1/2π = 0.159 Hz, so f = 0.1 lies below resonance and f = 0.2 above. The
// damping cases follow from zeta = R/2 · sqrt(C/L): 10 mH and 100 µF give a root of 0.1, so 20 Ω
// makes 1 and 100 Ω makes 5. The names become test names and have to be distinct and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReadoutInTheLimit,
    testing::Values(
        LimitCase{"NoResistanceTau", "0", "1", "1", "0.2", "2", "auto", "tau", kInfinity, 1},
        LimitCase{"NoResistanceQ", "0", "1", "1", "0.2", "2", "auto", "Q", kInfinity, 1},
        LimitCase{"NoResistanceBandwidth", "0", "1", "1", "0.2", "2", "auto", "bandwidth", 0, 0},
        // With R = 0, X = omega L - 1/(omega C) alone: phi is -90 degrees below resonance.
        LimitCase{"NoResistancePhi", "0", "1", "1", "0.1", "2", "auto", "phi", -90, 0},
        LimitCase{"NoResistancePowerFactor", "0", "1", "1", "0.1", "2", "auto", "powerFactor", 0,
                  0},
        LimitCase{"NoGeneratorT", "1", "1", "1", "0", "2", "auto", "T", kInfinity, 1},
        LimitCase{"NoGeneratorXC", "1", "1", "1", "0", "2", "auto", "XC", kInfinity, 1},
        LimitCase{"NoGeneratorX", "1", "1", "1", "0", "2", "auto", "X", -kInfinity, 1},
        LimitCase{"NoGeneratorZ", "1", "1", "1", "0", "2", "auto", "Z", kInfinity, 1},
        LimitCase{"NoGeneratorXL", "1", "1", "1", "0", "2", "auto", "XL", 0, 3},
        LimitCase{"NoGeneratorPhi", "1", "1", "1", "0", "2", "auto", "phi", -90, 3},
        LimitCase{"NoGeneratorI", "1", "1", "1", "0", "2", "auto", "I", 0, 3},
        LimitCase{"NoGeneratorUC", "1", "1", "1", "0", "2", "auto", "UC", 0, 3},
        LimitCase{"NoGeneratorPeak", "1", "1", "1", "0", "2", "auto", "peak", 0, 3},
        LimitCase{"NoAmplitudeI", "1", "1", "1", "0.2", "0", "auto", "I", 0, 3},
        // 20 Ω, 10 mH, 100 µF: zeta is 1 within the rounding of the three doubles.
        LimitCase{"CriticalMode", "20", "10m", "100u", "0.2", "2", "auto", "mode", 1, 6},
        LimitCase{"CriticalFd", "20", "10m", "100u", "0.2", "2", "auto", "fd", 0, 2},
        LimitCase{"OverdampedMode", "100", "10m", "100u", "0.2", "2", "auto", "mode", 2, 0},
        LimitCase{"OverdampedFd", "100", "10m", "100u", "0.2", "2", "auto", "fd", 0, 2},
        // zeta = 1 - 1e-9 is underdamped, well outside the rounding.
        LimitCase{"JustUnderdampedMode", "19.99999998", "10m", "100u", "0.2", "2", "auto", "mode",
                  0, 0},
        // Four periods of 5 s are 20 s: a run of 19 s takes no peak.
        LimitCase{"ShortRunPeak", "1", "1", "1", "0.2", "2", "19", "peak", 0, 4},
        // A step of 1000/12 s makes the Heun steps blow up: nothing measured.
        LimitCase{"DivergedPeak", "1", "1", "1", "0.2", "2", "1e6", "peak", 0, 5},
        LimitCase{"DivergedStepError", "1", "1", "1", "0.2", "2", "1e6", "stepError", 0, 5}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace rlc
