#include "output/png_encoding.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rlc {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::uint32_t kDotsPerMetre = 3780;  // 96 dots per inch
constexpr char kBitDepth = 8;
constexpr char kTrueColour = 2;
constexpr char kNoFilter = 0;
constexpr char kMetreUnit = 1;

// Measured on plots of every kind: levels 1 to 3 share zlib's fast path and take about the same
// time, 3 giving the smallest files of them; 4 and up take half as long again. An 8 KB window
// (four rows) and a small hash find the white runs as well as zlib's 256 KB defaults, in 40 KB
// that are quicker to clear and to touch.
constexpr int kCompressionLevel = 3;
constexpr int kWindowBits = 13;
constexpr int kMemoryLevel = 4;
constexpr std::size_t kOutputBlock = 16384;

void AppendUint32(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
}

std::uint32_t Crc(std::uint32_t crc, std::string_view bytes) {
  // zlib takes a null buffer, as an empty view may have, for a request of the initial value.
  if (bytes.empty()) return crc;
  return static_cast<std::uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendUint32(png, static_cast<std::uint32_t>(data.size()));
  png += type;
  png += data;
  AppendUint32(png, Crc(Crc(0, type), data));
}

std::string Header(const Canvas& canvas) {
  std::string header;
  AppendUint32(header, static_cast<std::uint32_t>(canvas.Width()));
  AppendUint32(header, static_cast<std::uint32_t>(canvas.Height()));
  header += {kBitDepth, kTrueColour, 0, 0, 0};  // deflate, adaptive filtering, no interlace
  return header;
}

std::string Resolution() {
  std::string resolution;
  AppendUint32(resolution, kDotsPerMetre);
  AppendUint32(resolution, kDotsPerMetre);
  resolution += kMetreUnit;
  return resolution;
}

// A plot is mostly long white runs, which deflate finds unaided: at the fast levels Sub and Up
// only made the files larger, so no row is filtered.
void FillScanline(std::string& line, std::span<const std::uint32_t> pixels) {
  char* at = line.data();
  *at++ = kNoFilter;
  for (std::uint32_t pixel : pixels) {
    *at++ = static_cast<char>((pixel >> 16) & 0xff);
    *at++ = static_cast<char>((pixel >> 8) & 0xff);
    *at++ = static_cast<char>(pixel & 0xff);
  }
}

class Deflater {
 public:
  Deflater() {
    if (deflateInit2(&stream_, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("zlib could not start compressing");
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Appends what deflate gives for the bytes to out; the last call finishes the stream.
  void Add(std::string_view bytes, bool last, std::string& out) {
    stream_.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream_.avail_in = static_cast<uInt>(bytes.size());
    // Full output space is the only sign of more to come: then deflate is called again.
    do {
      const std::size_t start = out.size();
      out.resize(start + kOutputBlock);
      stream_.next_out = reinterpret_cast<Bytef*>(out.data() + start);
      stream_.avail_out = static_cast<uInt>(kOutputBlock);
      const int status = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) throw std::runtime_error("zlib could not compress the pixels");
      out.resize(out.size() - stream_.avail_out);
    } while (stream_.avail_out == 0);
  }

 private:
  z_stream stream_{};
};

// Row by row, so that the uncompressed pixels never take memory of their own.
std::string CompressedScanlines(const Canvas& canvas) {
  const std::size_t width = static_cast<std::size_t>(canvas.Width());
  const auto pixels = canvas.Pixels();
  std::string line(1 + 3 * width, '\0');
  std::string compressed;
  Deflater deflater;
  for (std::size_t start = 0; start < pixels.size(); start += width) {
    FillScanline(line, pixels.subspan(start, width));
    deflater.Add(line, start + width == pixels.size(), compressed);
  }
  return compressed;
}

}  // namespace

std::string EncodePng(const Canvas& canvas) {
  const std::string data = CompressedScanlines(canvas);
  std::string png(kSignature);
  AppendChunk(png, "IHDR", Header(canvas));
  AppendChunk(png, "pHYs", Resolution());
  AppendChunk(png, "IDAT", data);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace rlc
