#pragma once

#include <cstdint>

namespace rlc {

// The inputs of one run.
struct CircuitParams {
  double U0 = 0;              // generator amplitude, V
  double R = 0;               // ohm
  double L = 0;               // H
  double C = 0;               // F
  double Period = 0;          // generator period, s
  std::int32_t TimeSpan = 0;  // s
  std::int32_t Imax = 0;      // half-height of the value axis
};

}  // namespace rlc
