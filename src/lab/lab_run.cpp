#include "lab/lab_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/errors.h"
#include "common/fp_checks.h"
#include "lab/exact_solution.h"
#include "lab/si_text.h"
#include "numbers/decimal_text.h"
#include "simulation/constants.h"
#include "simulation/integration.h"

namespace rlc {
namespace {

using X = Extended;

constexpr int kSpanPeriods = 10;
constexpr int kSpanTimeConstants = 5;
// e^-14 < 1e-6: what the switch-on leaves after this many envelope time constants lies below the
// step method's error at the lab's step counts.
constexpr int kSettledTimeConstants = 14;
constexpr int kStepsPerShortestTime = 25;
constexpr int kPeriodsBeforePeak = 4;

// 1, 2 or 5 times a power of ten: the nearest at or above value (or at or below it), read from
// its text so that it is the double nearest that round number.
double RoundSpan(X value, bool up) {
  const RoundedDecimal r = RoundedDigits(value, 3);
  const int mantissa = std::stoi(r.Digits);  // 100 .. 999
  int lead = 1;
  int power = r.Power;
  if (up) {
    lead = mantissa <= 100 ? 1 : mantissa <= 200 ? 2 : mantissa <= 500 ? 5 : 10;
  } else {
    lead = mantissa >= 500 ? 5 : mantissa >= 200 ? 2 : 1;
  }
  if (lead == 10) {
    lead = 1;
    ++power;
  }
  return ReadSiText(std::to_string(lead) + "e" + std::to_string(power), '.').Value;
}

// The states go to the traces, when there are any; the last state's time is kept either way.
class TraceListener final : public RunListener {
 public:
  explicit TraceListener(LabTraces* traces) : traces_(traces) {}
  void Started() override {}
  void CurrentReached(double, double) override {}
  void StateReached(const PlottedState& s) override {
    lastTime_ = s.T;
    if (!traces_) return;
    traces_->T.push_back(s.T);
    traces_->I.push_back(s.I);
    traces_->U.push_back(s.U);
    traces_->Uc.push_back(s.Uc);
    traces_->DIDt.push_back(s.DIDt);
  }
  double LastTime() const { return lastTime_; }

