#pragma once

// The arithmetic of the integration step, line by line: each line is worked out in extended
// precision and stored as a double, which raises the fault of a non-finite result.

#include "common/fp_checks.h"
#include "simulation/constants.h"
#include "simulation/sine_cosine.h"

namespace rlc {

inline constexpr double kTrigLimit = 0x1p63;

// Sine and cosine of the generator's phase omega*t + pi, 0 from a magnitude of 2^63 on. The phase
// is formed in extended precision and stored as a double; its sine and cosine are correctly
// rounded, so they are the same bits on every processor, whatever the C library picks for it. One
// evaluation serves the run's U and the step's cosine.
using GeneratorPhase = SineCosine;

inline GeneratorPhase PhaseAt(double omega, double t) {
  const Extended phase = Extended{omega} * t + kPi;
  if (!(Abs(phase) < kTrigLimit)) return {};
  return CorrectlyRoundedSinCos(phase.ToDouble());
}

// The right-hand side's three quotients, (U0*omega)/L, 1/(L*C) and R/L, formed where each line
// needs them, so a zero L or C faults exactly there.
struct QuotientsByLine {
  double U0, R, L, C, omega;
  Extended Drive() const { return Divide(Extended{U0} * omega, Extended{L}); }
  Extended Stiffness() const { return Divide(Extended{1}, Extended{L} * C); }
  Extended Damping() const { return Divide(Extended{R}, Extended{L}); }
};

// The same quotients formed once for a whole run. With L and C nonzero no division can fault, and
// each extended value is bit for bit the one every line would form again.
struct QuotientsOfRun {
  Extended drive, stiffness, damping;
  explicit QuotientsOfRun(const QuotientsByLine& q)
      : drive(q.Drive()), stiffness(q.Stiffness()), damping(q.Damping()) {}
  Extended Drive() const { return drive; }
  Extended Stiffness() const { return stiffness; }
  Extended Damping() const { return damping; }
};

// d2i/dt2 from the cosine of the generator's phase, c.
template <class Quotients>
inline double SlopeOfSlope(const Quotients& q, double c, double i, double didt) {
  using X = Extended;
  const double a = StoreDouble(q.Drive() * c);
  const double b = StoreDouble(q.Stiffness() * i);
  const double e = StoreDouble(q.Damping() * didt);
  return StoreDouble((X{a} - b) - e);
}

// The voltages a run plots for a state: the generator's U, then the capacitor's Uc = U - R*i -
// L*di/dt.
struct PlottedVoltages {
  double U = 0;
  double Uc = 0;
};

inline PlottedVoltages VoltagesAt(double U0, double R, double L, double i, double didt,
                                  GeneratorPhase phase) {
  using X = Extended;
  const double u = StoreDouble(U0 * X{phase.Sine});
  return {u, StoreDouble((X{u} - X{R} * i) - X{L} * didt)};
}

// The current and its slope after a step.
struct HeunResult {
  double I = 0;
  double DIDt = 0;
};

// The time after t, a step of h on.
inline double NextTime(double t, double h) {
  return StoreDouble(Extended{t} + h);
}

// One predictor-corrector step of Heun's type on (i, di/dt), from the generator's phases at the
// step's start and at its end, NextTime(t, h). The time and its phase never fault, so the run forms
// them on its own, a step ahead, and the faults of the step's lines arise in their order.
template <class Quotients>
inline HeunResult HeunStep(const Quotients& q, double i, double didt, double h,
                           GeneratorPhase atStart, GeneratorPhase atEnd) {
  using X = Extended;
  const double a1 = SlopeOfSlope(q, atStart.Cosine, i, didt);
  const double vp = StoreDouble(didt + X{h} * a1);
  const double m1 = StoreDouble((X{didt} + vp) / 2.0);
  const double ip = StoreDouble(i + X{h} * m1);
  const double a2 = SlopeOfSlope(q, atEnd.Cosine, ip, vp);
  const double m2 = StoreDouble((X{a1} + a2) / 2.0);
  const double vn = StoreDouble(didt + X{h} * m2);
  const double m3 = StoreDouble((X{didt} + vn) / 2.0);
  const double in = StoreDouble(i + X{h} * m3);
  return {in, vn};
}

}  // namespace rlc
