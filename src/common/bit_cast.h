#pragma once

// std::bit_cast, which the C++ library of some toolchains (emscripten 3.1.6) lacks; both compilers
// provide the builtin underneath it.

namespace rlc {

template <class To, class From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace rlc
