#pragma once

// Reed–Solomon error correction as the QR code takes it: GF(256) built on the polynomial
// x^8 + x^4 + x^3 + x^2 + 1 with α = 2, and a generator whose roots are α^0 .. α^(n-1).

#include <cstdint>
#include <span>
#include <vector>

namespace rlc {

std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b);

// The generator polynomial of degree n, its n + 1 coefficients from x^n down to x^0.
std::vector<std::uint8_t> RsGenerator(int degree);

// The n error-correction codewords of the data: the remainder of data(x)·x^n divided by the
// generator of degree n, from x^(n-1) down.
std::vector<std::uint8_t> RsRemainder(std::span<const std::uint8_t> data, int degree);

}  // namespace rlc
