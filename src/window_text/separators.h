#pragma once

namespace rlc {

// The number symbols of the user's regional settings. Only the decimal one is used for reading and
// showing numbers; the thousands one is kept so a text containing it is known not to be a number.
struct Separators {
  char Decimal = '.';
  char Thousands = ',';
};

// Reads the numeric symbols of the locale the environment names (LC_ALL, then LC_NUMERIC, then
// LANG). A symbol that is not exactly one byte long, or cannot be read, keeps its fallback.
Separators ReadSeparators();

}  // namespace rlc
