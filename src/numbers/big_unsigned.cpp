/*
 * Scales integers by powers of five and two along two paths: a quick one inside 128 bits, and one
 * on vectors of 64-bit limbs for values of any size. The quick path gives up before changing its
 * argument when a number might not fit, so a caller can repeat the same scaling with a
 * BigUnsigned. Both multiply for a nonnegative power of five and divide for a negative one, then
 * reduce what was lost to a DroppedPart, leaving the rounding to the caller. Comparison and bit
 * length rely on a nonzero highest limb, with no limbs for zero, so steps that can leave zero
 * limbs on top trim them.
 */
#include "numbers/big_unsigned.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace rlc {

namespace {

constexpr int kLimbBits = 64;
constexpr std::uint64_t kLimbMask = ~std::uint64_t{0};
// The powers of five in one limb.
constexpr int kMaxSmallFive = 27;
// The largest power of ten in one limb, for the decimal digits.
constexpr int kDigitsPerChunk = 19;
constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000u;

constexpr std::array<std::uint64_t, kMaxSmallFive + 1> SmallPowersOfFive() {
  std::array<std::uint64_t, kMaxSmallFive + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    // 5^27 is below 2^63, but 5^28 exceeds 64 bits: the product after the last entry wraps, which
    // unsigned arithmetic allows, and is not stored.
    power *= 5;
  }
  return powers;
}
constexpr std::array<std::uint64_t, kMaxSmallFive + 1> kSmallPowersOfFive = SmallPowersOfFive();

// The fraction remainder / divisor for a remainder below the divisor.
DroppedPart DroppedPartOf(Uint128 remainder, Uint128 divisor) {
  if (remainder == 0) return DroppedPart::kZero;
  // Comparing the remainder with what is left of the divisor avoids doubling it, which could
  // overflow 128 bits.
  const Uint128 rest = divisor - remainder;
  if (remainder < rest) return DroppedPart::kBelowHalf;
  return remainder == rest ? DroppedPart::kHalf : DroppedPart::kAboveHalf;
}

}  // namespace

int BitLength(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  // The count of leading zeros of a zero half is 64, so zero gives 0; 2^64 has a high half of 1
  // and gives 128 - 63 = 65.
  return high != 0 ? 128 - std::countl_zero(high)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

BigUnsigned::BigUnsigned(Uint128 value) {
  for (; value != 0; value >>= kLimbBits) limbs_.push_back(static_cast<std::uint64_t>(value));
}

int BigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int>(limbs_.size()) * kLimbBits - std::countl_zero(limbs_.back());
}

std::optional<Uint128> BigUnsigned::ToUint128() const {
  if (limbs_.size() > 2) return std::nullopt;
  Uint128 value = 0;
  for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb)
    value = value << kLimbBits | *limb;
  return value;
}

std::string BigUnsigned::DecimalDigits() const {
  if (limbs_.empty()) return "0";
  BigUnsigned rest = *this;
  std::string digits;
  while (!rest.IsZero()) {
    std::uint64_t chunk = rest.DivideSmall(kTenTo19);
    // Chunks come lowest first and each is written with all 19 digits, since zeros inside the
    // number count. Only the highest chunk's padding is surplus, and it stands at the end until
    // the reversal: 10^19 gives nineteen zeros, a 1, then eighteen zeros to erase.
    for (int k = 0; k < kDigitsPerChunk; ++k, chunk /= 10)
      digits += static_cast<char>('0' + chunk % 10);
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

void BigUnsigned::MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
  std::uint64_t carry = addend;
  for (std::uint64_t& limb : limbs_) {
    // The sum cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is still below 2^128. The factor must be
    // nonzero for a nonzero value, as the limbs are not trimmed here.
    const Uint128 product = Uint128{limb} * factor + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = static_cast<std::uint64_t>(product >> kLimbBits);
  }
  if (carry != 0) limbs_.push_back(carry);
}

void BigUnsigned::MultiplyByPowerOfFive(int exponent) {
  // An exponent of 60 takes two factors of 5^27 and one of 5^6; zero or less leaves the value as
  // it is.
  for (; exponent >= kMaxSmallFive; exponent -= kMaxSmallFive)
    MultiplyAdd(kSmallPowersOfFive[kMaxSmallFive], 0);
  if (exponent > 0) MultiplyAdd(kSmallPowersOfFive[static_cast<std::size_t>(exponent)], 0);
}

void BigUnsigned::ShiftLeft(int bits) {
  // Zero must stay without limbs; the insertion below would give it zero limbs.
  if (limbs_.empty() || bits == 0) return;
  const int bitShift = bits % kLimbBits;
  // With no odd bits the carry would need a shift by 64, which is undefined for a limb.
  if (bitShift != 0) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const std::uint64_t next = limb >> (kLimbBits - bitShift);
      limb = limb << bitShift | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / kLimbBits), 0);
}

