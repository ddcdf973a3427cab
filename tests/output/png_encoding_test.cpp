// The PNG against facts worked out by hand from the format, and read back by Qt's decoder.

#include "output/png_encoding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rlc {
namespace {

// The CRC-32 of the PNG format worked out bit by bit, apart from zlib's tables.
std::uint32_t BitwiseCrc(std::string_view bytes) {
  std::uint32_t crc = 0xffffffff;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

TEST(BitwiseCrc, GivesTheCheckValueOfCrc32) {
  EXPECT_EQ(BitwiseCrc("123456789"), 0xcbf43926u);
}

std::uint32_t BigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char c : bytes.substr(0, 4)) value = value << 8 | static_cast<unsigned char>(c);
  return value;
}

struct Chunk {
  std::string type;
  std::string data;
  std::uint32_t crc;
};

// The chunks after the signature; an empty list when a length runs past the end.
std::vector<Chunk> ChunksOf(std::string_view png) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::size_t length = BigEndian(png.substr(at));
    if (at + 12 + length > png.size()) return {};
    chunks.push_back({std::string(png.substr(at + 4, 4)), std::string(png.substr(at + 8, length)),
                      BigEndian(png.substr(at + 8 + length))});
    at += 12 + length;
  }
  if (at != png.size()) return {};
  return chunks;
}

std::string Inflated(const std::string& data, std::size_t size) {
  std::string bytes(size + 1, '\0');  // one spare byte shows data beyond the rows
  uLongf length = bytes.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length,
                       reinterpret_cast<const Bytef*>(data.data()), data.size()),
            Z_OK);
  bytes.resize(length);
  return bytes;
}

// Three columns, two rows, every pixel another colour and every byte another value.
std::string TinyPng() {
  Canvas canvas(3, 2, MakeColor(0x10, 0x20, 0x30));
  canvas.SetPixel(0, 0, MakeColor(0xff, 0x00, 0x01));
  canvas.SetPixel(1, 0, MakeColor(0x02, 0xfe, 0x03));
  canvas.SetPixel(2, 0, MakeColor(0x04, 0x05, 0xfd));
  canvas.SetPixel(1, 1, MakeColor(0x00, 0x00, 0x00));
  canvas.SetPixel(2, 1, MakeColor(0xff, 0xff, 0xff));
  return EncodePng(canvas);
}

using namespace std::string_literals;

TEST(EncodePng, StartsWithTheSignature) {
  EXPECT_EQ(TinyPng().substr(0, 8), "\x89PNG\r\n\x1a\n"s);
}

TEST(EncodePng, HoldsHeaderResolutionDataAndEndInThisOrder) {
  const std::vector<Chunk> chunks = ChunksOf(TinyPng());
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  // width 3, height 2, 8 bits, colour type 2 (RGB), deflate, filtering method 0, no interlace
  EXPECT_EQ(chunks[0].data, "\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0"s);
  EXPECT_EQ(chunks[1].type, "pHYs");
  // 3780 = 0x0ec4 dots per metre both ways (96 dpi), unit 1: the metre
  EXPECT_EQ(chunks[1].data, "\0\0\x0e\xc4\0\0\x0e\xc4\x01"s);
  EXPECT_EQ(chunks[2].type, "IDAT");
  EXPECT_EQ(chunks[3].type, "IEND");
  EXPECT_EQ(chunks[3].data, "");
  EXPECT_EQ(chunks[3].crc, 0xae426082u);  // the same in every PNG file
}

TEST(EncodePng, EachChunkCarriesTheCrcOfItsTypeAndData) {
  const std::vector<Chunk> chunks = ChunksOf(TinyPng());
  ASSERT_FALSE(chunks.empty());
  for (const Chunk& chunk : chunks) EXPECT_EQ(chunk.crc, BitwiseCrc(chunk.type + chunk.data));
}

TEST(EncodePng, DataInflatesToUnfilteredRowsOfRedGreenBlue) {
  const std::vector<Chunk> chunks = ChunksOf(TinyPng());
  ASSERT_EQ(chunks.size(), 4u);
  const std::string rows =
      "\0\xff\x00\x01\x02\xfe\x03\x04\x05\xfd"
      "\0\x10\x20\x30\x00\x00\x00\xff\xff\xff"s;
  EXPECT_EQ(Inflated(chunks[2].data, rows.size()), rows);
}

struct Size {
  int width;
  int height;
};

void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

class EncodePngOfSize : public ::testing::TestWithParam<Size> {};

// Noise leaves deflate nothing to shorten, so a large canvas gives more data than one block of
// output.
TEST_P(EncodePngOfSize, QtReadsBackEveryPixel) {
  const auto [width, height] = GetParam();
  Canvas canvas(width, height, kWhite);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      canvas.SetPixel(x, y, state >> 8);
    }
  const std::string png = EncodePng(canvas);
  QImage image;
  ASSERT_TRUE(
      image.loadFromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG"));
  ASSERT_EQ(image.size(), QSize(width, height));
  EXPECT_EQ(image.dotsPerMeterX(), 3780);
  EXPECT_EQ(image.dotsPerMeterY(), 3780);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Color c = canvas.Pixel(x, y);
      ASSERT_EQ(image.pixel(x, y), qRgb(RedOf(c), GreenOf(c), BlueOf(c))) << x << ' ' << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EncodePngOfSize,
                         ::testing::Values(Size{1, 1}, Size{2, 1}, Size{1, 2}, Size{3, 2},
                                           Size{600, 500}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rlc
