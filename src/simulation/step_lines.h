#pragma once

// The lines of one step, in the order a run works them out, written once for every arithmetic. A
// Lines type gives each shape of line: the extended lines (heun_kernel.h) round it as the
// arithmetic model says and store it as a double, the quick lines (quick_lines.h) guess it in
// double arithmetic and keep what proves the guess. Everything here is always inlined, so it takes
// the instruction set of the code that calls it.

namespace rlc {

// A product that its line rounds and uses, but never stores.
struct Factors {
  double A = 0;
  double B = 0;
};

// The voltages a run plots for a state: the generator's U, then the capacitor's Uc = U - R*i -
// L*di/dt.
struct PlottedVoltages {
  double U = 0;
  double Uc = 0;
};

// The current and its slope after a step.
struct HeunResult {
  double I = 0;
  double DIDt = 0;
};

namespace step {

// U = U0 * sin, then Uc = (U - R*i) - L*di/dt.
template <class Lines>
[[gnu::always_inline]] inline PlottedVoltages Voltages(Lines& lines, double U0, double R, double L,
                                                       double i, double didt, double sine) {
  const double u = lines.Product(U0, sine);
  return {u, lines.Difference(u, Factors{R, i}, Factors{L, didt})};
}

// d2i/dt2 from the cosine of the generator's phase, c: (D*c - S*i) - Gamma*di/dt.
template <class Lines>
[[gnu::always_inline]] inline double SlopeOfSlope(Lines& lines, double c, double i, double didt) {
  const double a = lines.Drive(c);
  const double b = lines.Stiffness(i);
  const double e = lines.Damping(didt);
  return lines.Difference(a, b, e);
}

// One predictor-corrector step of Heun's type on (i, di/dt), from the cosines of the generator's
// phase at the step's start and at its end.
template <class Lines>
[[gnu::always_inline]] inline HeunResult Heun(Lines& lines, double i, double didt, double h,
                                              double cosineAtStart, double cosineAtEnd) {
  const double a1 = SlopeOfSlope(lines, cosineAtStart, i, didt);
  const double vp = lines.ScaledSum(didt, h, a1);
  const double m1 = lines.Mean(didt, vp);
  const double ip = lines.ScaledSum(i, h, m1);
  const double a2 = SlopeOfSlope(lines, cosineAtEnd, ip, vp);
  const double m2 = lines.Mean(a1, a2);
  const double vn = lines.ScaledSum(didt, h, m2);
  const double m3 = lines.Mean(didt, vn);
  const double in = lines.ScaledSum(i, h, m3);
  return {in, vn};
}

}  // namespace step
}  // namespace rlc
