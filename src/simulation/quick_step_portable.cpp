#include <cmath>
#include <cstdint>

#include "common/bit_cast.h"
#include "simulation/double_double.h"
#include "simulation/quick_step.h"
#include "simulation/quick_step_proof.h"
#include "simulation/sine_cosine.h"

// The quick steps in plain double arithmetic, for every build but x86-64's with the x87 type
// (simulation/quick_step_proof.h says how a line is proven). WebAssembly has no fused multiply-add,
// so a product's exact error comes from Dekker's algorithm. Each line forms its guess and its proof
// together: the error terms that prove the line also round its guess as one fused operation would,
// so that as many lines settle as with it.

namespace rlc {
namespace {

using namespace quick_proof;

// a * b - product exactly, for product = a * b rounded. Veltkamp's split gives each factor halves
// whose products are exact. A partial product that underflows errs by at most 2^-1075, far inside
// the bound of any line that is proven; beyond 2^995 the split overflows into NaN, which proves
// nothing.
inline double ProductError(double a, double b, double product) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double aScaled = a * kSplitter;
  const double aHigh = aScaled - (aScaled - a);
  const double aLow = a - aHigh;
  const double bScaled = b * kSplitter;
  const double bHigh = bScaled - (bScaled - b);
  const double bLow = b - bHigh;
  return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

inline DoubleDouble TwoProduct(double a, double b) {
  const double product = a * b;
  return {product, ProductError(a, b, product)};
}

// Whether the extended line, whose exact value is g + r within the bound, rounds to g. A power of
// two has a nearer neighbour below; the exponent of |g| * (1 - 2^-53) gives that smaller half gap
// for it and the ordinary one otherwise. A tie is proven where r is exact and the extended line
// rounded nothing before it: g + r is then a midpoint, which 64 bits hold, and both arithmetics
// round it to even. NaN proves nothing.
inline bool Proven(const LineProof& line) {
  const double magnitude = std::fabs(line.Guess);
  const auto scale = BitCast<std::uint64_t>(magnitude * (1 - 0x1p-53)) & kExponentBits;
  const double halfGap = BitCast<double>(scale) * 0x1p-53;
  const double residual = std::fabs(line.Residual);
  return (magnitude >= kSmallest) & (magnitude <= kLargest) &
         ((residual + line.Bound < halfGap) | (line.TieExact & (residual == halfGap)));
}

// x + h * y, the product rounded on its own in the extended line.
inline LineProof ScaledSum(double x, double h, double y) {
  const double p = h * y;
  const double pError = ProductError(h, y, p);
  const double s = x + p;
  double sError;
  TwoSumError(x, p, s, sError);
  const double c = sError + pError;
  const double g = s + c;
  const double r = (s - g) + c;
  const double bound = (std::fabs(p) + std::fabs(g)) * kExtendedError +
                       (std::fabs(c) + std::fabs(r)) * kResidualError;
  return {g, r, bound, false};
}

// x + y before halving; r is exact.
inline LineProof Sum(double x, double y) {
  const DoubleDouble sum = TwoSum(x, y);
  return {sum.High, sum.Low, std::fabs(sum.High) * kExtendedError, true};
}

// k * y for a constant held exactly as k.High + k.Low; exact where the constant is a double. A
// zero constant's product is a zero of the extended product's sign, whatever y's split gives.
inline LineProof ConstantProduct(DoubleDouble k, double y, bool& proven) {
  const double p = k.High * y;
  const double lowProduct = k.Low * y;
  if (k.High == 0) return {p + lowProduct, 0, 0, true};
  const double pError = ProductError(k.High, y, p);
  const double g = p + (pError + lowProduct);
  const double r = ((p - g) + pError) + lowProduct;
  const LineProof line{g, r, std::fabs(g) * kExtendedError + std::fabs(r) * kResidualError,
                       k.Low == 0};
  proven &= Proven(line);
  return line;
}

// d2i/dt2 from the cosine c of the generator's phase.
inline LineProof SlopeOfSlope(const QuickStepSetup& k, double c, double i, double didt,
                              bool& proven) {
  const double drive = ConstantProduct(k.Drive, c, proven).Guess;
  const double stiffness = ConstantProduct(k.Stiffness, i, proven).Guess;
  const double damping = ConstantProduct(k.Damping, didt, proven).Guess;
  return DifferenceLine(drive, {stiffness, 0}, {damping, 0});
}

}  // namespace

bool QuickArithmeticAvailable() {
  return true;
}

bool QuickTime(const QuickStepSetup& k, double t, double& next, GeneratorPhase& phase) {
  const DoubleDouble time = TwoSum(t, k.H);
  const LineProof angle = PhaseLine(TwoProduct(k.Omega, time.High), k.Pi);
  const LineProof sum{time.High, time.Low, std::fabs(time.High) * kExtendedError, true};
  if (!(Proven(sum) && Proven(angle)) || !(std::fabs(angle.Guess) < kTrigLimit)) return false;
  next = time.High;
  phase = CorrectlyRoundedSinCos(angle.Guess);
  return true;
}

bool QuickStep(const QuickStepSetup& k, double i, double didt, GeneratorPhase atStart,
               GeneratorPhase atEnd, StepLines& out) {
  bool proven = true;
  // U, whose zero factor gives the signed zero of the extended product.
  const double u = k.U0 * atStart.Sine;
  proven = (k.U0 == 0) ||
           Proven({u, ProductError(k.U0, atStart.Sine, u), std::fabs(u) * kExtendedError, true});
  const LineProof uc = DifferenceLine(u, TwoProduct(k.R, i), TwoProduct(k.L, didt));
  const LineProof a1 = SlopeOfSlope(k, atStart.Cosine, i, didt, proven);
  const LineProof vp = ScaledSum(didt, k.H, a1.Guess);
  const LineProof sum1 = Sum(didt, vp.Guess);
  const LineProof ip = ScaledSum(i, k.H, sum1.Guess * 0.5);
  const LineProof a2 = SlopeOfSlope(k, atEnd.Cosine, ip.Guess, vp.Guess, proven);
  const LineProof sum2 = Sum(a1.Guess, a2.Guess);
  const LineProof vn = ScaledSum(didt, k.H, sum2.Guess * 0.5);
  const LineProof sum3 = Sum(didt, vn.Guess);
  const LineProof in = ScaledSum(i, k.H, sum3.Guess * 0.5);
  proven = proven && Proven(uc) && Proven(a1) && Proven(vp) && Proven(sum1) && Proven(ip) &&
           Proven(a2) && Proven(sum2) && Proven(vn) && Proven(sum3) && Proven(in);
  out = {u, uc.Guess, in.Guess, vn.Guess};
  return proven;
}

}  // namespace rlc
