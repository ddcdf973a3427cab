#pragma once

namespace rlc {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

}  // namespace rlc
