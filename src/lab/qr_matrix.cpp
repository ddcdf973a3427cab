/*
 * Draws a QR symbol's modules into dark_ and scores a finished grid. The constructor draws the
 * fixed patterns through SetFunction, which also marks each module in function_; PlaceCodewords
 * and ApplyMask then touch only the unmarked ones. The codewords go in first, a mask is applied
 * over them, and DrawFormat has to be given that same mask, since its bits tell a reader which one
 * to undo.
 */
#include "lab/qr_matrix.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "lab/qr_layout.h"

namespace rlc {
namespace {

// x is the column and y the row, so masks 1, 2 and 4 change if the two are swapped. Mask 7 is the
// default branch, which also takes any number outside 0 to 7.
bool MaskFlips(int mask, int x, int y) {
  switch (mask) {
    case 0:
      return (x + y) % 2 == 0;
    case 1:
      return y % 2 == 0;
    case 2:
      return x % 3 == 0;
    case 3:
      return (x + y) % 3 == 0;
    case 4:
      return (y / 2 + x / 3) % 2 == 0;
    case 5:
      return x * y % 2 + x * y % 3 == 0;
    case 6:
      return (x * y % 2 + x * y % 3) % 2 == 0;
    default:
      return ((x + y) % 2 + x * y % 3) % 2 == 0;
  }
}

// Runs and finder-like patterns along one row or column.
int LinePenalty(const std::vector<bool>& line) {
  int penalty = 0;
  std::size_t run = 0;
  // Goes one step past the end so that a run reaching the last module is scored too; seven alike
  // give 3 + 2 = 5.
  for (std::size_t k = 0; k <= line.size(); ++k) {
    if (k < line.size() && k > 0 && line[k] == line[k - 1]) {
      ++run;
      continue;
    }
    if (run >= 5) penalty += 3 + static_cast<int>(run - 5);
    run = 1;
  }
  // The quiet zone's four light modules on either side.
  std::vector<bool> padded(4, false);
  padded.insert(padded.end(), line.begin(), line.end());
  padded.insert(padded.end(), 4, false);
  constexpr std::array<bool, 7> kFinder = {true, false, true, true, true, false, true};
  for (std::size_t k = 0; k + 7 <= padded.size(); ++k) {
    if (!std::equal(kFinder.begin(), kFinder.end(), padded.begin() + static_cast<long>(k)))
      continue;
    const auto lightFor = [&](std::size_t from) {
      return from + 4 <= padded.size() &&
             std::none_of(padded.begin() + static_cast<long>(from),
                          padded.begin() + static_cast<long>(from + 4), [](bool d) { return d; });
    };
    // A pattern with light on both sides scores 80. The test on k keeps the unsigned k - 4 from
    // wrapping.
    if (k >= 4 && lightFor(k - 4)) penalty += 40;
    if (lightFor(k + 7)) penalty += 40;
  }
  return penalty;
}

}  // namespace

QrMatrix::QrMatrix(int version)
    : size_(QrSize(version)),
      dark_(static_cast<std::size_t>(size_ * size_), false),
      function_(static_cast<std::size_t>(size_ * size_), false) {
  // The timing lines run the full side here; the finders drawn next overwrite their ends, so the
  // order matters.
  for (int k = 0; k < size_; ++k) {
    SetFunction(6, k, k % 2 == 0);
    SetFunction(k, 6, k % 2 == 0);
  }
  // The finders with their light separators.
  for (const auto [cx, cy] : {std::array{3, 3}, {size_ - 4, 3}, {3, size_ - 4}}) {
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -4; dx <= 4; ++dx) {
        const int x = cx + dx;
        const int y = cy + dy;
        if (x < 0 || x >= size_ || y < 0 || y >= size_) continue;
        const int ring = std::max(std::abs(dx), std::abs(dy));
        // Rings 0 and 1 make the dark 3 x 3 core, ring 2 is light, ring 3 dark, and ring 4 the
        // light separator, partly clipped at the symbol's edge.
        SetFunction(x, y, ring != 2 && ring != 4);
      }
    }
  }
  // Every pair of centres but the three in the finders' corners.
  const std::vector<int> centres = QrAlignmentCentres(version);
  for (std::size_t i = 0; i < centres.size(); ++i) {
    for (std::size_t j = 0; j < centres.size(); ++j) {
      const bool inFinder = (i == 0 && j == 0) || (i == 0 && j + 1 == centres.size()) ||
                            (i + 1 == centres.size() && j == 0);
      if (inFinder) continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          SetFunction(centres[i] + dx, centres[j] + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
    }
  }
  // Marks the format modules before any codeword is placed, or data would land on them; the bits
  // of mask 0 stand until the next DrawFormat.
  DrawFormat(0);
  if (version >= 7) {
    const std::uint32_t bits = QrVersionBits(version);
    // A block of 6 x 3 modules above the lower-left finder and its mirror left of the upper-right.
    for (int k = 0; k < 18; ++k) {
      const bool dark = (bits >> k & 1) != 0;
      const int across = size_ - 11 + k % 3;
      const int along = k / 3;
      SetFunction(along, across, dark);
      SetFunction(across, along, dark);
    }
  }
}

