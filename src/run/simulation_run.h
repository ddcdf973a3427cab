#pragma once

#include "plot/canvas.h"
#include "run/picture_switch.h"
#include "simulation/circuit_params.h"
#include "simulation/integration.h"

namespace rlc {

// Sees every plotted state; lets a caller export the traces without the run storing them.
class StateObserver {
 public:
  // The run has drawn its axes, so the states that follow replace whatever the plot showed. A run
  // that faults before it (an overflowing initial slope) leaves the plot as it was.
  virtual void RunStarted(const CircuitParams&) {}
  virtual void OnState(const PlottedState& state) = 0;

 protected:
  ~StateObserver() = default;
};

// What a run serves besides its plot.
struct RunCompanions {
  PictureSwitch* Pictures = nullptr;  // the window's two pictures; none without a window
  StateObserver* States = nullptr;
  StepArithmetic Arithmetic = StepArithmetic::Quick;
};

// Clears pb, draws the axes, shows the legend, integrates 12000 steps while plotting I, Uc and U,
// and leaves in PeakCurrent the largest |i| after four periods. A floating-point fault ends the
// run where it arises, leaving on pb what was drawn so far.
void RunSimulation(Canvas& pb, CircuitParams params, double& PeakCurrent,
                   const RunCompanions& companions = {});

}  // namespace rlc
