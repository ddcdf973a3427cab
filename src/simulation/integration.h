#pragma once

#include <cstdint>

#include "simulation/circuit_params.h"
#include "simulation/quick_step.h"

namespace rlc {

inline constexpr int kStepCount = 12000;

// One plotted state of a run: the time, the current and the two voltages at that time.
struct PlottedState {
  double T = 0;
  double I = 0;
  double Uc = 0;
  double U = 0;
  double DIDt = 0;
};

// Hears what an integration computes, in the order of its lines, so a listener that draws leaves
// exactly the points that come before a fault.
class RunListener {
 public:
  // The initial slope, the step width and the angular frequency are set; no state is reported yet.
  virtual void Started() = 0;
  // A state's current, before its voltages are worked out.
  virtual void CurrentReached(double t, double i) = 0;
  // The whole state, before the step from it.
  virtual void StateReached(const PlottedState& state) = 0;

 protected:
  ~RunListener() = default;
};

// How the steps are worked out. Both give the same bits; runs take the faster one for this build,
// tests and benchmarks either.
enum class StepArithmetic { Quick, LineByLine };
inline constexpr StepArithmetic kRunArithmetic =
    kQuickStepsServeRuns ? StepArithmetic::Quick : StepArithmetic::LineByLine;

// Integrates the circuit from i = 0 and t = 0 in 12000 steps over params.TimeSpan and returns the
// peak current: the largest |i| reached after a step whose time exceeds four periods, or 0. A
// floating-point fault ends it where it arises.
double Integrate(CircuitParams params, RunListener& listener,
                 StepArithmetic arithmetic = kRunArithmetic);

// A run of any number of steps of any width, from any initial slope: Integrate's run is one.
struct RunPlan {
  CircuitParams Circuit;  // its U0, R, L and C
  double Omega = 0;
  double H = 0;
  double InitialSlope = 0;
  int StepCount = kStepCount;
  // The peak is the largest |i| after a step whose time exceeds this.
  double PeakAfter = 0;
};

// Runs the plan: Started, then each state before the step from it, as Integrate does; returns the
// peak current. A floating-point fault ends it where it arises.
double IntegratePlan(const RunPlan& plan, RunListener& listener,
                     StepArithmetic arithmetic = kRunArithmetic);

// The time of a run's last state, reached after 12000 steps of span/12000 s; it depends on the
// span alone, as every run's times do.
double FinalTime(std::int32_t timeSpan);

// Whether a run with this final time and generator period takes a peak at all: its times grow, so
// some step's time exceeds four periods exactly when the last one does. Otherwise its peak is 0.
bool PeakIsTaken(double finalTime, double period);

}  // namespace rlc
