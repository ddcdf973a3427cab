#pragma once

namespace rlc {

// The unsigned 128-bit integer of GCC and Clang, on every processor the program is built for: the
// exact products, sums and quotients of 64-bit words that the software extended type, the sine and
// cosine and the conversions between decimal text and binary numbers work in.
__extension__ using Uint128 = unsigned __int128;

}  // namespace rlc
