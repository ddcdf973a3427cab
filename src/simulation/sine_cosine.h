#pragma once

namespace rlc {

struct SineCosine {
  double Sine = 0;
  double Cosine = 0;
};

// sin(x) and cos(x), each the exact value rounded to the nearest double (ties to even), for every
// finite x. Only integer and IEEE double arithmetic is used, with no fused multiply-add, so the
// bits are the same on every processor: x86-64, aarch64 and WebAssembly. An infinity or NaN gives
// NaN for both.
SineCosine CorrectlyRoundedSinCos(double x);

}  // namespace rlc
