// Whole runs with and without the quick steps: the same pixels, states, peak and fault.

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/bit_cast.h"
#include "common/errors.h"
#include "run/simulation_run.h"
#include "support/canvas_picture.h"

namespace rlc {
namespace {

class StateRecorder : public RunObserver {
 public:
  std::vector<PlottedState> states;
  int starts = 0;
  void RunStarted(const CircuitParams&) override { ++starts; }
  void OnState(const PlottedState& state) override { states.push_back(state); }
};

struct RunRecord {
  testing::CanvasPicture image;
  std::vector<PlottedState> states;
  double peak = -1;
  std::optional<std::string> fault;
  int starts = 0;
};

RunRecord Record(const CircuitParams& params, StepArithmetic arithmetic) {
  Canvas pb(600, 500, kWhite);
  StateRecorder recorder;
  RunRecord record;
  try {
    record.peak = RunSimulation(pb, params, {.Observer = &recorder, .Arithmetic = arithmetic});
  } catch (const Exception& fault) {
    record.fault = fault.Message();
  }
  record.image = testing::PictureOf(pb);
  record.states = std::move(recorder.states);
  record.starts = recorder.starts;
  return record;
}

bool SameBits(double a, double b) {
  return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

struct ArithmeticCase {
  const char* name;
  CircuitParams params;
  std::optional<std::string> fault;  // the fault both runs must end with
  int minimumStates;
};

class QuickAndLineByLine : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(QuickAndLineByLine, GiveTheSameRun) {
  const ArithmeticCase& c = GetParam();
  const RunRecord quick = Record(c.params, StepArithmetic::Quick);
  const RunRecord lines = Record(c.params, StepArithmetic::LineByLine);

  EXPECT_EQ(quick.fault, c.fault);
  EXPECT_EQ(lines.fault, c.fault);
  EXPECT_GE(lines.states.size(), static_cast<std::size_t>(c.minimumStates));
  EXPECT_TRUE(quick.image == lines.image);
  EXPECT_TRUE(SameBits(quick.peak, lines.peak)) << quick.peak << " vs " << lines.peak;
  EXPECT_EQ(quick.starts, lines.starts);
  ASSERT_EQ(quick.states.size(), lines.states.size());
  for (std::size_t k = 0; k < quick.states.size(); ++k) {
    const PlottedState& q = quick.states[k];
    const PlottedState& l = lines.states[k];
    ASSERT_TRUE(SameBits(q.T, l.T) && SameBits(q.I, l.I) && SameBits(q.Uc, l.Uc) &&
                SameBits(q.U, l.U))
        << "state " << k << std::hexfloat << ": quick " << q.T << ' ' << q.I << ' ' << q.Uc << ' '
        << q.U << ", line by line " << l.T << ' ' << l.I << ' ' << l.Uc << ' ' << l.U;
  }
}

CircuitParams Circuit(double u0, double r, double l, double c, double period, int span) {
  return {.U0 = u0, .R = r, .L = l, .C = c, .Period = period, .TimeSpan = span, .Imax = 10};
}

const std::string kOverflow = "Floating point overflow";
const std::string kInvalid = "Invalid floating point operation";

INSTANTIATE_TEST_SUITE_P(
    Runs, QuickAndLineByLine,
    ::testing::Values(
        ArithmeticCase{"start_values", Circuit(2, 1, 1, 1, 5, 10), std::nullopt, 12000},
        ArithmeticCase{"span30", Circuit(2, 1, 1, 1, 5, 30), std::nullopt, 12000},
        // Uc cancels to a few bits while the current grows as e^(20 t), until its pixel row leaves
        // the 64-bit range near |i| = 3.7e17, after about ln(3.7e17) / 20 = 2 s, step 800
        ArithmeticCase{"negative_r_grows", Circuit(2, -20, 1, 1, 5, 30), kInvalid, 800},
        ArithmeticCase{"currents_near_underflow", Circuit(1e-300, 1, 1, 1, 5, 10), std::nullopt,
                       12000},
        ArithmeticCase{"resonance_span201", Circuit(2, 1, 1, 1, 2 * std::numbers::pi, 201),
                       std::nullopt, 12000},
        // the initial slope overflows: nothing is drawn, no state is seen
        ArithmeticCase{"fault_before_the_first_point", Circuit(2, 1, 1e-310, 1, 5, 10), kOverflow,
                       0},
        // the red point of step 7 leaves the 64-bit pixel range
        ArithmeticCase{"fault_in_a_pixel_mid_run", Circuit(2, 1, 1e-4, 1e-4, 5, 10), kInvalid, 6},
        // 1/(L*C) = 1e310 lies beyond the doubles: the first step's stiffness term overflows
        ArithmeticCase{"fault_in_a_step", Circuit(2, 1, 1e-5, 1e-305, 5, 10), kOverflow, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rlc
