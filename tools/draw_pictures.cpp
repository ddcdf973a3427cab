// Draws the circuit diagram and the colour legend that the main window shows and
// writes them as circuit.bmp and legend.bmp into the directory given as argument.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <iostream>

#include "bmp24.h"
#include "circuit_picture.h"
#include "legend_picture.h"

namespace {

// Read from the file rather than looked up by family name, so another installed
// "Liberation Sans" cannot change a single pixel.
constexpr char kFontFile[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr qreal kOutlinePixelSize = 1000;  // outlines are scaled down to their boxes

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::cerr << "rlc-draw-pictures: cannot write " << path.toStdString() << ": "
              << file.errorString().toStdString() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: rlc-draw-pictures OUTPUT_DIRECTORY\n";
    return 2;
  }
  // Only images are painted; no window is ever shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication app(argc, argv);

  const QRawFont font(QString::fromLatin1(kFontFile), kOutlinePixelSize, QFont::PreferNoHinting);
  if (!font.isValid()) {
    std::cerr << "rlc-draw-pictures: cannot load " << kFontFile << " (package fonts-liberation)\n";
    return 1;
  }

  const QDir outputDir(QString::fromLocal8Bit(argv[1]));
  const bool written =
      WriteFile(outputDir.filePath("circuit.bmp"),
                rlc::EncodeBmp24(rlc::DrawCircuitPicture(font))) &&
      WriteFile(outputDir.filePath("legend.bmp"), rlc::EncodeBmp24(rlc::DrawLegendPicture(font)));
  return written ? 0 : 1;
}
