// libFuzzer target comparing the software extended type with the x87 (HardExtended), bit for bit,
// on every operation. The input gives the operands' bits in order, little-endian, missing bytes
// zero: the extended values a and b (8 bytes of significand, 2 of sign and exponent), a double's or
// an integer's 8 bytes, and a 4-byte power of two. The extended values are made canonical: the
// integer bit is set exactly when the exponent field is not zero, as in every value the program
// makes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extended/extended_operations.h"
#include "extended/hard_extended.h"
#include "extended/soft_extended.h"

namespace {

using rlc::ExtendedBits;
namespace test = rlc::extended_test;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint64_t Take(std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i, ++used_)
      if (used_ < size_) value |= std::uint64_t{data_[used_]} << (8 * i);
    return value;
  }

  ExtendedBits Extended() {
    ExtendedBits bits{Take(8), static_cast<std::uint16_t>(Take(2))};
    if ((bits.SignExponent & 0x7fff) == 0)
      bits.Significand &= ~test::kIntegerBit;
    else
      bits.Significand |= test::kIntegerBit;
    return bits;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  test::Case c;
  c.A = input.Extended();
  c.B = input.Extended();
  c.Raw = input.Take(8);
  c.N = static_cast<int>(static_cast<std::uint32_t>(input.Take(4)));
  for (int i = 0; i < test::kOpCount; ++i) {
    const auto op = static_cast<test::Op>(i);
    const test::Outcome soft = test::Apply<rlc::SoftExtended>(op, c);
    const test::Outcome hard = test::Apply<rlc::HardExtended>(op, c);
    if (test::Agree(op, c, soft, hard)) continue;
    std::fprintf(stderr, "%s: a %s, b %s, double bits %016llx, n %d: soft %s, x87 %s\n",
                 test::kOpNames[i], test::Show(c.A).c_str(), test::Show(c.B).c_str(),
                 static_cast<unsigned long long>(c.Raw), c.N, test::Show(soft).c_str(),
                 test::Show(hard).c_str());
    std::abort();
  }
  return 0;
}