DroppedPart BigUnsigned::ShiftRight(int bits) {
  if (bits == 0) return DroppedPart::kZero;
  const int length = BitLength();
  // Here even the highest dropped bit is zero, so the fraction is below half. The test also keeps
  // halfLimb within the vector. With bits equal to the length, the top bit is itself the half bit:
  // 5 shifted by 3 drops 5/8, above half.
  if (bits > length) {
    const bool nonzero = length != 0;
    limbs_.clear();
    return nonzero ? DroppedPart::kBelowHalf : DroppedPart::kZero;
  }
  // The highest dropped bit and whether any below it is set.
  const int halfBit = bits - 1;
  const auto halfLimb = static_cast<std::size_t>(halfBit / kLimbBits);
  const std::uint64_t halfMask = std::uint64_t{1} << (halfBit % kLimbBits);
  const bool half = (limbs_[halfLimb] & halfMask) != 0;
  bool lower = (limbs_[halfLimb] & (halfMask - 1)) != 0;
  for (std::size_t k = 0; k < halfLimb && !lower; ++k) lower = limbs_[k] != 0;

  const auto limbShift = static_cast<std::size_t>(bits / kLimbBits);
  const int bitShift = bits % kLimbBits;
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(limbShift));
  if (bitShift != 0) {
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      // Going upwards, the next limb still holds its old bits when they are taken over.
      const std::uint64_t next = k + 1 < limbs_.size() ? limbs_[k + 1] : 0;
      limbs_[k] = limbs_[k] >> bitShift | next << (kLimbBits - bitShift);
    }
  }
  Trim();
  if (!half) return lower ? DroppedPart::kBelowHalf : DroppedPart::kZero;
  return lower ? DroppedPart::kAboveHalf : DroppedPart::kHalf;
}

std::uint64_t BigUnsigned::DivideSmall(std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
    // The remainder is below the divisor, so the quotient of this step fits one limb.
    const Uint128 part = Uint128{remainder} << kLimbBits | *limb;
    *limb = static_cast<std::uint64_t>(part / divisor);
    remainder = static_cast<std::uint64_t>(part % divisor);
  }
  Trim();
  return remainder;
}

// Knuth's algorithm D (The Art of Computer Programming, 4.3.1) on 64-bit limbs.
BigUnsigned BigUnsigned::DivideWithRemainder(const BigUnsigned& divisor) {
  BigUnsigned quotient;
  if (Compare(*this, divisor) < 0) return quotient;
  // The general method reads the divisor's second highest limb, so a single limb is divided
  // separately.
  if (divisor.limbs_.size() == 1) {
    quotient = std::move(*this);
    *this = BigUnsigned(quotient.DivideSmall(divisor.limbs_[0]));
    return quotient;
  }
  const std::size_t n = divisor.limbs_.size();
  const std::size_t m = limbs_.size() - n;
  // Normalised so that the divisor's highest bit is set, which keeps each estimated quotient
  // limb at most two above the true one.
  const int shift = std::countl_zero(divisor.limbs_.back());
  BigUnsigned v = divisor;
  v.ShiftLeft(shift);
  ShiftLeft(shift);
  std::vector<std::uint64_t>& u = limbs_;
  // The extra top limb gives the first step n + 1 limbs to subtract from, whether or not the shift
  // has added one.
  u.resize(m + n + 1, 0);
  const std::vector<std::uint64_t>& vn = v.limbs_;
  quotient.limbs_.assign(m + 1, 0);
  for (std::size_t j = m + 1; j-- > 0;) {
    const Uint128 top = Uint128{u[j + n]} << kLimbBits | u[j + n - 1];
    Uint128 estimate = top / vn[n - 1];
    Uint128 rest = top % vn[n - 1];
    // The second highest divisor limb corrects the estimate. Once rest exceeds a limb the
    // inequality can no longer hold, and shifting rest would overflow, so the loop stops.
    while (estimate > kLimbMask || estimate * vn[n - 2] > (rest << kLimbBits | u[j + n - 2])) {
      --estimate;
      rest += vn[n - 1];
      if (rest > kLimbMask) break;
    }
    // u[j .. j+n] -= estimate * v; the estimate is at most one too large now.
    std::uint64_t carry = 0;
    bool borrow = false;
    for (std::size_t i = 0; i < n; ++i) {
      const Uint128 product = estimate * vn[i] + carry;
      carry = static_cast<std::uint64_t>(product >> kLimbBits);
      const auto low = static_cast<std::uint64_t>(product);
      // The borrow is found before the subtraction changes the limb; equality counts too, because
      // a pending borrow then takes it below zero.
      const bool under = u[i + j] < low || (u[i + j] == low && borrow);
      u[i + j] -= low + borrow;
      borrow = under;
    }
    const bool negative = u[j + n] < carry || (u[j + n] == carry && borrow);
    u[j + n] -= carry + borrow;
    // The estimate was one too large: the divisor is added back once, and the final carry cancels
    // the wrapped top limb.
    if (negative) {
      --estimate;
      std::uint64_t sumCarry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const Uint128 sum = Uint128{u[i + j]} + vn[i] + sumCarry;
        u[i + j] = static_cast<std::uint64_t>(sum);
        sumCarry = static_cast<std::uint64_t>(sum >> kLimbBits);
      }
      u[j + n] += sumCarry;
    }
    quotient.limbs_[j] = static_cast<std::uint64_t>(estimate);
  }
  quotient.Trim();
  Trim();
  // Dividend and divisor were both scaled by 2^shift, so the remainder was too and the bits
  // dropped here are zero. The trim must come first, because the shift measures the bit length
  // from the highest limb.
  ShiftRight(shift);
  return quotient;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
  // More limbs mean a larger value only because the highest limb is never zero.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t k = a.limbs_.size(); k-- > 0;)
    if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
  return 0;
}

void BigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

DroppedPart ScaleExactly(BigUnsigned& value, int fives, int twos) {
  if (fives >= 0) {
    value.MultiplyByPowerOfFive(fives);
    if (twos < 0) return value.ShiftRight(-twos);
    value.ShiftLeft(twos);
    return DroppedPart::kZero;
  }
  // A negative power of two joins the divisor, so only one division loses anything: 25 with fives
  // -1 and twos -1 is 25 / 10, giving 2 and exactly half.
  BigUnsigned divisor(1);
  divisor.MultiplyByPowerOfFive(-fives);
  if (twos >= 0)
    value.ShiftLeft(twos);
  else
    divisor.ShiftLeft(-twos);
  BigUnsigned quotient = value.DivideWithRemainder(divisor);
  // value is the remainder: below half the divisor exactly when twice it is below the divisor.
  DroppedPart dropped = DroppedPart::kZero;
  if (!value.IsZero()) {
    value.ShiftLeft(1);
    const int order = Compare(value, divisor);
    dropped = order < 0    ? DroppedPart::kBelowHalf
              : order == 0 ? DroppedPart::kHalf
                           : DroppedPart::kAboveHalf;
  }
  value = std::move(quotient);
  return dropped;
}

std::optional<DroppedPart> ScaleExactly(Uint128& value, int fives, int twos) {
  if (fives > kMaxSmallFive || fives < -kMaxSmallFive) return std::nullopt;
  const int length = BitLength(value);
  if (fives >= 0) {
    Uint128 scaled = value;
    if (fives > 0) {
      const std::uint64_t power = kSmallPowersOfFive[fives];
      // Bit lengths that add up to at most 128 guarantee that the product fits; a few products
      // that would fit are refused as well.
      if (length + (64 - std::countl_zero(power)) > 128) return std::nullopt;
      scaled *= power;
    }
    if (twos >= 0) {
      if (BitLength(scaled) + twos > 128) return std::nullopt;
      value = scaled << twos;
      return DroppedPart::kZero;
    }
    const DroppedPart dropped = DropBits(scaled, -twos, DroppedPart::kZero);
    value = scaled;
    return dropped;
  }
  Uint128 divisor = kSmallPowersOfFive[-fives];
  Uint128 dividend = value;
  if (twos >= 0) {
    if (length + twos > 128) return std::nullopt;
    dividend <<= twos;
  } else {
    if (BitLength(divisor) - twos > 128) return std::nullopt;
    divisor <<= -twos;
  }
  value = dividend / divisor;
  return DroppedPartOf(dividend % divisor, divisor);
}

DroppedPart DropBits(Uint128& value, int bits, DroppedPart below) {
  if (bits == 0) return below;
  // The half bit would lie above the value's 128 bits, so anything nonzero is below half.
  if (bits > 128) {
    const DroppedPart dropped =
        value == 0 && below == DroppedPart::kZero ? DroppedPart::kZero : DroppedPart::kBelowHalf;
    value = 0;
    return dropped;
  }
  const Uint128 half = Uint128{1} << (bits - 1);
  const Uint128 rest = value & (half - 1);
  const bool halfSet = (value & half) != 0;
  value = bits == 128 ? 0 : value >> bits;
  // The earlier fraction is less than one unit of value, so it can break a tie but never reach the
  // half bit: dropping 2 bits of 6 leaves 1 and exactly half, or above half when something was
  // dropped before.
  const bool lower = rest != 0 || below != DroppedPart::kZero;
  if (!halfSet) return lower ? DroppedPart::kBelowHalf : DroppedPart::kZero;
  return lower ? DroppedPart::kAboveHalf : DroppedPart::kHalf;
}

}  // namespace rlc
