#pragma once

// A QR symbol's modules as they are laid out: the function patterns of its version, the
// codewords in their zigzag, a mask over the data, the format bits; and the penalty by which
// the standard chooses among the eight masks.

#include <cstdint>
#include <span>
#include <vector>

namespace rlc {

class QrMatrix {
 public:
  // The finder, timing and alignment patterns and the version bits drawn, the format bits'
  // places taken.
  explicit QrMatrix(int version);

  int Size() const { return size_; }
  // The modules the codewords fill, which the masks change.
  int DataModuleCount() const;
  // Row after row, true for dark.
  const std::vector<bool>& Modules() const { return dark_; }

  // Bit after bit, the first codeword's highest first, up the rightmost pair of columns and down
  // the next; modules beyond the codewords stay light.
  void PlaceCodewords(std::span<const std::uint8_t> codewords);
  // Flips the data modules where the mask's condition holds.
  void ApplyMask(int mask);
  // Both copies of the format bits, and the dark module beside the lower one.
  void DrawFormat(int mask);

 private:
  void SetFunction(int x, int y, bool dark);
  std::size_t At(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
           static_cast<std::size_t>(x);
  }

  int size_;
  std::vector<bool> dark_;
  std::vector<bool> function_;
};

// The standard's penalty of a symbol, SIZE modules a side: runs of five or more alike in a row or
// column (3, and 1 for each module beyond five), 2 x 2 blocks alike (3 each), the finder's
// 1:1:3:1:1 with four light modules on one side, the quiet zone counting as light (40 each), and
// the share of dark modules away from half (10 for each whole 5 %).
int QrPenalty(int size, const std::vector<bool>& dark);

}  // namespace rlc
