#pragma once

#include "plot/canvas.h"
#include "simulation/circuit_params.h"
#include "simulation/picture_switch.h"

namespace rlc {

inline constexpr int kStepCount = 12000;

// Observes every plotted state; lets a caller export the traces without the run storing them.
class StateObserver {
 public:
  virtual void OnState(double t, double i, double uc, double u) = 0;

 protected:
  ~StateObserver() = default;
};

// Clears pb, draws the axes, shows the legend, integrates 12000 steps while plotting I, Uc and U,
// and leaves in peakCurrent the largest |i| after four periods. A floating-point fault ends the
// run where it arises, leaving on pb what was drawn so far.
void RunSimulation(Canvas& pb, CircuitParams params, double& peakCurrent, PictureSwitch& pictures,
                   StateObserver* observer = nullptr);

}  // namespace rlc
