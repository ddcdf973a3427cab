#pragma once

// The lab's inputs: their keys, default texts, and how a typed text becomes a value.

#include <optional>
#include <string>
#include <string_view>

namespace rlc {

enum class LabKey { kU0, kR, kL, kC, kF, kUc0, kSpan, kSteps };
inline constexpr int kLabKeyCount = 8;

// The key named by a field's id ("U0", "R", "L", "C", "f", "Uc0", "span", "steps").
std::optional<LabKey> LabKeyNamed(std::string_view name);

enum class InputError {
  kNone = 0,
  kNotANumber = 1,
  kNegative = 2,         // R, f
  kNotPositive = 3,      // L, C
  kStepsOutOfRange = 4,  // not a whole number from 120 to 120000
  kSpanNotPositive = 5,
  kTooLarge = 6,
};

inline constexpr int kMinimumSteps = 120;
inline constexpr int kMaximumSteps = 120000;

// The values a lab update works from. Uc0 and the span are absent when "auto".
struct LabValues {
  double U0 = 2;
  double R = 1;
  double L = 1;
  double C = 1;
  double F = 0.2;
  std::optional<double> Uc0;
  std::optional<double> Span;
  int Steps = 12000;
};

// The default text of a key in the language-neutral form ("0.2", "auto").
std::string_view DefaultShareText(LabKey key);

// Reads a text of the key into values (unchanged unless usable); "auto" is a text of Uc0 and the
// span alone.
InputError ReadLabInput(LabKey key, std::string_view text, char decimalSymbol, LabValues& values);

// Whether the key's value in force is its default.
bool IsDefault(LabKey key, const LabValues& values);

}  // namespace rlc
