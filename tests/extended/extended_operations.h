#pragma once

// Every operation of the extended type applied to one set of operands, for either implementation,
// so that SoftExtended and HardExtended can be compared outcome for outcome.

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "extended/extended_bits.h"
#include "extended/soft_extended.h"

namespace rlc::extended_test {

enum class Op {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kAddDouble,
  kDoubleAdd,
  kSubtractDouble,
  kDoubleSubtract,
  kMultiplyDouble,
  kDoubleMultiply,
  kDivideDouble,
  kDoubleDivide,
  kNegate,
  kAbs,
  kSqrt,
  kRoundToIntegral,
  kScale,
  kSplit,
  kToDouble,
  kCompare,
  kCompareDouble,
  kClassify,
  kFromDouble,
  kFromInt64,
  kFromInt,
  kCompose,
};

inline constexpr const char* kOpNames[] = {
    "Add",
    "Subtract",
    "Multiply",
    "Divide",
    "AddDouble",
    "DoubleAdd",
    "SubtractDouble",
    "DoubleSubtract",
    "MultiplyDouble",
    "DoubleMultiply",
    "DivideDouble",
    "DoubleDivide",
    "Negate",
    "Abs",
    "Sqrt",
    "RoundToIntegral",
    "Scale",
    "Split",
    "ToDouble",
    "Compare",
    "CompareDouble",
    "Classify",
    "FromDouble",
    "FromInt64",
    "FromInt",
    "Compose",
};
inline constexpr int kOpCount = static_cast<int>(Op::kCompose) + 1;
static_assert(std::size(kOpNames) == kOpCount);

// Operands of one operation: two extended values, a double and an integer where it takes them.
struct Case {
  ExtendedBits A;
  ExtendedBits B;
  std::uint64_t Raw = 0;
  int N = 0;
};

// An operation's outcome: an extended value, and a double's bits, flags or an exponent.
struct Outcome {
  ExtendedBits Value;
  std::int64_t Other = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class T>
Outcome Apply(Op op, const Case& c) {
  const T a = T::FromBits(c.A);
  const T b = T::FromBits(c.B);
  const double d = __builtin_bit_cast(double, c.Raw);
  switch (op) {
    case Op::kAdd:
      return {(a + b).Bits()};
    case Op::kSubtract:
      return {(a - b).Bits()};
    case Op::kMultiply:
      return {(a * b).Bits()};
    case Op::kDivide:
      return {(a / b).Bits()};
    case Op::kAddDouble:
      return {(a + d).Bits()};
    case Op::kDoubleAdd:
      return {(d + a).Bits()};
    case Op::kSubtractDouble:
      return {(a - d).Bits()};
    case Op::kDoubleSubtract:
      return {(d - a).Bits()};
    case Op::kMultiplyDouble:
      return {(a * d).Bits()};
    case Op::kDoubleMultiply:
      return {(d * a).Bits()};
    case Op::kDivideDouble:
      return {(a / d).Bits()};
    case Op::kDoubleDivide:
      return {(d / a).Bits()};
    case Op::kNegate:
      return {(-a).Bits()};
    case Op::kAbs:
      return {Abs(a).Bits()};
    case Op::kSqrt:
      return {Sqrt(a).Bits()};
    case Op::kRoundToIntegral:
      return {RoundToIntegral(a).Bits()};
    case Op::kScale:
      return {ScaleByPowerOfTwo(a, c.N).Bits()};
    case Op::kSplit: {
      int exponent = 12345;  // each side must set it, also for zeros, infinities and NaNs
      const ExtendedBits fraction = SplitExponent(a, exponent).Bits();
      return {fraction, exponent};
    }
    case Op::kToDouble:
      return {{}, __builtin_bit_cast(std::int64_t, a.ToDouble())};
    case Op::kCompare: {
      const auto order = a <=> b;
      return {{},
              (order < 0) | (order == 0) << 1 | (order > 0) << 2 | (a == b) << 3 | (a != b) << 4 |
                  (a <= b) << 5};
    }
    case Op::kCompareDouble: {
      const auto order = a <=> d;
      return {{},
              (order < 0) | (order == 0) << 1 | (order > 0) << 2 | (a == d) << 3 | (d == a) << 4 |
                  (d < a) << 5 | (a != d) << 6};
    }
    case Op::kClassify:
      return {{}, IsNaN(a) | IsFinite(a) << 1 | SignBit(a) << 2};
    case Op::kFromDouble:
      return {T(d).Bits()};
    case Op::kFromInt64:
      return {T(static_cast<std::int64_t>(c.Raw)).Bits()};
    case Op::kFromInt:
      return {T(static_cast<int>(c.Raw)).Bits()};
    case Op::kCompose:
      return {T::Compose((c.Raw & 1) != 0, c.A.Significand, c.N).Bits()};
  }
  return {};
}

inline std::string Show(ExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(bits.SignExponent),
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

inline std::string Show(const Outcome& outcome) {
  return Show(outcome.Value) + " / " + std::to_string(outcome.Other);
}

inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The encoding is read by the extended type alone.
inline bool IsNaN(ExtendedBits bits) {
  return IsNaN(SoftExtended::FromBits(bits));
}

// A signaling NaN double meets an extended NaN: the x87 quiets the double when it loads it first,
// but not when the compiler hands it to the operation from memory, so its answer depends on the
// code the compiler chose. The program never makes a signaling NaN.
inline bool BothNaNFromSignalingDouble(Op op, const Case& c, const Outcome& soft,
                                       const Outcome& hard) {
  const bool mixed = op >= Op::kAddDouble && op <= Op::kDoubleDivide;
  const bool signaling = (c.Raw >> 52 & 0x7ff) == 0x7ff && (c.Raw >> 51 & 1) == 0 &&
                         (c.Raw & ((std::uint64_t{1} << 52) - 1)) != 0;
  return mixed && signaling && IsNaN(c.A) && IsNaN(soft.Value) && IsNaN(hard.Value);
}

inline bool Agree(Op op, const Case& c, const Outcome& soft, const Outcome& hard) {
  return soft == hard || BothNaNFromSignalingDouble(op, c, soft, hard);
}

}  // namespace rlc::extended_test
