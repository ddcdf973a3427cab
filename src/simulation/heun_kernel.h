#pragma once

// The arithmetic of the integration step, line by line: each line is worked out in extended
// precision and stored as a double, which raises the fault of a non-finite result. These lines
// define a run's results; the quick steps only ever reproduce them.

#include "common/fp_checks.h"
#include "simulation/constants.h"
#include "simulation/sine_cosine.h"
#include "simulation/step_lines.h"

namespace rlc {

inline constexpr double kTrigLimit = 0x1p63;

// Sine and cosine of the generator's phase omega*t + pi, 0 from a magnitude of 2^63 on. The phase
// is formed in extended precision and stored as a double; its sine and cosine are correctly
// rounded, so they are the same bits on every processor, whatever the C library picks for it. One
// evaluation serves the run's U and the step's cosine.
using GeneratorSineCosine = SineCosine;

inline GeneratorSineCosine SineCosineAt(double omega, double t) {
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

// The shapes of step_lines.h in extended precision, each stored as a double in its turn.
template <class Quotients>
struct ExtendedLines {
  using X = Extended;
  const Quotients& q;

  static X Term(double value) { return X{value}; }
  static X Term(Factors product) { return X{product.A} * product.B; }

  double Product(double a, double b) const { return StoreDouble(X{a} * b); }
  double Drive(double c) const { return StoreDouble(q.Drive() * c); }
  double Stiffness(double i) const { return StoreDouble(q.Stiffness() * i); }
  double Damping(double didt) const { return StoreDouble(q.Damping() * didt); }
  template <class P, class Q>
  double Difference(double u, P p, Q e) const {
    return StoreDouble((X{u} - Term(p)) - Term(e));
  }
  double ScaledSum(double x, double h, double y) const { return StoreDouble(X{x} + X{h} * y); }
  double Mean(double x, double y) const { return StoreDouble((X{x} + y) / 2.0); }
};

template <class Quotients>
inline double SlopeOfSlope(const Quotients& q, double c, double i, double didt) {
  ExtendedLines<Quotients> lines{q};
  return step::SlopeOfSlope(lines, c, i, didt);
}

inline PlottedVoltages VoltagesAt(double U0, double R, double L, double i, double didt,
                                  GeneratorSineCosine atStart) {
  const QuotientsByLine noQuotients{};  // the voltages divide by nothing
  const ExtendedLines<QuotientsByLine> lines{noQuotients};
  return step::Voltages(lines, U0, R, L, i, didt, atStart.Sine);
}

// The time after t, a step of h on.
inline double NextTime(double t, double h) {
  return StoreDouble(Extended{t} + h);
}

// The step from (i, di/dt), from the generator's sine and cosine at the step's start and at its
// end, NextTime(t, h). The time and its phase never fault, so the run forms them on its own, a step
// ahead, and the faults of the step's lines arise in their order.
template <class Quotients>
inline HeunResult HeunStep(const Quotients& q, double i, double didt, double h,
                           GeneratorSineCosine atStart, GeneratorSineCosine atEnd) {
  ExtendedLines<Quotients> lines{q};
  return step::Heun(lines, i, didt, h, atStart.Cosine, atEnd.Cosine);
}

}  // namespace rlc
