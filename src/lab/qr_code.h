#pragma once

// A QR code of a text, made here: byte mode, error-correction level M, the smallest version from
// 1 to 40 that holds it, and the mask of the lowest penalty.

#include <string_view>
#include <vector>

namespace rlc {

struct QrCode {
  // Modules a side; 0 when the text is longer than version 40 holds (2331 bytes).
  int Size = 0;
  // Row after row, true for dark; the quiet zone of four light modules around is not in it.
  std::vector<bool> Modules;
};

QrCode EncodeQr(std::string_view bytes);

}  // namespace rlc
