#pragma once

// The closed form of the lab's equation, L i'' + R i' + i/C = dU/dt with U = U0 sin(omega t + pi),
// from i(0) = 0 and di/dt(0) = slope: the steady state plus the decaying transient, in every mode
// of damping, also a hair from critical, at resonance, without a generator and without R.

#include <span>

#include "extended/extended.h"

namespace rlc {

struct LabCircuit {
  double U0 = 0;
  double R = 0;
  double L = 1;
  double C = 1;
  double Omega = 0;
  double InitialSlope = 0;
};

class ExactSolution {
 public:
  explicit ExactSolution(const LabCircuit& circuit);

  // i(t), worked out afresh in extended precision.
  Extended CurrentAt(Extended t) const;

  // i at each of the increasing times, which start at 0: out[k] = i(times[k]). Between fresh
  // values every kRefreshInterval states it rotates the last ones on by each step in double
  // arithmetic, which is much quicker and stays within 1e-13 of the amplitude.
  void Currents(std::span<const double> times, std::span<double> out) const;

  static constexpr int kRefreshInterval = 128;

 private:
  // e^(-alpha t) (C(t), S(t)), where C'' = -delta C, C(0) = 1, C'(0) = 0 and S = integral of C:
  // cos(wd t) and sin(wd t)/wd underdamped, cosh and sinh(g t)/g overdamped, 1 and t critical.
  struct Transient {
    Extended Even;
    Extended Odd;
  };
  Transient TransientAt(Extended t) const;

  Extended alpha_;
  Extended delta_;  // omega0^2 - alpha^2
  Extended omega0Squared_;
  Extended omega_;
  // i = A sin(wt) + B cos(wt) + K t sin(wt) + a Even(t) + b Odd(t)
  Extended sineFactor_;
  Extended cosineFactor_;
  Extended resonantFactor_;  // nonzero only undamped at resonance, where the amplitude grows
  Extended evenFactor_;
  Extended oddFactor_;
};

}  // namespace rlc
