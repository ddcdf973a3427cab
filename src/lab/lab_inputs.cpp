/*
 * Turns field ids into keys and typed texts into checked values. The two tables are indexed by
 * LabKey, so their entries must keep its order. ReadLabInput reads the number first, then checks
 * the key's range and assigns last, so a refused text changes nothing.
 */
#include "lab/lab_inputs.h"

#include <array>
#include <cmath>

#include "lab/si_text.h"

namespace rlc {
namespace {

constexpr std::array<std::string_view, kLabKeyCount> kNames = {"U0", "R",   "L",    "C",
                                                               "f",  "Uc0", "span", "steps"};
constexpr std::array<std::string_view, kLabKeyCount> kDefaults = {"2",   "1",    "1",    "1",
                                                                  "0.2", "auto", "auto", "12000"};

bool IsAuto(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  // Only spaces are trimmed and case counts: " auto " passes, "Auto" does not.
  return text == "auto";
}

}  // namespace

std::optional<LabKey> LabKeyNamed(std::string_view name) {
  // The match is exact, so "f" is a key and "F" is not.
  for (int k = 0; k < kLabKeyCount; ++k)
    if (kNames[static_cast<std::size_t>(k)] == name) return static_cast<LabKey>(k);
  return std::nullopt;
}

std::string_view DefaultShareText(LabKey key) {
  return kDefaults[static_cast<std::size_t>(key)];
}

InputError ReadLabInput(LabKey key, std::string_view text, char decimalSymbol, LabValues& values) {
  const bool autoAllowed = key == LabKey::kUc0 || key == LabKey::kSpan;
  // Tested before the number is read. For the other keys "auto" is read like any other text.
  if (autoAllowed && IsAuto(text)) {
    (key == LabKey::kUc0 ? values.Uc0 : values.Span).reset();
    return InputError::kNone;
  }
  const SiReading reading = ReadSiText(text, decimalSymbol);
  if (reading.Status == SiReadStatus::kNotANumber) return InputError::kNotANumber;
  if (reading.Status == SiReadStatus::kTooLarge) return InputError::kTooLarge;
  const double v = reading.Value;
  switch (key) {
    case LabKey::kU0:
      values.U0 = v;
      break;
    case LabKey::kR:
      // Zero is allowed and means no damping.
      if (v < 0) return InputError::kNegative;
      values.R = v;
      break;
    case LabKey::kL:
      // Zero is refused because L and C end up in divisors such as 1 / (L * C).
      if (!(v > 0)) return InputError::kNotPositive;
      values.L = v;
      break;
    case LabKey::kC:
      if (!(v > 0)) return InputError::kNotPositive;
      values.C = v;
      break;
    case LabKey::kF:
      if (v < 0) return InputError::kNegative;
      values.F = v;
      break;
    case LabKey::kUc0:
      values.Uc0 = v;
      break;
    case LabKey::kSpan:
      if (!(v > 0)) return InputError::kSpanNotPositive;
      values.Span = v;
      break;
    case LabKey::kSteps:
      // After this check the cast to int is exact; 12000.5 is refused because it differs from its
      // floor.
      if (v < kMinimumSteps || v > kMaximumSteps || v != std::floor(v))
        return InputError::kStepsOutOfRange;
      values.Steps = static_cast<int>(v);
      break;
  }
  return InputError::kNone;
}

bool IsDefault(LabKey key, const LabValues& values) {
  // A fresh LabValues supplies the default numbers, so its initializers and kDefaults must be
  // changed together.
  const LabValues defaults;
  switch (key) {
    case LabKey::kU0:
      return values.U0 == defaults.U0;
    case LabKey::kR:
      return values.R == defaults.R;
    case LabKey::kL:
      return values.L == defaults.L;
    case LabKey::kC:
      return values.C == defaults.C;
    case LabKey::kF:
      return values.F == defaults.F;
    case LabKey::kUc0:
      // Absence is the default here, so a typed value never counts as one.
      return !values.Uc0;
    case LabKey::kSpan:
      return !values.Span;
    case LabKey::kSteps:
      return values.Steps == defaults.Steps;
  }
  return false;
}

}  // namespace rlc
