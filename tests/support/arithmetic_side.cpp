/*
 * Runs the simulation and reads field texts with the arithmetic of the namespace it is compiled
 * in, and hands the results back in the arithmetic_side types. A circuit goes through ParamsOf
 * into RunSimulation, which draws on the runner's canvas while Recorder collects the states.
 * Record and Read turn an Exception into text in their result; Plot lets it pass to the caller.
 */
#include "support/arithmetic_side.h"

#include "common/errors.h"
#include "common/program_figures.h"
#include "numbers/field_conversion.h"
#include "plot/canvas.h"
#include "run/simulation_run.h"

namespace rlc {
namespace {

class Recorder : public RunObserver {
 public:
  explicit Recorder(std::vector<double>& states) : states_(states) {}
  void OnState(const PlottedState& state) override {
    // Four doubles go in for each state, so state k starts at index 4k.
    states_.insert(states_.end(), {state.T, state.I, state.Uc, state.U});
  }

 private:
  std::vector<double>& states_;
};

CircuitParams ParamsOf(const arithmetic_side::Circuit& circuit) {
  CircuitParams params;
  params.U0 = circuit.U0;
  params.R = circuit.R;
  params.L = circuit.L;
  params.C = circuit.C;
  params.Period = circuit.Period;
  params.TimeSpan = circuit.TimeSpan;
  params.Imax = circuit.Imax;
  return params;
}

class RunnerHere : public arithmetic_side::Runner {
 public:
  arithmetic_side::Run Record(const arithmetic_side::Circuit& circuit) override {
    arithmetic_side::Run run;
    Recorder recorder(run.States);
    try {
      run.Peak = RunSimulation(canvas_, ParamsOf(circuit), {.Observer = &recorder});
    } catch (const Exception& fault) {
      run.Fault = fault.what();
    }
    // The pixels are copied after a fault too, so they show the plot as far as it got, while Peak
    // is still 0.
    run.Pixels.assign(canvas_.Pixels().begin(), canvas_.Pixels().end());
    return run;
  }

  double Plot(const arithmetic_side::Circuit& circuit) override {
    return RunSimulation(canvas_, ParamsOf(circuit));
  }

  arithmetic_side::Field Read(std::string_view text) override {
    arithmetic_side::Field field;
    try {
      const Extended value = StrToFloat(text, '.');
      field.Significand = value.Bits().Significand;
      field.SignExponent = value.Bits().SignExponent;
      field.Stored = StoreFieldValue(value);
    } catch (const Exception& error) {
      field.Error = error.what();
    }
    return field;
  }

 private:
  Canvas canvas_{kPlotWidth, kPlotHeight, kWhite};
};

}  // namespace

std::unique_ptr<arithmetic_side::Runner> NewArithmeticRunner() {
  return std::make_unique<RunnerHere>();
}

}  // namespace rlc
