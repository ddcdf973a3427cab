/*
 * Checks the committed pictures twice: as raw bytes, for header fields, row padding and declared
 * sizes that a decoded image no longer shows, and as a decoded image, for a white bottom row. Both
 * tests assert the size first, because what follows reads at fixed positions.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "picture_files.h"
#include "support/readable_name.h"

namespace rlc {
namespace {

// Little-endian, built from the highest byte down: 7a 00 00 00 gives 122. The cast keeps bytes
// above 127 from being sign-extended.
std::uint32_t U32At(const QByteArray& bytes, int offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

std::uint16_t U16At(const QByteArray& bytes, int offset) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                    static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

class PictureFormatTest : public testing::TestWithParam<const char*> {};

TEST_P(PictureFormatTest, IsUncompressed24BitBottomUpBitmapOf161By122) {
  const QByteArray bytes = ReadBytes(CommittedPicturePath(GetParam()));
  constexpr int kRowSize = 484;  // 161 * 3 bytes padded to a multiple of 4
  constexpr int kPixelOffset = 14 + 40;
  // 54 bytes of headers and 122 rows of 484 make 59102, so nothing may follow the pixels.
  ASSERT_EQ(bytes.size(), kPixelOffset + kRowSize * 122);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(U32At(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
  EXPECT_EQ(U32At(bytes, 10), static_cast<std::uint32_t>(kPixelOffset));
  EXPECT_EQ(U32At(bytes, 14), 40u);   // BITMAPINFOHEADER
  EXPECT_EQ(U32At(bytes, 18), 161u);  // width
  EXPECT_EQ(U32At(bytes, 22), 122u);  // height, positive: bottom-up
  EXPECT_EQ(U16At(bytes, 26), 1u);    // planes
  EXPECT_EQ(U16At(bytes, 28), 24u);   // bits per pixel
  EXPECT_EQ(U32At(bytes, 30), 0u);    // BI_RGB
  EXPECT_EQ(U32At(bytes, 34), static_cast<std::uint32_t>(kRowSize * 122));
  EXPECT_EQ(U32At(bytes, 46), 0u);  // no palette
}

TEST_P(PictureFormatTest, BottomRowIsWhite) {
  const QImage image = LoadCommittedPicture(GetParam());
  ASSERT_EQ(image.size(), QSize(161, 122));
  for (int x = 0; x < image.width(); ++x) {
    // Row 121 is the last of 122.
    EXPECT_EQ(image.pixel(x, 121), qRgb(255, 255, 255)) << "column " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFormatTest, testing::Values("circuit.bmp", "legend.bmp"),
                         [](const auto& info) { return names::ReadableName(info.param); });

}  // namespace
}  // namespace rlc
