#pragma once

namespace rlc {

// The longest text it writes, "-4.9406564584124654e-324".
inline constexpr int kSeventeenDigitsMaxLength = 24;

// Writes value as std::to_chars does with chars_format::general and precision 17 (printf's
// "%.17g"), byte for byte, and returns the end. out needs room for kSeventeenDigitsMaxLength
// characters, whatever the text's length: those after its end may be overwritten. The digits are
// exact, so the text reads back as the same double. Magnitudes from about 2e-6 up to 1e17, where a
// run's values lie, are worked out in 128-bit integers, several times faster; the others go to
// GeneralChars.
char* WriteSeventeenDigits(char* out, double value);

}  // namespace rlc
