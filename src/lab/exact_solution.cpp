#include "lab/exact_solution.h"

#include <array>

#include "elementary/exponential.h"
#include "elementary/trigonometric.h"

namespace rlc {
namespace {

using X = Extended;

// Below this |delta| t^2 the transient's series converge quickly and keep their digits where the
// closed forms cancel: near critical damping, and for any t small against the natural period.
constexpr double kSeriesLimit = 0.25;
// 0.25^13 / 26! is below 2^-90.
constexpr int kSeriesTerms = 13;

// The rotation and the transient's matrix over one step width, as doubles.
struct StepFactors {
  double H = -1;
  double Cosine = 1;
  double Sine = 0;
  double Even = 1;     // e^(-alpha h) C(h)
  double Odd = 0;      // e^(-alpha h) S(h)
  double OddBack = 0;  // -delta e^(-alpha h) S(h)
};

}  // namespace

ExactSolution::ExactSolution(const LabCircuit& c) {
  const X R{c.R};
  const X L{c.L};
  const X C{c.C};
  const X U0{c.U0};
  omega_ = X{c.Omega};
  alpha_ = R / (X{2} * L);
  omega0Squared_ = X{1} / (L * C);
  // (4L - R^2 C) / (4 L^2 C) keeps its digits near critical damping, where the difference of the
  // squares would not.
  delta_ = (X{4} * L - R * R * C) / (X{4} * L * L * C);
  // The steady state from the impedance with both parts multiplied by omega C, so no 1/omega
  // appears and omega = 0 gives zero: Y = omega^2 L C - 1 = X omega C.
  const X w = omega_ * C;
  const X y = omega_ * omega_ * L * C - X{1};
  const X d = R * w * R * w + y * y;
  if (d == X{}) {
    // No resistance at resonance: L i'' + i/C = -U0 omega cos(omega t) grows as t sin(omega t).
    resonantFactor_ = -U0 / (X{2} * L);
  } else {
    sineFactor_ = -U0 * R * w * w / d;
    cosineFactor_ = U0 * w * y / d;
  }
  evenFactor_ = -cosineFactor_;
  oddFactor_ = X{c.InitialSlope} - sineFactor_ * omega_ + alpha_ * evenFactor_;
}

ExactSolution::Transient ExactSolution::TransientAt(Extended t) const {
  const X x = delta_ * t * t;
  if (Abs(x) < X{kSeriesLimit}) {
    // sum (-x)^n / (2n)! and t sum (-x)^n / (2n+1)!, Horner's way with the divisions folded in.
    X even{1};
    X odd{1};
    for (int n = kSeriesTerms; n >= 1; --n) {
      even = X{1} - x * even / X{(2 * n - 1) * (2 * n)};
      odd = X{1} - x * odd / X{(2 * n) * (2 * n + 1)};
    }
    const X decay = Exp(-alpha_ * t);
    return {decay * even, decay * t * odd};
  }
  if (delta_ > X{}) {
    const X wd = Sqrt(delta_);
    const ExtendedSineCosine sc = SinCos(wd * t);
    const X decay = Exp(-alpha_ * t);
    return {decay * sc.Cosine, decay * sc.Sine / wd};
  }
  // e^(-alpha t) cosh(g t) and sinh(g t)/g from the two decays, the slower one g - alpha =
  // -omega0^2 / (g + alpha) without cancellation.
  const X g = Sqrt(-delta_);
  const X slow = Exp(-omega0Squared_ / (g + alpha_) * t);
  const X fast = Exp(-(g + alpha_) * t);
  return {(slow + fast) / X{2}, (slow - fast) / (X{2} * g)};
}

Extended ExactSolution::CurrentAt(Extended t) const {
  const ExtendedSineCosine sc = SinCos(omega_ * t);
  const Transient tr = TransientAt(t);
  return sineFactor_ * sc.Sine + cosineFactor_ * sc.Cosine + resonantFactor_ * t * sc.Sine +
         evenFactor_ * tr.Even + oddFactor_ * tr.Odd;
}

void ExactSolution::Currents(std::span<const double> times, std::span<double> out) const {
  // The step widths of a run repeat: t grows by h rounded to the times' grid, which changes only
  // where t enters a new binade. A few factors serve all steps.
  std::array<StepFactors, 4> cache{};
  std::size_t next = 0;
  const auto factorsOf = [&](double h) -> const StepFactors& {
    for (const StepFactors& f : cache)
      if (f.H == h) return f;
    StepFactors& f = cache[next];
    next = (next + 1) % cache.size();
    const ExtendedSineCosine sc = SinCos(omega_ * X{h});
    const Transient tr = TransientAt(X{h});
    f = {h,
         sc.Cosine.ToDouble(),
         sc.Sine.ToDouble(),
         tr.Even.ToDouble(),
         tr.Odd.ToDouble(),
         (-delta_ * tr.Odd).ToDouble()};
    return f;
  };
  const double a = sineFactor_.ToDouble();
  const double b = cosineFactor_.ToDouble();
  const double k = resonantFactor_.ToDouble();
  const double even = evenFactor_.ToDouble();
  const double odd = oddFactor_.ToDouble();
  double cosine = 1;
  double sine = 0;
  double e = 1;
  double o = 0;
  for (std::size_t n = 0; n < times.size(); ++n) {
    const double t = times[n];
    if (n % kRefreshInterval == 0) {
      const ExtendedSineCosine sc = SinCos(omega_ * X{t});
      const Transient tr = TransientAt(X{t});
      cosine = sc.Cosine.ToDouble();
      sine = sc.Sine.ToDouble();
      e = tr.Even.ToDouble();
      o = tr.Odd.ToDouble();
    } else {
      // The difference of two successive times is exact.
      const StepFactors& f = factorsOf(t - times[n - 1]);
      const double c = cosine * f.Cosine - sine * f.Sine;
      sine = sine * f.Cosine + cosine * f.Sine;
      cosine = c;
      const double en = f.Even * e + f.OddBack * o;
      o = f.Odd * e + f.Even * o;
      e = en;
    }
    out[n] = a * sine + b * cosine + k * t * sine + even * e + odd * o;
  }
}

}  // namespace rlc
