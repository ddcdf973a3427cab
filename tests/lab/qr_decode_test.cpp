// The QR codes as a reader sees them: each drawn to a PNG file and read back by zbarimg, which
// knows nothing of this encoder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "lab/qr_code.h"
#include "lab/qr_layout.h"
#include "output/png_encoding.h"
#include "plot/canvas.h"

namespace rlc {
namespace {

namespace fs = std::filesystem;

constexpr int kPixelsPerModule = 4;
constexpr int kQuietModules = 4;

// The standard's byte capacities at level M, versions 1 to 40.
constexpr std::array<int, kQrHighestVersion> kCapacity = {
    14,   26,   42,   62,   84,   106,  122,  152,  180,  213,  251,  287,  331,  362,
    412,  450,  504,  560,  624,  666,  711,  779,  857,  911,  997,  1059, 1125, 1190,
    1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989, 2099, 2213, 2331};

class QrReadBack : public testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "rlc-qr-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // What zbarimg reads from the code of TEXT, its newline taken off.
  std::string Decoded(const std::string& text) {
    const QrCode code = EncodeQr(text);
    EXPECT_GT(code.Size, 0) << text.size() << " bytes";
    const int side = (code.Size + 2 * kQuietModules) * kPixelsPerModule;
    Canvas canvas(side, side, kWhite);
    for (int y = 0; y < code.Size; ++y)
      for (int x = 0; x < code.Size; ++x)
        if (code.Modules[static_cast<std::size_t>(y * code.Size + x)])
          for (int dy = 0; dy < kPixelsPerModule; ++dy)
            for (int dx = 0; dx < kPixelsPerModule; ++dx)
              canvas.SetPixel((x + kQuietModules) * kPixelsPerModule + dx,
                              (y + kQuietModules) * kPixelsPerModule + dy, kBlack);
    const fs::path png = folder_ / "code.png";
    std::ofstream(png, std::ios::binary) << EncodePng(canvas);
    const std::string command =
        std::string(ZBARIMG_PATH) + " --nodbus --quiet --raw '" + png.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (pipe == nullptr) return {};
    std::string output;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      output.append(buffer.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << command << " could not read the code";
    if (output.ends_with('\n')) output.pop_back();
    return output;
  }

  fs::path folder_;
};

// Link-like text of the length: an address, then the lab's keys over and over.
std::string LinkOfLength(std::size_t length) {
  std::string text = "http://127.0.0.1:8000/lab.html?";
  while (text.size() < length) text += "U0=1.5&R=4.7k&L=10m&C=2.2u&f=1.6k&";
  text.resize(length);
  return text;
}

TEST_F(QrReadBack, EveryVersionFilledToItsCapacity) {
  for (int version = 1; version <= kQrHighestVersion; ++version) {
    const std::string text = LinkOfLength(static_cast<std::size_t>(kCapacity[version - 1]));
    ASSERT_EQ(EncodeQr(text).Size, QrSize(version));
    EXPECT_EQ(Decoded(text), text) << "version " << version;
  }
}

TEST_F(QrReadBack, LabLinks) {
  const std::string links[] = {
      "http://127.0.0.1:8000/lab.html",
      "http://127.0.0.1:41234/lab.html?R=10&L=10m&C=1u&f=1.6k",
      // µ as the address carries it, percent-encoded UTF-8.
      "https://school.example/rlc/lab.html?C=4.7%C2%B5&lang=de-AT",
      // Every key typed with 17 digits and an exponent, in German, on the projector.
      "https://physics.school.example/lessons/rlc-circuit/web/lab.html?"
      "U0=-1.2345678901234567e-300&R=1.2345678901234567e-300&L=1.2345678901234567e-300&"
      "C=1.2345678901234567e-300&f=1.2345678901234567e-300&Uc0=-1.2345678901234567e-300&"
      "span=1.2345678901234567e-300&steps=120000&lang=de&projector=1",
  };
  for (const std::string& link : links) EXPECT_EQ(Decoded(link), link);
}

// The bytes of UTF-8 as they are, without an ECI: readers take them for UTF-8.
TEST_F(QrReadBack, Utf8Text) {
  const std::string text = "C = 4,7 µF, φ = −6,046°";
  EXPECT_EQ(Decoded(text), text);
}

}  // namespace
}  // namespace rlc
