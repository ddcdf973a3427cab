#include "simulation/circuit_model.h"

#include <cmath>

#include "common/fp_checks.h"
#include "simulation/constants.h"

namespace rlc {
namespace {

constexpr long double kTrigLimit = 0x1p63L;

}  // namespace

// The argument is rounded to a double and the function taken in double precision: accurate to the
// digits a run shows, and as fast as the plain library call.
double BoundedSin(long double x) {
  if (!(std::fabs(x) < kTrigLimit)) return 0;
  return std::sin(static_cast<double>(x));
}

double BoundedCos(long double x) {
  if (!(std::fabs(x) < kTrigLimit)) return 0;
  return std::cos(static_cast<double>(x));
}

double CurrentSecondDerivative(double R, double L, double C, double U0, double t, double i,
                               double didt, double omega) {
  using X = long double;
  const double c = BoundedCos(X{omega} * t + kPi);
  const double a = StoreDouble(Divide(X{U0} * omega, L) * c);
  const double b = StoreDouble(Divide(1, X{L} * C) * i);
  const double e = StoreDouble(Divide(R, L) * didt);
  return StoreDouble((X{a} - b) - e);
}

HeunResult HeunStep(CircuitParams params, double omega, double i, double didt, double t, double h) {
  using X = long double;
  const auto slope = [&](double time, double current, double currentSlope) {
    return CurrentSecondDerivative(params.R, params.L, params.C, params.U0, time, current,
                                   currentSlope, omega);
  };
  const double a1 = slope(t, i, didt);
  const double vp = StoreDouble(didt + X{h} * a1);
  const double m1 = StoreDouble((X{didt} + vp) / 2);
  const double ip = StoreDouble(i + X{h} * m1);
  const double tn = StoreDouble(X{t} + h);
  const double a2 = slope(tn, ip, vp);
  const double m2 = StoreDouble((X{a1} + a2) / 2);
  const double vn = StoreDouble(didt + X{h} * m2);
  const double m3 = StoreDouble((X{didt} + vn) / 2);
  const double in = StoreDouble(i + X{h} * m3);
  return {in, vn, tn};
}

}  // namespace rlc
