#include "lab/qr_layout.h"

#include <array>

namespace rlc {
namespace {

// The standard's table of level M, versions 1 to 40.
constexpr std::array<QrBlocks, kQrHighestVersion> kBlocks = {{
    {10, 1, 16, 0},  {16, 1, 28, 0},   {26, 1, 44, 0},   {18, 2, 32, 0},   {24, 2, 43, 0},
    {16, 4, 27, 0},  {18, 4, 31, 0},   {22, 2, 38, 2},   {22, 3, 36, 2},   {26, 4, 43, 1},
    {30, 1, 50, 4},  {22, 6, 36, 2},   {22, 8, 37, 1},   {24, 4, 40, 5},   {24, 5, 41, 5},
    {28, 7, 45, 3},  {28, 10, 46, 1},  {26, 9, 43, 4},   {26, 3, 44, 11},  {26, 3, 41, 13},
    {26, 17, 42, 0}, {28, 17, 46, 0},  {28, 4, 47, 14},  {28, 6, 45, 14},  {28, 8, 47, 13},
    {28, 19, 46, 4}, {28, 22, 45, 3},  {28, 3, 45, 23},  {28, 21, 45, 7},  {28, 19, 47, 10},
    {28, 2, 46, 29}, {28, 10, 46, 23}, {28, 14, 46, 21}, {28, 14, 46, 23}, {28, 12, 47, 26},
    {28, 6, 47, 34}, {28, 29, 46, 14}, {28, 13, 46, 32}, {28, 40, 47, 7},  {28, 18, 47, 31},
}};

// The remainder of bits·x^degree divided by the generator, whose highest bit is x^degree.
unsigned BchRemainder(unsigned bits, unsigned generator, int degree) {
  unsigned remainder = bits << degree;
  for (int bit = 31; bit >= degree; --bit)
    if ((remainder >> bit & 1) != 0) remainder ^= generator << (bit - degree);
  return remainder;
}

}  // namespace

QrBlocks QrBlocksOf(int version) {
  return kBlocks[static_cast<std::size_t>(version - 1)];
}

int QrDataCodewords(int version) {
  const QrBlocks b = QrBlocksOf(version);
  return b.ShortBlocks * b.ShortData + b.LongBlocks * (b.ShortData + 1);
}

std::vector<int> QrAlignmentCentres(int version) {
  if (version == 1) return {};
  const int count = version / 7 + 2;
  const int last = QrSize(version) - 7;
  // Evenly spaced back from the last, the step the even number at or above the mean gap; the
  // standard's table sets version 32 apart, with 26 where that rule gives 28.
  const int gaps = count - 1;
  const int step = version == 32 ? 26 : (last - 6 + 2 * gaps - 1) / (2 * gaps) * 2;
  std::vector<int> centres(static_cast<std::size_t>(count));
  centres[0] = 6;
  for (int k = 1; k < count; ++k) centres[static_cast<std::size_t>(k)] = last - (gaps - k) * step;
  return centres;
}

std::uint16_t QrFormatBits(int mask) {
  constexpr unsigned kGenerator = 0b101'0011'0111;  // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
  constexpr unsigned kLevelM = 0b00;
  const unsigned data = kLevelM << 3 | static_cast<unsigned>(mask);
  const unsigned code = data << 10 | BchRemainder(data, kGenerator, 10);
  return static_cast<std::uint16_t>(code ^ 0b101'0100'0001'0010);
}

std::uint32_t QrVersionBits(int version) {
  // x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1
  constexpr unsigned kGenerator = 0b1'1111'0010'0101;
  const auto data = static_cast<unsigned>(version);
  return data << 12 | BchRemainder(data, kGenerator, 12);
}

}  // namespace rlc
