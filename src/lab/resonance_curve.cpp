/*
 * Frames a resonance on a logarithmic frequency axis, samples it and labels it. AutoCurveRange
 * gives a CurveRange from the component values; CurveFrequency, CurvePosition and CurveFrequencyAt
 * convert between that axis and hertz; SteadyResponseAt gives the current at one frequency. Only
 * the two tick functions check the range with IsUsable, so the conversions and the field text need
 * one that already passes.
 */
#include "lab/resonance_curve.h"

#include <algorithm>
#include <cmath>

#include "elementary/exponential.h"
#include "elementary/logarithm.h"
#include "elementary/trigonometric.h"
#include "lab/si_text.h"
#include "lab/ticks.h"
#include "simulation/constants.h"

namespace rlc {
namespace {

using X = Extended;

// The bandwidth's share of the axis once the resonance is sharp, and the margin on each side of it
// while it is broad.
constexpr int kBandwidthShare = 10;
constexpr int kDecadesBeside = 1;
constexpr int kFewestDecadeTicks = 3;
constexpr int kFewestFieldDigits = 3;
constexpr int kMostFieldDigits = 17;

// Goes through decimal text, so a tick such as 2·10^-3 is the nearest double and not a rounded
// product.
double PowerOfTen(int lead, int power) {
  const std::string digits = std::to_string(lead);
  return NearestDouble({.WholeDigits = digits, .FractionDigits = {}, .Exponent = power});
}

int FloorLog10(double value) {
  return static_cast<int>(std::floor(Log10(X{value}).ToDouble()));
}

// 1, 2 and 5 times each power of ten within the range, or the powers alone, or every few of them,
// for at most count ticks.
std::vector<double> DecadeTicks(CurveRange range, int count) {
  const int low = FloorLog10(range.From);
  const int high = FloorLog10(range.To);
  const auto within = [&](double value) { return range.From <= value && value <= range.To; };
  std::vector<double> ticks;
  for (int power = low; power <= high; ++power)
    for (int lead : {1, 2, 5})
      if (within(PowerOfTen(lead, power))) ticks.push_back(PowerOfTen(lead, power));
  if (static_cast<int>(ticks.size()) <= count) return ticks;
  const int decades = high - low + 1;
  // Decades per tick, rounded up: 12 decades for 5 ticks give (12 + 4) / 5 = 3, so only powers
  // divisible by 3 stay. The max keeps a count of 0 from dividing by zero.
  const int stride = (decades + count - 1) / std::max(count, 1);
  ticks.clear();
  for (int power = low; power <= high; ++power)
    if (power % stride == 0 && within(PowerOfTen(1, power))) ticks.push_back(PowerOfTen(1, power));
  return ticks;
}

// The field's text from FormatSi's: "1,620 kHz" -> "1,62k".
std::string FieldText(double value, int digits, char decimalSymbol) {
  std::string text = FormatSi(value, "Hz", decimalSymbol, digits);
  text.erase(text.size() - 2);
  const std::size_t space = text.find(' ');
  if (space != std::string::npos) text.erase(space, 1);
  const std::size_t decimal = text.find(decimalSymbol);
  if (decimal == std::string::npos) return text;
  // After the fraction digits may come a prefix or an exponent, which has to survive the trimming
  // of zeros: "2,00k" becomes "2k".
  std::size_t end = text.find_first_not_of("0123456789", decimal + 1);
  if (end == std::string::npos) end = text.size();
  std::size_t kept = end;
  while (kept > decimal + 1 && text[kept - 1] == '0') --kept;
  if (kept == decimal + 1) kept = decimal;
  text.erase(kept, end - kept);
  return text;
}

}  // namespace

CurveRange AutoCurveRange(const LabValues& v) {
  const X R{v.R};
  const X L{v.L};
  const X C{v.C};
  const X rootLC = Sqrt(L * C);
  const X f0 = X{1} / rootLC / (X{2} * kPi);
  const X decades = X{kDecadesBeside} * Log(X{10});
  X halfWidth = decades;
  if (v.R > 0) {
    // f2/f0 = (sqrt(omega0^2 + alpha^2) + alpha)/omega0, and f0/f1 the same.
    const X alpha = R / (X{2} * L);
    const X root = Sqrt(X{1} / (L * C) + alpha * alpha);
    const X bandwidth = Log((root + alpha) * rootLC);
    // Here bandwidth is ln(f2/f0), half the band on the log axis, so ten times it on each side
    // leaves the band a tenth of the whole. That is the smaller choice while bandwidth is below
    // ln(10)/9, about 0.256.
    halfWidth = std::min(X{kBandwidthShare} * bandwidth, bandwidth + decades);
  }
  const X spread = Exp(halfWidth);
  return {(f0 / spread).ToDouble(), (f0 * spread).ToDouble()};
}

bool IsUsable(CurveRange range) {
  return range.From > 0 && range.From < range.To && std::isfinite(range.To);
}

double CurveFrequency(CurveRange range, int count, int k) {
  // Log followed by Exp may miss the ends by a rounding, so both are returned as given.
  if (k == 0) return range.From;
  if (k == count - 1) return range.To;
  // Each operation is monotone, so the points never decrease.
  const X low = Log(X{range.From});
  return Exp(low + X{k} * (Log(X{range.To}) - low) / X{count - 1}).ToDouble();
}

double CurvePosition(CurveRange range, double frequency) {
  const X low = Log(X{range.From});
  return ((Log(X{frequency}) - low) / (Log(X{range.To}) - low)).ToDouble();
}

double CurveFrequencyAt(CurveRange range, double position) {
  const X low = Log(X{range.From});
  return Exp(low + X{position} * (Log(X{range.To}) - low)).ToDouble();
}

SteadyResponse SteadyResponseAt(const LabValues& v, double frequency) {
  // The readouts' formulas, with omega stored as the run stores it.
  const X omega{(X{2} * kPi * X{frequency}).ToDouble()};
  const X R{v.R};
  const X L{v.L};
  const X C{v.C};
  const X w = omega * C;
  // The impedance is multiplied through by omega·C, so U0/|Z| becomes U0·w / zw. y is zero at
  // resonance, where U0/R is left.
  const X y = omega * omega * L * C - X{1};
  const X zw = Sqrt(R * w * R * w + y * y);
  const X reactance = omega * L - X{1} / (omega * C);
  return {.Amplitude = Abs(X{v.U0} * w / zw).ToDouble(),
          .Phase = (Atan2(reactance, R) * X{180} / kPi).ToDouble()};
}

std::vector<double> FrequencyTicks(CurveRange range, int count) {
  if (!IsUsable(range)) return {};
  std::vector<double> ticks = DecadeTicks(range, count);
  if (static_cast<int>(ticks.size()) >= kFewestDecadeTicks) return ticks;
  return TickValues(range.From, range.To, count);
}

double FrequencyTickStep(CurveRange range, int count) {
  // Repeats the choice made in FrequencyTicks: the two have to agree for the same range and count,
  // or the texts would follow a step the ticks don't have.
  if (!IsUsable(range) || static_cast<int>(DecadeTicks(range, count).size()) >= kFewestDecadeTicks)
    return 0;
  return TickStep(range.From, range.To, count);
}

std::string FrequencyFieldText(CurveRange range, double position, double resolution,
                               char decimalSymbol) {
  const double value = CurveFrequencyAt(range, position);
  const double low = CurveFrequencyAt(range, position - resolution / 2);
  const double high = CurveFrequencyAt(range, position + resolution / 2);
  // Each text is read back with ReadSiText: 1623.4 between 1622.9 and 1623.9 fails as "1.62k" and
  // passes as "1.623k". At 17 digits the text is taken regardless, which ends the loop.
  for (int digits = kFewestFieldDigits;; ++digits) {
    std::string text = FieldText(value, digits, decimalSymbol);
    const double read = ReadSiText(text, decimalSymbol).Value;
    if (digits == kMostFieldDigits || (low <= read && read <= high)) return text;
  }
}

}  // namespace rlc
