/*
 * Runs the circuit simulation and draws it as it goes. RunSimulation derives the starting slope,
 * step width and angular frequency, prepares the canvas, then hands a RunState to Integrate.
 * Integrate plots each state before stepping from it, and carries the phase at a step's end over
 * as the next step's start.
 */
#include "simulation/simulation_run.h"

#include <cmath>

#include "common/fp_checks.h"
#include "plot/plot_area.h"
#include "simulation/heun_kernel.h"

namespace rlc {
namespace {

constexpr double kMinimumPeriod = 0.001;
constexpr int kPeriodsBeforePeak = 4;

struct RunState {
  double i;
  double didt;
  double t;
  double h;
  double omega;
};

template <class Quotients>
void Integrate(Canvas& pb, PlotWindow window, const CircuitParams& params, const Quotients& q,
               RunState s, double& peakCurrent, StateObserver* observer) {
  using X = long double;
  // A Period of 0.02 gives 0.08; a run whose times never pass this leaves peakCurrent at 0.
  const X peakAfter = X{kPeriodsBeforePeak} * params.Period;
  GeneratorPhase phase = PhaseAt(s.omega, s.t);
  for (int step = 0; step < kStepCount; ++step) {
    // Drawn before the voltages are worked out, so a fault in them still leaves this point on pb.
    PlotPoint(pb, window, s.t, s.i, 255, 0, 0);
    const double u = StoreDouble(params.U0 * X{phase.Sine});
    const double uc = StoreDouble((X{u} - X{params.R} * s.i) - X{params.L} * s.didt);
    PlotPoint(pb, window, s.t, uc, 0, 255, 0);
    PlotPoint(pb, window, s.t, u, 0, 0, 255);
    if (observer != nullptr) observer->OnState(s.t, s.i, uc, u);
    const HeunOutcome next = HeunStepWith(q, s.omega, s.i, s.didt, s.t, s.h, phase);
    s.i = next.State.I;
    s.didt = next.State.DIDt;
    s.t = next.State.T;
    phase = next.PhaseAtEnd;
    if (std::fabs(s.i) > peakCurrent && s.t > peakAfter) peakCurrent = std::fabs(s.i);
  }
}

}  // namespace

void RunSimulation(Canvas& pb, CircuitParams params, double& peakCurrent, PictureSwitch& pictures,
                   StateObserver* observer) {
  using X = long double;
  RunState s{};
  // The capacitor starts charged to U0 (2 V when U0 is 0), so di/dt starts at -U0/L.
  s.didt = StoreDouble(Divide(-X{params.U0}, params.L));
  // With L = 0.5 the slope becomes -4.
  if (params.U0 == 0) s.didt = StoreDouble(Divide(-2, X{params.L}));
  s.h = StoreDouble(static_cast<X>(params.TimeSpan) / kStepCount);
  // A shorter period keeps omega at the 0 from s{}, and a zero period never becomes a divisor.
  if (std::fabs(params.Period) >= kMinimumPeriod)
    s.omega = StoreDouble(Divide(2 * kPi, params.Period));

  PlotWindow window;
  MakePlotWindow(window, 0, params.Imax, params.TimeSpan, -params.Imax);
  DrawAxes(pb, params.TimeSpan, params.Imax);
  pictures.SetLegendVisible(true);
  pictures.SetCircuitVisible(false);

  // Integrate only raises this value, so it has to start from 0.
  peakCurrent = 0;
  const QuotientsByLine byLine{params.U0, params.R, params.L, params.C, s.omega};
  // With C at 0 the quotients are not prepared up front, so the first state is plotted before the
  // step that needs them.
  if (params.C != 0)  // L is nonzero here, or the initial slope would have faulted
    Integrate(pb, window, params, QuotientsOfRun(byLine), s, peakCurrent, observer);
  else
    Integrate(pb, window, params, byLine, s, peakCurrent, observer);
}

}  // namespace rlc
