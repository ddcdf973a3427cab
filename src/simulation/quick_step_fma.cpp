#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "simulation/double_double.h"
#include "simulation/quick_step.h"
#include "simulation/quick_step_proof.h"
#include "simulation/sine_cosine.h"

// The quick steps of x86-64 with AVX2 and FMA (simulation/quick_step_proof.h says how a line is
// proven): the guesses run in scalar arithmetic, as the step needs them; the proofs run four lines
// at a time, and a product's exact error is one fused multiply-add. Only the functions marked
// QUICK_ARITHMETIC use AVX2 and FMA; the processor check runs on any x86-64, so a processor
// without them never executes an instruction it lacks.
#define QUICK_ARITHMETIC __attribute__((target("avx2,fma")))

namespace rlc {
namespace {

using namespace quick_proof;

using Lanes = double __attribute__((vector_size(32)));
using LaneBits = std::int64_t __attribute__((vector_size(32)));

constexpr std::int64_t kMagnitudeBits = 0x7FFF'FFFF'FFFF'FFFF;
// A lane that proves nothing and passes: its exact value is its guess.
constexpr double kIdle = 1.5;

QUICK_ARITHMETIC inline Lanes Broadcast(double value) {
  return Lanes{value, value, value, value};
}

QUICK_ARITHMETIC inline Lanes Abs(Lanes v) {
  return __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneBits, v) & kMagnitudeBits);
}

QUICK_ARITHMETIC inline Lanes Fma(Lanes a, Lanes b, Lanes c) {
  return _mm256_fmadd_pd(a, b, c);
}

// Lanes set to all ones where the line is proven. A power of two has a nearer neighbour below; the
// exponent of |g| * (1 - 2^-53) gives that smaller half gap for it and the ordinary one otherwise.
// A tie is proven where r is exact and the extended line rounded nothing before it: g + r is then a
// midpoint, which 64 bits hold, and both arithmetics round it to even.
QUICK_ARITHMETIC inline LaneBits Proven(Lanes g, Lanes r, Lanes bound, LaneBits tiesExact) {
  const Lanes magnitude = Abs(g);
  const LaneBits scale = __builtin_bit_cast(LaneBits, magnitude * (1 - 0x1p-53)) & kExponentBits;
  const Lanes halfGap = __builtin_bit_cast(Lanes, scale) * 0x1p-53;
  const Lanes residual = Abs(r);
  return (magnitude >= kSmallest) & (magnitude <= kLargest) &
         ((residual + bound < halfGap) | (tiesExact & (residual == halfGap)));
}

QUICK_ARITHMETIC inline DoubleDouble TwoProduct(double a, double b) {
  const double product = a * b;
  return {product, std::fma(a, b, -product)};
}

QUICK_ARITHMETIC inline double ConstantProduct(DoubleDouble k, double y) {
  return std::fma(k.High, y, k.Low * y);
}

// The products of the right-hand side's three constants by y: r = (k.High * y - g) + k.Low * y,
// exact where the constant is a double. A zero constant's product is a zero of the extended
// product's sign.
QUICK_ARITHMETIC inline LaneBits ConstantProducts(const QuickStepSetup& k, Lanes y, Lanes g) {
  const Lanes high{k.Drive.High, k.Stiffness.High, k.Damping.High, 1};
  const Lanes low{k.Drive.Low, k.Stiffness.Low, k.Damping.Low, 0};
  const Lanes r = Fma(high, y, -g) + low * y;
  const Lanes bound = Abs(g) * kExtendedError + Abs(r) * kResidualError;
  return Proven(g, r, bound, low == 0) | (high == 0);
}

}  // namespace

bool QuickArithmeticAvailable() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

QUICK_ARITHMETIC bool QuickTime(const QuickStepSetup& k, double t, double& next,
                                GeneratorPhase& phase) {
  const DoubleDouble time = TwoSum(t, k.H);
  const LineProof angle = PhaseLine(TwoProduct(k.Omega, time.High), k.Pi);
  const double g = angle.Guess;
  const LaneBits proven = Proven(
      Lanes{time.High, g, kIdle, kIdle}, Lanes{time.Low, angle.Residual, 0, 0},
      Lanes{std::fabs(time.High) * kExtendedError, angle.Bound, 0, 0}, LaneBits{-1, 0, 0, 0});
  if (_mm256_movemask_pd(__builtin_bit_cast(Lanes, proven)) != 0xF || !(std::fabs(g) < kTrigLimit))
    return false;
  next = time.High;
  phase = CorrectlyRoundedSinCos(g);
  return true;
}

