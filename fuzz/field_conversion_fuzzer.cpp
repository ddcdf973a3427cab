// libFuzzer target for reading field texts. The first input byte picks the decimal separator
// (bit 0: ',' instead of '.') and whether '#' repeats the character before it 1000 times (bit 1),
// which reaches digit strings far longer than the fuzzer's input size. Checks:
// - a rejected text throws EConvertError with the message naming the text (shortened past 100
//   characters);
// - acceptance agrees with an independent reading of the syntax, with glibc's strtold deciding
//   overflow, and an accepted value equals strtold's on the text rewritten in C-locale form;
// - an accepted value formatted with "0.00" reads back within the rounding of the format.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "extended/extended.h"
#include "numbers/field_conversion.h"
#include "numbers/number_format.h"

namespace {

constexpr std::size_t kRepeat = 1000;

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
  std::abort();
}

std::string Expand(std::string_view input, bool repeat) {
  std::string text;
  for (const char c : input) {
    if (repeat && c == '#') {
      if (!text.empty()) text.append(kRepeat, text.back());
    } else {
      text += c;
    }
  }
  return text;
}

// The x87 long double's bits, as the extended type keeps them.
rlc::ExtendedBits BitsOf(long double value) {
  rlc::ExtendedBits bits;
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof bits.SignExponent);
  return bits;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The text as strtold reads it in the C locale, or nothing when it is not a number's text. Reads
// the syntax independently of the code under test: the spaces are trimmed first, and the
// exponent's read limit is checked on its digits.
std::optional<std::string> CLocaleForm(std::string_view text, char separator) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string form;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') form += text[i++];
  const std::size_t mantissaStart = i;
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) form += text[i++], digits = true;
  if (i < text.size() && text[i] == separator) {
    form += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) form += text[i++], digits = true;
  }
  if (i == mantissaStart) return std::nullopt;
  if (!digits) form += '0';
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    std::string exponent = "e";
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    long value = 0;
    bool exponentDigits = false;
    while (i < text.size() && IsDigit(text[i])) {
      if (value >= 500) return std::nullopt;  // a digit the reading leaves over
      value = value * 10 + (text[i] - '0');
      exponent += text[i++];
      exponentDigits = true;
    }
    if (exponentDigits) form += exponent;
  }
  if (i != text.size()) return std::nullopt;
  return form;
}

void CheckFormatReadsBack(rlc::Extended value, char separator, const std::string& text) {
  const std::string shown = rlc::FormatFloat00(value, separator);
  rlc::Extended back;
  try {
    back = rlc::StrToFloat(shown, separator);
  } catch (const rlc::EConvertError&) {
    Fail("formatted value does not read back", text + "' shown as '" + shown);
  }
  const rlc::Extended magnitude = Abs(value);
  const rlc::Extended tolerance = 0.0050001 + (magnitude >= 1e17 ? 6e-15 : 1e-17) * magnitude;
  if (!(Abs(back - value) <= tolerance))
    Fail("formatted value reads back too far off", text + "' shown as '" + shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const std::string text =
      Expand({reinterpret_cast<const char*>(data) + 1, size - 1}, (data[0] & 2) != 0);

  const std::optional<std::string> form = CLocaleForm(text, separator);
  std::optional<long double> expected;
  if (form) {
    char* end = nullptr;
    const long double reference = std::strtold(form->c_str(), &end);
    if (end != form->c_str() + form->size()) Fail("C-locale form not read whole", text);
    if (!std::isinf(reference)) expected = reference;
  }

  try {
    const rlc::Extended value = rlc::StrToFloat(text, separator);
    if (!IsFinite(value)) Fail("accepted value not finite", text);
    if (!expected) Fail("accepted a text that is not a number", text);
    if (value.Bits() != BitsOf(*expected)) Fail("value differs from strtold", text);
    CheckFormatReadsBack(value, separator, text);
  } catch (const rlc::EConvertError& error) {
    // A text of up to 100 bytes has at most 100 characters, so it is quoted whole; a longer one may
    // be shortened in its middle, but keeps its first and last bytes.
    const std::string& message = error.Message();
    const std::string tail = "' is not a valid floating point value";
    if (text.size() <= 100
            ? message != "'" + text + tail
            : message.rfind("'" + text.substr(0, 1), 0) != 0 || message.size() < tail.size() + 1 ||
                  message.compare(message.size() - tail.size() - 1, std::string::npos,
                                  text.back() + tail) != 0)
      Fail("wrong message", text);
    if (expected) Fail("rejected a number", text);
  }
  return 0;
}
