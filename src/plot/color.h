#pragma once

#include <cstdint>

namespace rlc {

// 24-bit colour: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using Color = std::uint32_t;

constexpr Color MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Color{red} | (Color{green} << 8) | (Color{blue} << 16);
}

constexpr std::uint8_t RedOf(Color c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Color c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Color c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

}  // namespace rlc
