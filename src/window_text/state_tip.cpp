#include "window_text/state_tip.h"

#include <algorithm>

#include "numbers/decimal_text.h"

namespace rlc {
namespace {

// GeneralText, unlike printf, ignores the C library's locale; the window's separator is its own.
void AppendFourDigits(std::string& text, double value, char decimal) {
  std::string digits = GeneralText(value, 4);
  std::replace(digits.begin(), digits.end(), '.', decimal);
  text += digits;
}

}  // namespace

std::string StateTipText(const PlottedState& state, char decimal) {
  std::string text = "t = ";
  AppendFourDigits(text, state.T, decimal);
  text += " s   I = ";
  AppendFourDigits(text, state.I, decimal);
  text += " A   Uc = ";
  AppendFourDigits(text, state.Uc, decimal);
  text += " V   U = ";
  AppendFourDigits(text, state.U, decimal);
  text += " V";
  return text;
}

}  // namespace rlc
