#pragma once

// Exact decimal texts of binary numbers, written byte for byte as libstdc++'s std::to_chars writes
// them for a double, on every processor: some C++ libraries (emscripten's libc++) have no
// floating-point std::to_chars. As std::to_chars, each *Chars writes into [first, last) and returns
// the end, or {last, std::errc::value_too_large} when the text does not fit; each *Text returns the
// same text as a string.

#include <charconv>
#include <string>

#include "extended/extended.h"

namespace rlc {

// std::to_chars(first, last, value): the shortest text that reads back as value.
std::to_chars_result ShortestChars(char* first, char* last, double value);
std::string ShortestText(double value);

// std::to_chars(first, last, value, std::chars_format::general, precision), printf's "%.*g".
std::to_chars_result GeneralChars(char* first, char* last, double value, int precision);
std::string GeneralText(double value, int precision);

// The first `count` significant digits of a finite nonzero value's magnitude, rounded to nearest
// with ties to even, and the power of ten of the first digit.
struct RoundedDecimal {
  std::string Digits;
  int Power = 0;
};
RoundedDecimal RoundedDigits(Extended value, int count);

// Adds one to a string of decimal digits; true when the carry added a digit in front.
bool IncrementDigits(std::string& digits);

}  // namespace rlc
