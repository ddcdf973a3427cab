#include "lab/lab_sliders.h"

#include <algorithm>
#include <array>

#include "lab/si_text.h"

namespace rlc {
namespace {

using X = Extended;

// The E24 series, in tenths.
constexpr std::array<int, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr int kPerDecade = static_cast<int>(kE24.size());

struct LogScale {
  int LowestPower;  // the value of position 0 is 10^LowestPower
  int Decades;
};

// R 0.1 Ω..10 kΩ, L 1 µH..10 H, C 1 nF..10 F, f 10 mHz..100 kHz.
std::optional<LogScale> ScaleOf(LabKey key) {
  switch (key) {
    case LabKey::kR:
      return LogScale{-1, 5};
    case LabKey::kL:
      return LogScale{-6, 7};
    case LabKey::kC:
      return LogScale{-9, 10};
    case LabKey::kF:
      return LogScale{-2, 7};
    default:
      return std::nullopt;
  }
}

constexpr int kU0Tenths = 200;  // 0..20 V

// The prefix's letter and the scale it stands for, for a number whose first digit is worth
// 10^power.
std::string PrefixedText(int tenths, int power, char decimalSymbol) {
  // tenths x 10^(power - 1), first digit at 10^power; the prefix is that of its thousands.
  int scale = power >= 0 ? power / 3 * 3 : -((-power + 2) / 3 * 3);
  std::string digits = std::to_string(tenths);
  const int integerDigits = power - scale + 1;  // 1 .. 3
  std::string text;
  if (static_cast<int>(digits.size()) > integerDigits) {
    text = digits.substr(0, static_cast<std::size_t>(integerDigits));
    const std::string fraction = digits.substr(static_cast<std::size_t>(integerDigits));
    if (fraction != "0") {
      text += decimalSymbol;
      text += fraction;
    }
  } else {
    text = digits;
    text.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
  }
  constexpr std::array<std::string_view, 7> kPrefixes = {"n", "\xC2\xB5", "m", "", "k", "M", "G"};
  const int index = scale / 3 + 3;
  if (index >= 0 && index < static_cast<int>(kPrefixes.size()))
    text += kPrefixes[static_cast<std::size_t>(index)];
  return text;
}

double SliderValue(LabKey key, int position) {
  return ReadSiText(SliderText(key, position, '.'), '.').Value;
}

}  // namespace

int SliderMax(LabKey key) {
  if (key == LabKey::kU0) return kU0Tenths;
  const std::optional<LogScale> scale = ScaleOf(key);
  return scale ? scale->Decades * kPerDecade : 0;
}

std::string SliderText(LabKey key, int position, char decimalSymbol) {
  position = std::clamp(position, 0, SliderMax(key));
  if (key == LabKey::kU0) {
    std::string text = std::to_string(position / 10);
    if (position % 10 != 0) {
      text += decimalSymbol;
      text += std::to_string(position % 10);
    }
    return text;
  }
  const std::optional<LogScale> scale = ScaleOf(key);
  if (!scale) return "";
  const int decade = position / kPerDecade;
  const int tenths = kE24[static_cast<std::size_t>(position % kPerDecade)];
  return PrefixedText(tenths, scale->LowestPower + decade, decimalSymbol);
}

int SliderPosition(LabKey key, double value) {
  const int last = SliderMax(key);
  if (last == 0) return 0;
  if (key == LabKey::kU0) {
    const X tenths = RoundToIntegral(X{value} * X{10});
    return static_cast<int>(std::clamp(tenths, X{0}, X{last}).ToDouble());
  }
  // The first position at or above the value, or the one below it when the value is nearer that on
  // the logarithmic scale: below the geometric mean of the two.
  int above = 0;
  while (above < last && SliderValue(key, above) < value) ++above;
  if (above == 0) return 0;
  const X high{SliderValue(key, above)};
  const X low{SliderValue(key, above - 1)};
  if (X{value} >= high) return above;
  return X{value} * X{value} < low * high ? above - 1 : above;
}

}  // namespace rlc
