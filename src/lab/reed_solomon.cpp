/*
 * Works out error-correction codewords by polynomial division over GF(256): RsRemainder builds its
 * divisor with RsGenerator, and both multiply with GfMultiply, while addition is XOR.
 */
#include "lab/reed_solomon.h"

#include <algorithm>

namespace rlc {
namespace {

constexpr unsigned kFieldPolynomial = 0x11d;

}  // namespace

std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b) {
  unsigned product = 0;
  unsigned shifted = a;
  for (unsigned rest = b; rest != 0; rest >>= 1) {
    if ((rest & 1) != 0) product ^= shifted;
    shifted <<= 1;
    // Brings the shifted factor back to eight bits: 0x80 doubled is 0x100, and XOR with 0x11d
    // leaves 0x1d.
    if ((shifted & 0x100) != 0) shifted ^= kFieldPolynomial;
  }
  return static_cast<std::uint8_t>(product);
}

std::vector<std::uint8_t> RsGenerator(int degree) {
  std::vector<std::uint8_t> generator{1};
  std::uint8_t root = 1;
  for (int k = 0; k < degree; ++k) {
    // g(x)·(x + root): g shifted up a place plus root·g.
    std::vector<std::uint8_t> next(generator.size() + 1, 0);
    for (std::size_t i = 0; i < generator.size(); ++i) {
      next[i] ^= generator[i];
      next[i + 1] ^= GfMultiply(root, generator[i]);
    }
    generator = std::move(next);
    root = GfMultiply(root, 2);
  }
  return generator;
}

std::vector<std::uint8_t> RsRemainder(std::span<const std::uint8_t> data, int degree) {
  const std::vector<std::uint8_t> generator = RsGenerator(degree);
  std::vector<std::uint8_t> remainder(static_cast<std::size_t>(degree), 0);
  for (const std::uint8_t codeword : data) {
    // One step of long division in a register of degree bytes: the factor cancels the leading
    // term, so generator[0], which is 1, is skipped below. The degree must be at least 1 for
    // front() to exist.
    const std::uint8_t factor = codeword ^ remainder.front();
    std::rotate(remainder.begin(), remainder.begin() + 1, remainder.end());
    remainder.back() = 0;
    for (std::size_t i = 0; i < remainder.size(); ++i)
      remainder[i] ^= GfMultiply(generator[i + 1], factor);
  }
  return remainder;
}

}  // namespace rlc
