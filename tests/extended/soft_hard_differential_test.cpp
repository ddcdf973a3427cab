// SoftExtended against the x87 itself (HardExtended), bit for bit, NaNs included, over random
// operands drawn to reach the corners of the format: ties and carries at the 64th bit,
// cancellation, subnormals and the boundary 2^-16382, the top of the range, the double range's
// ends, integers near 2^63, and every special value.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "extended/extended_operations.h"
#include "extended/hard_extended.h"
#include "extended/soft_extended.h"

namespace rlc::extended_test {
namespace {

constexpr unsigned kOne = 16383;  // the exponent field of 1
constexpr unsigned kTop = 0x7ffe;

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  Case For(Op op) {
    Case c;
    c.A = Value();
    c.B = Partner(op, c.A);
    c.Raw = op == Op::kFromInt64 || op == Op::kFromInt ? Integer() : Double();
    c.N = op == Op::kCompose ? Uniform(-16600, 16500) : Exponent();
    if (op == Op::kCompose && Uniform(0, 9) == 0) c.N = Exponent();
    if (op == Op::kCompose && Uniform(0, 20) == 0) c.A.Significand = 0;
    return c;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int outOf) { return Uniform(1, outOf) == 1; }

  // Random bits, or a random head followed by zeros, by ones, by 10...0, or two bits alone, or
  // beside a power of two: the shapes that make exact results, ties and carries.
  std::uint64_t Significand() {
    const std::uint64_t bits = random_();
    const std::uint64_t tailMask = (std::uint64_t{1} << Uniform(0, 63)) - 1;
    switch (Uniform(0, 6)) {
      case 0:
        return bits & ~tailMask;
      case 1:
        return bits | tailMask;
      case 2:
        return (bits & ~tailMask) | (tailMask + 1) >> 1;
      case 3:
        return std::uint64_t{1} << Uniform(0, 63) | std::uint64_t{1} << Uniform(0, 63);
      case 4:
        return Chance(2) ? kIntegerBit | Uniform(0, 1) : ~std::uint64_t{0} - Uniform(0, 1);
      default:
        return bits;
    }
  }

  // Near center, within a few or within 70.
  int Near(int center) { return center + (Chance(2) ? Uniform(-3, 3) : Uniform(-70, 70)); }

  unsigned Field() {
    switch (Uniform(0, 6)) {
      case 0:
        return Uniform(kOne - 70, kOne + 70);  // around 1, and integers up to 2^70
      case 1:
        return Uniform(0, 70);  // subnormals and the smallest normals
      case 2:
        return Uniform(kTop - 70, kTop);  // the top of the range
      case 3:
        return Uniform(kOne - 1022 - 60, kOne - 1022 + 5);  // the double subnormals
      case 4:
        return Uniform(kOne + 1023 - 5, kOne + 1023 + 5);  // the double overflow
      default:
        return Uniform(0, kTop);
    }
  }

  ExtendedBits Make(bool negative, unsigned field, std::uint64_t significand) {
    if (field == 0) significand &= ~kIntegerBit;
    if (field > 0 && field <= kTop) significand |= kIntegerBit;
    if (field == 0x7fff) significand = Chance(2) ? kIntegerBit : significand | kIntegerBit;
    return {significand, static_cast<std::uint16_t>(field | (negative ? 0x8000 : 0))};
  }

  ExtendedBits Special() {
    constexpr std::uint64_t kQuiet = kIntegerBit | kIntegerBit >> 1;
    const ExtendedBits specials[] = {
        {0, 0},                                        // zero
        {kIntegerBit, 0x7fff},                         // infinity
        {kQuiet, 0xffff},                              // the "real indefinite" NaN
        {kQuiet | (random_() >> 2), 0x7fff},           // a quiet NaN
        {kIntegerBit | (random_() >> 2 | 1), 0x7fff},  // a signaling NaN
        {~std::uint64_t{0}, kTop},                     // the largest value
        {kIntegerBit, 1},                              // the smallest normal
        {kIntegerBit - 1, 0},                          // the largest subnormal
        {1, 0},                                        // the smallest subnormal
        {kIntegerBit, kOne},                           // 1
        {kIntegerBit | kIntegerBit >> 1, kOne},        // 1.5
    };
    ExtendedBits bits = specials[Uniform(0, std::size(specials) - 1)];
    if (Chance(2)) bits.SignExponent ^= 0x8000;
    return bits;
  }

