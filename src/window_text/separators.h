#pragma once

namespace rlc {

// The number symbols of the user's regional settings that reading and showing numbers use.
struct Separators {
  char Decimal = '.';
};

// Reads the numeric symbols of the locale the environment names (LC_ALL, then LC_NUMERIC, then
// LANG). A symbol that is not exactly one byte long, or cannot be read, keeps its fallback.
Separators ReadSeparators();

}  // namespace rlc
