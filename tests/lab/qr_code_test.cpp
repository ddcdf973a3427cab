#include "lab/qr_code.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lab/qr_layout.h"
#include "lab/qr_matrix.h"

namespace rlc {
namespace {

// The BCH codes by long division over GF(2), worked by hand:
//   level M (00), mask 101: 00101·x^10 = x^12 + x^10; less x^2·(x^10 + x^8 + x^5 + x^4 + x^2 +
//   x + 1) leaves x^7 + x^6 + x^4 + x^3 + x^2, so 00101 0011011100, XOR 101010000010010 gives
//   100000011001110, the standard's example;
//   mask 000: remainder 0, so the code is the XOR pattern itself;
//   mask 111: x^12 + x^11 + x^10 less x^2·g, then x·g, leaves x^9 + x^7 + x^5 + x^4 + x:
//   00111 1010110010, XOR gives 100101010100000.
TEST(QrFormatBits, AreTheMaskedBchCodeOfLevelMAndTheMask) {
  EXPECT_EQ(QrFormatBits(0), 0b101010000010010);
  EXPECT_EQ(QrFormatBits(5), 0b100000011001110);
  EXPECT_EQ(QrFormatBits(7), 0b100101010100000);
}

// With g = x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1, by hand:
//   7: (x^2 + x + 1)·x^12 less x^2·g leaves x^11 + x^10 + x^7 + x^4 + x^2: 000111 110010010100;
//   8: x^15 less x^3·g, then x^2·g, leaves x^10 + x^8 + x^7 + x^5 + x^4 + x^3 + x^2:
//   001000 010110111100;
//   40: the standard's table, 101000 110001101001.
TEST(QrVersionBits, AreTheBchCodeOfTheVersion) {
  EXPECT_EQ(QrVersionBits(7), 0x07c94u);
  EXPECT_EQ(QrVersionBits(8), 0x085bcu);
  EXPECT_EQ(QrVersionBits(40), 0x28c69u);
}

// The standard's table of the alignment patterns' positions.
TEST(QrAlignmentCentres, AreTheStandardsPositions) {
  EXPECT_EQ(QrAlignmentCentres(1), std::vector<int>{});
  EXPECT_EQ(QrAlignmentCentres(2), (std::vector<int>{6, 18}));
  EXPECT_EQ(QrAlignmentCentres(7), (std::vector<int>{6, 22, 38}));
  EXPECT_EQ(QrAlignmentCentres(14), (std::vector<int>{6, 26, 46, 66}));
  EXPECT_EQ(QrAlignmentCentres(15), (std::vector<int>{6, 26, 48, 70}));
  EXPECT_EQ(QrAlignmentCentres(31), (std::vector<int>{6, 30, 56, 82, 108, 134}));
  EXPECT_EQ(QrAlignmentCentres(32), (std::vector<int>{6, 34, 60, 86, 112, 138}));
  EXPECT_EQ(QrAlignmentCentres(33), (std::vector<int>{6, 30, 58, 86, 114, 142}));
  EXPECT_EQ(QrAlignmentCentres(36), (std::vector<int>{6, 24, 50, 76, 102, 128, 154}));
  EXPECT_EQ(QrAlignmentCentres(39), (std::vector<int>{6, 26, 54, 82, 110, 138, 166}));
  EXPECT_EQ(QrAlignmentCentres(40), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
}

// Each version's codewords, from the standard's table, against what the function patterns leave
// (the standard's remainder bits over) and what level M's blocks take.
TEST(QrMatrix, LeavesRoomForTheVersionsCodewords) {
  constexpr std::array<int, kQrHighestVersion> kCodewords = {
      26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,  581,
      655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828, 1921,
      2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
  for (int version = 1; version <= kQrHighestVersion; ++version) {
    const int codewords = kCodewords[static_cast<std::size_t>(version - 1)];
    const int remainderBits = version == 1    ? 0
                              : version <= 6  ? 7
                              : version <= 13 ? 0
                              : version <= 20 ? 3
                              : version <= 27 ? 4
                              : version <= 34 ? 3
                                              : 0;
    EXPECT_EQ(QrMatrix(version).DataModuleCount(), 8 * codewords + remainderBits)
        << "version " << version;
    const QrBlocks b = QrBlocksOf(version);
    EXPECT_EQ(QrDataCodewords(version) + (b.ShortBlocks + b.LongBlocks) * b.EcPerBlock, codewords)
        << "version " << version;
  }
}

struct PenaltyCase {
  const char* Name;
  int Size;
  bool (*Dark)(int x, int y);
  int Expected;
};

// Worked by hand, rule by rule: runs, 2 x 2 blocks, finder patterns, the dark share.
TEST(QrPenalty, AddsTheStandardsFourRules) {
  const PenaltyCase cases[] = {
      // 14 lines of 7 light: 14·(3 + 2); 6·6 blocks·3; none; 0 % dark is 10 steps from half.
      {"all light", 7, [](int, int) { return false; }, 70 + 108 + 0 + 100},
      // No run, no block, no finder; 25 of 49 dark is less than a step from half.
      {"checkerboard", 7, [](int x, int y) { return (x + y) % 2 == 0; }, 0},
      // Every row 10111010000: 4 light (the quiet zone) before it and 4 after it in the row,
      // 2·40 a row; every column one colour, a run of 11: 3 + 6 each; the alike neighbour
      // columns 2-3, 3-4, 7-8, 8-9, 9-10 give 5·10 blocks; 55 of 121 dark, under a step.
      {"finder rows", 11, [](int x, int) { return (0b10111010000 >> (10 - x) & 1) != 0; },
       11 * 80 + 11 * 9 + 50 * 3},
  };
  for (const PenaltyCase& c : cases) {
    std::vector<bool> dark;
    for (int y = 0; y < c.Size; ++y)
      for (int x = 0; x < c.Size; ++x) dark.push_back(c.Dark(x, y));
    EXPECT_EQ(QrPenalty(c.Size, dark), c.Expected) << c.Name;
  }
}

// The standard's byte capacities at level M: the text that fills a version takes it, one byte
// more the next; beyond version 40 there is no code.
TEST(EncodeQr, TakesTheSmallestVersionThatHoldsTheText) {
  struct Case {
    std::size_t Bytes;
    int Size;
  };
  const Case cases[] = {{0, 21},   {14, 21},  {15, 25},    {180, 53}, {181, 57},
                        {213, 57}, {214, 61}, {2331, 177}, {2332, 0}};
  for (const Case& c : cases) {
    const QrCode code = EncodeQr(std::string(c.Bytes, 'a'));
    EXPECT_EQ(code.Size, c.Size) << c.Bytes << " bytes";
    EXPECT_EQ(code.Modules.size(), static_cast<std::size_t>(c.Size * c.Size))
        << c.Bytes << " bytes";
  }
}

}  // namespace
}  // namespace rlc