int QrMatrix::DataModuleCount() const {
  return static_cast<int>(std::count(function_.begin(), function_.end(), false));
}

void QrMatrix::SetFunction(int x, int y, bool dark) {
  dark_[At(x, y)] = dark;
  function_[At(x, y)] = true;
}

void QrMatrix::PlaceCodewords(std::span<const std::uint8_t> codewords) {
  const std::size_t bitCount = codewords.size() * 8;
  std::size_t bit = 0;
  for (int right = size_ - 1; right >= 1; right -= 2) {
    // The vertical timing pattern takes a column of its own: the pairs left of it shift by one.
    if (right == 6) right = 5;
    // size_ - 1 is a multiple of 4, so the first pair goes up and the directions alternate from
    // there. The shift from 6 to 5 keeps the alternation: right = 8 goes up, 5 down, 3 up and 1
    // down.
    const bool upward = ((right + 1) & 2) == 0;
    for (int step = 0; step < size_; ++step) {
      const int y = upward ? size_ - 1 - step : step;
      for (int x = right; x >= right - 1; --x) {
        if (function_[At(x, y)] || bit >= bitCount) continue;
        dark_[At(x, y)] = (codewords[bit / 8] >> (7 - bit % 8) & 1) != 0;
        ++bit;
      }
    }
  }
}

// Flipping is its own inverse: the same mask applied twice restores the codewords, while two
// different masks in a row leave a mixture of both.
void QrMatrix::ApplyMask(int mask) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x)
      if (!function_[At(x, y)] && MaskFlips(mask, x, y)) dark_[At(x, y)] = !dark_[At(x, y)];
}

void QrMatrix::DrawFormat(int mask) {
  const std::uint16_t bits = QrFormatBits(mask);
  const auto bitAt = [bits](int k) { return (bits >> k & 1) != 0; };
  // From bit 0: down column 8 beside the upper-left finder, skipping the timing row, then left
  // along row 8, skipping the timing column.
  for (int k = 0; k <= 5; ++k) SetFunction(8, k, bitAt(k));
  SetFunction(8, 7, bitAt(6));
  SetFunction(8, 8, bitAt(7));
  SetFunction(7, 8, bitAt(8));
  for (int k = 9; k < 15; ++k) SetFunction(14 - k, 8, bitAt(k));
  // The copy from bit 0: leftwards along row 8 under the upper-right finder, then down column 8
  // beside the lower-left one.
  for (int k = 0; k < 8; ++k) SetFunction(size_ - 1 - k, 8, bitAt(k));
  // k = 8 lands on row size_ - 7 and k = 14 on the last row, which leaves row size_ - 8 for the
  // module that is dark whatever the mask.
  for (int k = 8; k < 15; ++k) SetFunction(8, size_ - 15 + k, bitAt(k));
  SetFunction(8, size_ - 8, true);
}

int QrPenalty(int size, const std::vector<bool>& dark) {
  const auto at = [&](int x, int y) {
    return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                static_cast<std::size_t>(x)];
  };
  int penalty = 0;
  std::vector<bool> row(static_cast<std::size_t>(size));
  std::vector<bool> column(static_cast<std::size_t>(size));
  for (int a = 0; a < size; ++a) {
    for (int b = 0; b < size; ++b) {
      row[static_cast<std::size_t>(b)] = at(b, a);
      column[static_cast<std::size_t>(b)] = at(a, b);
    }
    penalty += LinePenalty(row) + LinePenalty(column);
  }
  for (int y = 0; y + 1 < size; ++y) {
    for (int x = 0; x + 1 < size; ++x) {
      const bool d = at(x, y);
      if (at(x + 1, y) == d && at(x, y + 1) == d && at(x + 1, y + 1) == d) penalty += 3;
    }
  }
  const long total = static_cast<long>(size) * size;
  const long darkCount = std::count(dark.begin(), dark.end(), true);
  // The distance from half in steps of 5 %, cut to whole steps: 256 dark of 441 gives 710 / 441 =
  // 1, so a penalty of 10.
  penalty += 10 * static_cast<int>(std::labs(20 * darkCount - 10 * total) / total);
  return penalty;
}

}  // namespace rlc
