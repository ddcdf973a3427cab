#pragma once

// What the QR code's standard fixes for each version at error-correction level M: the symbol's
// size, how its codewords split into blocks, where the alignment patterns sit, and the BCH-coded
// format and version information.

#include <cstdint>
#include <vector>

namespace rlc {

inline constexpr int kQrHighestVersion = 40;

// Modules per side: 21 for version 1, four more for each version above it.
constexpr int QrSize(int version) {
  return 17 + 4 * version;
}

// The blocks of a version at level M: ShortBlocks of ShortData data codewords, then LongBlocks of
// one more, each followed by EcPerBlock error-correction codewords.
struct QrBlocks {
  int EcPerBlock;
  int ShortBlocks;
  int ShortData;
  int LongBlocks;
};

QrBlocks QrBlocksOf(int version);
int QrDataCodewords(int version);

// The rows (and columns) of the alignment patterns' centres, ascending; none for version 1.
std::vector<int> QrAlignmentCentres(int version);

// The 15 format bits for level M and the mask: the BCH(15, 5) code of the level's 00 and the
// mask's three bits, then XORed with 101010000010010 so that they are never all light.
std::uint16_t QrFormatBits(int mask);

// The 18 version bits of versions 7 and up: the BCH(18, 6) code of the version.
std::uint32_t QrVersionBits(int version);

}  // namespace rlc
