#pragma once

// A run's step worked out in double arithmetic, for speed. A step counts only when every one of
// its lines is proven to equal the extended line rounded to a double; otherwise the caller takes
// the step line by line in extended precision.

#include "simulation/circuit_params.h"
#include "simulation/double_double.h"
#include "simulation/heun_kernel.h"

namespace rlc {

// What the quick steps of one run share. The quotients and pi are extended values held exactly as
// the sum of two doubles.
struct QuickStepSetup {
  DoubleDouble Drive;
  DoubleDouble Stiffness;
  DoubleDouble Damping;
  DoubleDouble Pi;
  double U0 = 0;
  double R = 0;
  double L = 0;
  double Omega = 0;
  double H = 0;
};

// What one step of a run computes besides the time: the two plotted voltages and the new current
// and slope.
struct StepLines {
  double U = 0;
  double Uc = 0;
  double I = 0;
  double DIDt = 0;
};

// Whether runs take quick steps unless told otherwise: only where a whole run is faster with them.
// With the software extended type (aarch64, WebAssembly, or forced) a line is costly, and a run's
// arithmetic took half the time with quick steps (2.8 against 5.5 ms); with the x87's, whose lines
// are cheap, it took 2.0 to 2.7 times as long with them (2.4 against 1.0 ms). docs/design.md has
// the figures.
inline constexpr bool kQuickStepsServeRuns = RLC_SOFTWARE_EXTENDED != 0;

// False where quick steps cannot serve the run: a quotient that two doubles cannot hold exactly.
bool PrepareQuickSteps(const QuotientsOfRun& quotients, const CircuitParams& params, double omega,
                       double h, QuickStepSetup& setup);

// The time after t and the generator's sine and cosine there, exactly as the extended lines give
// them; false where double arithmetic does not settle them.
bool QuickTime(const QuickStepSetup& setup, double t, double& next, GeneratorSineCosine& atNext);

// True when every line of the step from (i, didt) is settled; out then holds exactly what the
// extended lines give. Otherwise out means nothing. The sines and cosines are the generator's at
// the step's start and end. Has no side effects and never faults.
bool QuickStep(const QuickStepSetup& setup, double i, double didt, GeneratorSineCosine atStart,
               GeneratorSineCosine atEnd, StepLines& out);

}  // namespace rlc
