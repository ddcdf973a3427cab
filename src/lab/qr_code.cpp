/*
 * Turns a byte string into the modules of a QR symbol. EncodeQr takes the smallest version whose
 * data codewords hold the bytes, and that version then fixes the width of the count, the padding
 * and the split into blocks. The bits are packed and padded first, since the error correction is
 * computed over the padded codewords. The interleaved result is placed once, and each mask is
 * tried on a copy of that matrix.
 */
#include "lab/qr_code.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "lab/qr_layout.h"
#include "lab/qr_matrix.h"
#include "lab/reed_solomon.h"

namespace rlc {
namespace {

constexpr int kMaskCount = 8;

// Bits appended from the highest, packed into codewords.
class BitStream {
 public:
  // Bits of value above count are dropped. A fresh byte starts out as zero, so a 0 bit only moves
  // the position on.
  void Append(unsigned value, int count) {
    for (int k = count - 1; k >= 0; --k) {
      if (bits_ % 8 == 0) bytes_.push_back(0);
      if ((value >> k & 1) != 0) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> bits_ % 8);
      ++bits_;
    }
  }
  std::size_t BitCount() const { return bits_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t bits_ = 0;
};

int CountBits(int version) {
  return version <= 9 ? 8 : 16;
}

std::optional<int> SmallestVersion(std::size_t byteCount) {
  for (int version = 1; version <= kQrHighestVersion; ++version) {
    // Twenty bytes need 4 + 8 + 160 = 172 bits up to version 9, so 22 codewords; from version 10
    // the wider count makes it 180 bits and 23.
    const std::size_t needed = 4 + static_cast<std::size_t>(CountBits(version)) + 8 * byteCount;
    if (needed <= 8 * static_cast<std::size_t>(QrDataCodewords(version))) return version;
  }
  return std::nullopt;
}

// The mode, the count, the bytes, up to four zero bits of the terminator, zeros to the codeword's
// end and the pad codewords 11101100 and 00010001 in turn.
std::vector<std::uint8_t> DataCodewords(std::string_view bytes, int version) {
  const std::size_t capacity = static_cast<std::size_t>(QrDataCodewords(version));
  BitStream stream;
  stream.Append(0b0100, 4);
  stream.Append(static_cast<unsigned>(bytes.size()), CountBits(version));
  for (const char c : bytes) stream.Append(static_cast<unsigned char>(c), 8);
  // Unsigned, so the version must already be known to fit the bytes, or this would wrap round.
  const std::size_t room = 8 * capacity - stream.BitCount();
  stream.Append(0, static_cast<int>(room < 4 ? room : 4));
  std::vector<std::uint8_t>& codewords = stream.Bytes();
  // The xor with 0xec ^ 0x11 = 0xfd swaps the two pads: 0xec becomes 0x11, then 0xec again.
  for (std::uint8_t pad = 0xec; codewords.size() < capacity; pad ^= 0xec ^ 0x11)
    codewords.push_back(pad);
  return codewords;
}

// The blocks' data codewords interleaved, the first of each block, then the second, ..., then
// their error-correction codewords likewise.
std::vector<std::uint8_t> Interleaved(const std::vector<std::uint8_t>& data, int version) {
  const QrBlocks b = QrBlocksOf(version);
  std::vector<std::span<const std::uint8_t>> blocks;
  std::vector<std::vector<std::uint8_t>> corrections;
  std::size_t from = 0;
  for (int k = 0; k < b.ShortBlocks + b.LongBlocks; ++k) {
    const auto length = static_cast<std::size_t>(b.ShortData + (k < b.ShortBlocks ? 0 : 1));
    // A view into data, not a copy, so data must outlive the loops below.
    blocks.emplace_back(data.data() + from, length);
    corrections.push_back(RsRemainder(blocks.back(), b.EcPerBlock));
    from += length;
  }
  std::vector<std::uint8_t> codewords;
  // Runs one past ShortData, because a long block has one codeword more; the size test skips the
  // short blocks there.
  for (std::size_t i = 0; i <= static_cast<std::size_t>(b.ShortData); ++i)
    for (const std::span<const std::uint8_t> block : blocks)
      if (i < block.size()) codewords.push_back(block[i]);
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.EcPerBlock); ++i)
    for (const std::vector<std::uint8_t>& correction : corrections)
      codewords.push_back(correction[i]);
  return codewords;
}

}  // namespace

QrCode EncodeQr(std::string_view bytes) {
  const std::optional<int> version = SmallestVersion(bytes.size());
  // Bytes too long for the highest version give a default QrCode.
  if (!version) return {};
  QrMatrix unmasked(*version);
  unmasked.PlaceCodewords(Interleaved(DataCodewords(bytes, *version), *version));
  QrCode best;
  int lowest = std::numeric_limits<int>::max();
  for (int mask = 0; mask < kMaskCount; ++mask) {
    QrMatrix masked = unmasked;
    masked.ApplyMask(mask);
    masked.DrawFormat(mask);
    const int penalty = QrPenalty(masked.Size(), masked.Modules());
    // Strictly less, so the lower mask number wins a tie.
    if (penalty < lowest) {
      lowest = penalty;
      best = {masked.Size(), masked.Modules()};
    }
  }
  return best;
}

}  // namespace rlc
