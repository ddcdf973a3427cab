#include "simulation/integration.h"

#include <cmath>

#include "common/fp_checks.h"
#include "simulation/heun_kernel.h"
#include "simulation/quick_step.h"

namespace rlc {
namespace {

constexpr double kMinimumPeriod = 0.001;
constexpr int kPeriodsBeforePeak = 4;

// Four periods in double compare with every time as the exact product does: the product by 4 is
// exact, or an infinity of its sign beyond the double range.
double PeakAfter(double period) {
  return kPeriodsBeforePeak * period;
}

double StepWidth(std::int32_t timeSpan) {
  return StoreDouble(Extended{std::int64_t{timeSpan}} / Extended{kStepCount});
}

struct RunState {
  double i;
  double didt;
  double t;
  double h;
  double omega;
};

// quick is null where quick steps cannot serve the run; each step or time they do not settle is
// taken line by line, in the order of the run's lines, so faults arise exactly where they would.
// The time and the generator's phase never fault, so the loop works them out a step ahead, where
// the processor can overlap them with the step before.
template <class Quotients>
double Steps(const RunPlan& plan, const Quotients& q, const QuickStepSetup* quick, RunState s,
             RunListener& listener) {
  const CircuitParams& params = plan.Circuit;
  const double peakAfter = plan.PeakAfter;
  const auto advance = [&](double t, double& next, GeneratorSineCosine& atNext) {
    if (quick == nullptr || !QuickTime(*quick, t, next, atNext)) {
      next = NextTime(t, s.h);
      atNext = SineCosineAt(s.omega, next);
    }
  };
  double peakCurrent = 0;
  GeneratorSineCosine phase = SineCosineAt(s.omega, s.t);
  double tEnd = 0;
  GeneratorSineCosine phaseAtEnd;
  advance(s.t, tEnd, phaseAtEnd);
  for (int step = 0; step < plan.StepCount; ++step) {
    double tAfter = 0;
    GeneratorSineCosine phaseAfter;
    advance(tEnd, tAfter, phaseAfter);
    listener.CurrentReached(s.t, s.i);
    StepLines lines;
    const bool settled =
        quick != nullptr && QuickStep(*quick, s.i, s.didt, phase, phaseAtEnd, lines);
    if (!settled) {
      const PlottedVoltages voltages =
          VoltagesAt(params.U0, params.R, params.L, s.i, s.didt, phase);
      lines.U = voltages.U;
      lines.Uc = voltages.Uc;
    }
    listener.StateReached({s.t, s.i, lines.Uc, lines.U, s.didt});
    if (!settled) {
      const HeunResult next = HeunStep(q, s.i, s.didt, s.h, phase, phaseAtEnd);
      lines.I = next.I;
      lines.DIDt = next.DIDt;
    }
    s.i = lines.I;
    s.didt = lines.DIDt;
    s.t = tEnd;
    phase = phaseAtEnd;
    tEnd = tAfter;
    phaseAtEnd = phaseAfter;
    if (std::fabs(s.i) > peakCurrent && s.t > peakAfter) peakCurrent = std::fabs(s.i);
  }
  return peakCurrent;
}

}  // namespace

// The steps' times, line by line: a quick time equals the line it stands for.
double FinalTime(std::int32_t timeSpan) {
  const double h = StepWidth(timeSpan);
  double t = 0;
  for (int step = 0; step < kStepCount; ++step) t = NextTime(t, h);
  return t;
}

bool PeakIsTaken(double finalTime, double period) {
  return finalTime > PeakAfter(period);
}

double Integrate(CircuitParams params, RunListener& listener, StepArithmetic arithmetic) {
  using X = Extended;
  RunPlan plan{.Circuit = params, .PeakAfter = PeakAfter(params.Period)};
  // The capacitor starts charged to U0 (2 V when U0 is 0), so di/dt starts at -U0/L.
  plan.InitialSlope = StoreDouble(Divide(-X{params.U0}, X{params.L}));
  if (params.U0 == 0) plan.InitialSlope = StoreDouble(Divide(X{-2}, X{params.L}));
  plan.H = StepWidth(params.TimeSpan);
  if (std::fabs(params.Period) >= kMinimumPeriod)
    plan.Omega = StoreDouble(Divide(2.0 * kPi, X{params.Period}));
  return IntegratePlan(plan, listener, arithmetic);
}

double IntegratePlan(const RunPlan& plan, RunListener& listener, StepArithmetic arithmetic) {
  const CircuitParams& params = plan.Circuit;
  RunState s{};
  s.didt = plan.InitialSlope;
  s.h = plan.H;
  s.omega = plan.Omega;
  listener.Started();

  const QuotientsByLine byLine{params.U0, params.R, params.L, params.C, s.omega};
  if (params.C == 0)  // L is nonzero here, or the initial slope would have faulted
    return Steps(plan, byLine, nullptr, s, listener);
  const QuotientsOfRun quotients(byLine);
  QuickStepSetup quick;
  const bool quickServes = arithmetic == StepArithmetic::Quick &&
                           PrepareQuickSteps(quotients, params, s.omega, s.h, quick);
  return Steps(plan, quotients, quickServes ? &quick : nullptr, s, listener);
}

}  // namespace rlc
