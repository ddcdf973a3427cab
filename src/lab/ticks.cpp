#include "lab/ticks.h"

#include <cmath>
#include <string>

#include "lab/si_text.h"
#include "numbers/decimal_text.h"

namespace rlc {
namespace {

using X = Extended;

constexpr int kMaximumTicks = 1000;

struct Step {
  int Lead = 0;  // 1, 2 or 5
  int Power = 0;
};

// The smallest 1-2-5 step of at least (high - low) / count.
Step StepFor(double low, double high, int count) {
  const X raw = (X{high} - X{low}) / X{std::max(count, 1)};
  const RoundedDecimal r = RoundedDigits(raw, 3);
  const int mantissa = std::stoi(r.Digits);
  if (mantissa <= 100) return {1, r.Power};
  if (mantissa <= 200) return {2, r.Power};
  if (mantissa <= 500) return {5, r.Power};
  return {1, r.Power + 1};
}

bool Usable(double low, double high) {
  return std::isfinite(low) && std::isfinite(high) && low < high;
}

double Value(long long multiple, int power) {
  const std::string digits = std::to_string(multiple < 0 ? -multiple : multiple);
  DecimalNumber number{
      .Negative = multiple < 0, .WholeDigits = digits, .FractionDigits = {}, .Exponent = power};
  return NearestDouble(number);
}

}  // namespace

double TickStep(double low, double high, int count) {
  if (!Usable(low, high)) return 0;
  const Step s = StepFor(low, high, count);
  return Value(s.Lead, s.Power);
}

std::vector<double> TickValues(double low, double high, int count) {
  std::vector<double> ticks;
  if (!Usable(low, high)) return ticks;
  const Step s = StepFor(low, high, count);
  const X step{Value(s.Lead, s.Power)};
  // The multiples of the step from the first at or above low; each value is read from its
  // decimal, so 0.3 is the double nearest 0.3, not three times the double of 0.1.
  const X first = RoundToIntegral(X{low} / step);
  // Past 10^15 steps from zero the ticks would no longer be distinct doubles.
  if (Abs(first) > X{1e15}) return ticks;
  long long k = static_cast<long long>(first.ToDouble());
  while (Value(k * s.Lead, s.Power) > low) --k;
  while (Value(k * s.Lead, s.Power) < low) ++k;
  for (; static_cast<int>(ticks.size()) < kMaximumTicks; ++k) {
    const double value = Value(k * s.Lead, s.Power);
    if (value > high) break;
    ticks.push_back(value);
  }
  return ticks;
}

}  // namespace rlc