  ExtendedBits Value() {
    if (Chance(12)) return Special();
    return Make(Chance(2), Chance(40) ? 0x7fff : Field(), Significand());
  }

  // The second operand: independent, close in exponent, or close in value (cancellation), or such
  // that a product or a quotient lands near the ends of the range.
  ExtendedBits Partner(Op op, ExtendedBits a) {
    const int fieldA = a.SignExponent & 0x7fff;
    const bool negative = Chance(2);
    switch (Uniform(0, 4)) {
      case 0:
        return Make(negative, fieldA, a.Significand ^ random_() >> Uniform(1, 63));
      case 1: {
        // Aligned within the guard bits, just beyond them, or anywhere near.
        const int apart = Chance(3)   ? Uniform(-3, 3)
                          : Chance(2) ? Uniform(60, 68)
                                      : Uniform(-130, 130);
        return Make(negative, std::clamp(fieldA + (Chance(2) ? apart : -apart), 0, 0x7ffe),
                    Significand());
      }
      case 2: {
        const int target = Chance(2) ? Near(0) : Near(kTop);
        const int field = op == Op::kDivide ? fieldA - target + kOne : target - fieldA + kOne;
        // A square of a sparse significand leaves its sticky bits far below its ties.
        return Make(negative, std::clamp(field, 0, 0x7ffe),
                    Chance(2) ? a.Significand : Significand());
      }
      case 3:
        return Special();
      default:
        return Value();
    }
  }

  // ScaleByPowerOfTwo's power: small, anywhere in the range, or far beyond it.
  int Exponent() {
    switch (Uniform(0, 4)) {
      case 0:
        return Uniform(-70, 70);
      case 1:
        return Uniform(-16445 - 70, -16445 + 70) * (Chance(2) ? 1 : -1);
      case 2:
        return Uniform(-33000, 33000);
      case 3:
        return Chance(2) ? INT_MAX - Uniform(0, 3) : INT_MIN + Uniform(0, 3);
      default:
        return static_cast<int>(random_());
    }
  }

  // A double's bits: anything, or any exponent with one of the significand's shapes.
  std::uint64_t Double() {
    if (Chance(3)) return random_();
    const std::uint64_t exponent = Chance(2) ? Uniform(0, 2047) : Uniform(1023 - 70, 1023 + 70);
    return (random_() & std::uint64_t{1} << 63) | exponent << 52 | Significand() >> 12;
  }

  std::uint64_t Integer() {
    if (Chance(2)) return random_();
    const std::uint64_t power = std::uint64_t{1} << Uniform(0, 63);
    return (Chance(2) ? 0 - power : power) + Uniform(-2, 2);
  }

  std::mt19937_64 random_;
};

class SoftMatchesHard : public testing::TestWithParam<int> {};

// About 100,000 cases per operation, over two million in all.
constexpr int kCasesPerOperation = 100'000;

TEST_P(SoftMatchesHard, BitForBit) {
  const auto op = static_cast<Op>(GetParam());
  Operands operands(static_cast<std::uint64_t>(op) + 1);
  int mismatches = 0;
  for (int i = 0; i < kCasesPerOperation && mismatches < 10; ++i) {
    const Case c = operands.For(op);
    const Outcome soft = Apply<SoftExtended>(op, c);
    const Outcome hard = Apply<HardExtended>(op, c);
    if (Agree(op, c, soft, hard)) continue;
    ++mismatches;
    ADD_FAILURE() << "a " << Show(c.A) << ", b " << Show(c.B) << ", double bits " << std::hex
                  << c.Raw << std::dec << ", n " << c.N << ": soft " << Show(soft) << ", x87 "
                  << Show(hard);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, SoftMatchesHard, testing::Range(0, kOpCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(kOpNames[info.param]);
                         });

}  // namespace
}  // namespace rlc::extended_test