 private:
  LabTraces* traces_;
  double lastTime_ = 0;
};

// a - b in extended precision, stored as a double. Where a and b have one sign and lie within a
// factor of two of each other, or one is zero, the double difference is exact (Sterbenz), so it is
// the extended one without the software type's cost, which a step method's close values nearly
// always meet.
double Difference(double a, double b) {
  const double x = std::fabs(a);
  const double y = std::fabs(b);
  const bool exact =
      a == 0 || b == 0 || (std::signbit(a) == std::signbit(b) && x <= 2 * y && y <= 2 * x);
  return exact ? a - b : (X{a} - X{b}).ToDouble();
}

void ClearTraces(LabTraces& t, std::size_t room) {
  for (std::vector<double>* v : {&t.T, &t.I, &t.DIDt, &t.U, &t.Uc, &t.IExact, &t.Error}) {
    v->clear();
    v->reserve(room);
  }
  t.UR.clear();
  t.UL.clear();
}

}  // namespace

namespace {

// The larger of ten generator periods (natural ones without a generator) and timeConstants
// envelope time constants 2L/R, capped and rounded as AutoSpan says.
double SpanOf(const LabValues& v, int timeConstants) {
  const X twoPi = X{2} * kPi;
  const X naturalPeriod = twoPi * Sqrt(X{v.L} * X{v.C});
  X shortest = naturalPeriod;
  X span = X{kSpanPeriods} * naturalPeriod;
  if (v.F > 0) {
    const X period = X{1} / X{v.F};
    span = X{kSpanPeriods} * period;
    shortest = std::min(shortest, period);
  }
  if (v.R > 0) {
    span = std::max(span, X{timeConstants} * X{2} * X{v.L} / X{v.R});
    shortest = std::min(shortest, twoPi * X{v.L} / X{v.R});
  }
  const X cap = X{v.Steps} * shortest / X{kStepsPerShortestTime};
  const bool capped = cap < span;
  return RoundSpan(capped ? cap : span, !capped);
}

}  // namespace

double AutoSpan(const LabValues& v) {
  return SpanOf(v, kSpanTimeConstants);
}

double SettledSpan(const LabValues& v) {
  return SpanOf(v, kSettledTimeConstants);
}

double InitialCapacitorVoltage(const LabValues& v) {
  if (v.Uc0) return *v.Uc0;
  return v.U0 == 0 ? 2.0 : v.U0;
}

namespace {

// Where a run takes its peak from: after four generator periods, as the window does, or over the
// last four periods of the run (all of it where it is shorter).
enum class PeakWindow { kAfterFourPeriods, kLastFourPeriods };

// The values' run told to the traces (none for the peak alone); circuit gets what the exact
// solution needs.
LabRunResult IntegrateLab(const LabValues& v, LabTraces* traces, LabCircuit& circuit,
                          PeakWindow window = PeakWindow::kAfterFourPeriods) {
  LabRunResult result;
  result.Span = v.Span ? *v.Span : AutoSpan(v);
  circuit = {.U0 = v.F > 0 ? v.U0 : 0, .R = v.R, .L = v.L, .C = v.C};
  try {
    result.H = StoreDouble(X{result.Span} / X{v.Steps});
    if (v.F > 0) result.Omega = StoreDouble(X{2} * kPi * X{v.F});
    circuit.Omega = result.Omega;
    circuit.InitialSlope = StoreDouble(Divide(-X{InitialCapacitorVoltage(v)}, X{v.L}));
    RunPlan plan{.Circuit = {.U0 = circuit.U0, .R = v.R, .L = v.L, .C = v.C},
                 .Omega = result.Omega,
                 .H = result.H,
                 .InitialSlope = circuit.InitialSlope,
                 .StepCount = v.Steps,
                 .PeakAfter = std::numeric_limits<double>::infinity()};
    if (v.F > 0) {
      const double periods = kPeriodsBeforePeak * StoreDouble(X{1} / X{v.F});
      plan.PeakAfter = window == PeakWindow::kAfterFourPeriods
                           ? periods
                           : StoreDouble(std::max(X{}, X{result.Span} - X{periods}));
    }
    TraceListener listener(traces);
    result.Peak = IntegratePlan(plan, listener);
    result.PeakTaken =
        PeakIsTaken(StoreDouble(X{listener.LastTime()} + X{result.H}), plan.PeakAfter / 4);
  } catch (const EMathError&) {
    result.Diverged = true;
    result.Peak = 0;
  }
  return result;
}

}  // namespace

LabRunResult RunLab(const LabValues& v, LabTraces& traces) {
  ClearTraces(traces, static_cast<std::size_t>(v.Steps));
  LabCircuit circuit;
  LabRunResult result = IntegrateLab(v, &traces, circuit);
  const std::size_t n = traces.T.size();
  traces.IExact.resize(n);
  traces.Error.resize(n);
  ExactSolution(circuit).Currents(traces.T, traces.IExact);
  for (std::size_t k = 0; k < n; ++k) {
    const double error = Difference(traces.I[k], traces.IExact[k]);
    traces.Error[k] = error;
    result.StepError = std::max(result.StepError, std::fabs(error));
    result.ExactPeak = std::max(result.ExactPeak, std::fabs(traces.IExact[k]));
  }
  return result;
}

LabRunResult RunSettledPeak(const LabValues& v) {
  LabValues settled = v;
  settled.Span = SettledSpan(v);
  LabCircuit circuit;
  return IntegrateLab(settled, nullptr, circuit, PeakWindow::kLastFourPeriods);
}

void FillComponentVoltages(const LabValues& v, LabTraces& traces) {
  const std::size_t n = traces.T.size();
  traces.UR.resize(n);
  traces.UL.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    traces.UR[k] = (X{v.R} * X{traces.I[k]}).ToDouble();
    traces.UL[k] = (X{v.L} * X{traces.DIDt[k]}).ToDouble();
  }
}

}  // namespace rlc
