#pragma once

#include "plot/canvas.h"
#include "simulation/circuit_params.h"
#include "simulation/integration.h"

namespace rlc {

// Hears a run beside its plot: the window swaps its pictures and records the states, rlc-plot
// writes them as CSV.
class RunObserver {
 public:
  // The run has drawn its axes, so the states that follow replace whatever the plot showed. A run
  // that faults before it (an overflowing initial slope) leaves the plot as it was.
  virtual void RunStarted(const CircuitParams&) {}
  // Each plotted state, in order; after a fault, those drawn before it.
  virtual void OnState(const PlottedState&) {}

 protected:
  ~RunObserver() = default;
};

// What a run serves besides its plot.
struct RunCompanions {
  RunObserver* Observer = nullptr;
  StepArithmetic Arithmetic = kRunArithmetic;
};

// Clears pb, draws the axes, tells the observer, integrates 12000 steps while plotting I, Uc and U,
// and returns the integration's peak current, the largest |i| after four periods. A floating-point
// fault ends the run where it arises, leaving on pb what was drawn so far.
double RunSimulation(Canvas& pb, CircuitParams params, const RunCompanions& companions = {});

}  // namespace rlc