QUICK_ARITHMETIC bool QuickStep(const QuickStepSetup& k, double i, double didt,
                                GeneratorPhase atStart, GeneratorPhase atEnd, StepLines& out) {
  // The guesses, in the order of the lines.
  const double u = k.U0 * atStart.Sine;
  const LineProof uc = DifferenceLine(u, TwoProduct(k.R, i), TwoProduct(k.L, didt));
  const double drive1 = ConstantProduct(k.Drive, atStart.Cosine);
  const double stiff1 = ConstantProduct(k.Stiffness, i);
  const double damp1 = ConstantProduct(k.Damping, didt);
  const LineProof a1 = DifferenceLine(drive1, {stiff1, 0}, {damp1, 0});
  const double vp = std::fma(k.H, a1.Guess, didt);
  const double sum1 = didt + vp;
  const double m1 = sum1 * 0.5;
  const double ip = std::fma(k.H, m1, i);
  const double drive2 = ConstantProduct(k.Drive, atEnd.Cosine);
  const double stiff2 = ConstantProduct(k.Stiffness, ip);
  const double damp2 = ConstantProduct(k.Damping, vp);
  const LineProof a2 = DifferenceLine(drive2, {stiff2, 0}, {damp2, 0});
  const double sum2 = a1.Guess + a2.Guess;
  const double m2 = sum2 * 0.5;
  const double vn = std::fma(k.H, m2, didt);
  const double sum3 = didt + vn;
  const double m3 = sum3 * 0.5;
  const double in = std::fma(k.H, m3, i);

  LaneBits proven = ConstantProducts(k, Lanes{atStart.Cosine, i, didt, kIdle},
                                     Lanes{drive1, stiff1, damp1, kIdle});
  proven &=
      ConstantProducts(k, Lanes{atEnd.Cosine, ip, vp, kIdle}, Lanes{drive2, stiff2, damp2, kIdle});

  // x + h * y, the product rounded on its own in the extended line.
  {
    const Lanes x{didt, i, didt, i};
    const Lanes y{a1.Guess, m1, m2, m3};
    const Lanes g{vp, ip, vn, in};
    const Lanes h = Broadcast(k.H);
    const Lanes p = h * y;
    const Lanes pError = Fma(h, y, -p);
    const Lanes s = x + p;
    Lanes sError;
    TwoSumError(x, p, s, sError);
    const Lanes c = sError + pError;
    const Lanes r = (s - g) + c;
    const Lanes bound = (Abs(p) + Abs(g)) * kExtendedError + (Abs(c) + Abs(r)) * kResidualError;
    proven &= Proven(g, r, bound, LaneBits{});
  }

  // The sums of the three means, before halving; r is exact.
  {
    const Lanes x{didt, a1.Guess, didt, kIdle};
    const Lanes y{vp, a2.Guess, vn, 0};
    const Lanes g{sum1, sum2, sum3, kIdle};
    Lanes r;
    TwoSumError(x, y, g, r);
    proven &= Proven(g, r, Abs(g) * kExtendedError, ~LaneBits{});
  }

  // The differences, and U, whose residual is exact and whose zero factor gives the signed zero
  // of the extended product.
  {
    const double uError = std::fma(k.U0, atStart.Sine, -u);
    const Lanes g{uc.Guess, a1.Guess, a2.Guess, u};
    const Lanes r{uc.Residual, a1.Residual, a2.Residual, uError};
    const Lanes bound{uc.Bound, a1.Bound, a2.Bound, std::fabs(u) * kExtendedError};
    const LaneBits tiesExact{-std::int64_t{uc.TieExact}, -std::int64_t{a1.TieExact},
                             -std::int64_t{a2.TieExact}, -1};
    const LaneBits zeroFactor{0, 0, 0, -std::int64_t{k.U0 == 0}};
    proven &= Proven(g, r, bound, tiesExact) | zeroFactor;
  }

  out = {u, uc.Guess, in, vn};
  return _mm256_movemask_pd(__builtin_bit_cast(Lanes, proven)) == 0xF;
}

}  // namespace rlc

#undef QUICK_ARITHMETIC
