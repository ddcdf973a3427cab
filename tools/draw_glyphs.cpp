// Rasterises the plot's glyphs from the Liberation Sans file and writes them as the C++ source
// given as argument (src/glyphs/glyph_data.cpp), so the canvas writes text without any font on the
// machine.

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryFile>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "font_names.h"
#include "glyph_raster.h"
#include "glyph_source.h"

namespace {

constexpr char kFontFile[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// The sizes the plot writes in: its tick numbers and its title.
constexpr int kCarriedPoints[] = {8, 12};

// fontconfig is given a configuration without a single font, so the file read below is the only
// one there is: no other installed font can take its place.
bool HideInstalledFonts(QTemporaryFile& config) {
  if (!config.open() || config.write("<fontconfig></fontconfig>\n") < 0 || !config.flush())
    return false;
  qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
  return true;
}

rlc::FontOrigin OriginOf(const QString& fontFile) {
  constexpr qreal kAnySize = 16;  // the names do not depend on it
  const QByteArray names = QRawFont(fontFile, kAnySize).fontTable("name");
  return {QFileInfo(fontFile).fileName(), rlc::FontName(names, rlc::FontNameId::kFamily),
          rlc::FontName(names, rlc::FontNameId::kVersion),
          rlc::FontName(names, rlc::FontNameId::kCopyright),
          rlc::FontName(names, rlc::FontNameId::kLicence)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: rlc-draw-glyphs OUTPUT_FILE\n";
    return 2;
  }
  QTemporaryFile fontconfigFile;
  if (!HideInstalledFonts(fontconfigFile)) {
    std::cerr << "rlc-draw-glyphs: cannot write a fontconfig configuration\n";
    return 1;
  }
  // Only images are painted; no window is ever shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication app(argc, argv);

  const QString fontFile = QString::fromLatin1(kFontFile);
  const QStringList families =
      QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fontFile));
  if (families.isEmpty()) {
    std::cerr << "rlc-draw-glyphs: cannot load " << kFontFile << " (package fonts-liberation)\n";
    return 1;
  }

  std::vector<rlc::RasterGlyphSet> sets;
  for (const int points : kCarriedPoints) sets.push_back(rlc::RasteriseGlyphs(families[0], points));
  std::string source;
  try {
    source = rlc::GlyphSource(OriginOf(fontFile), sets);
  } catch (const std::exception& error) {
    std::cerr << "rlc-draw-glyphs: " << error.what() << '\n';
    return 1;
  }

  QFile output(QString::fromLocal8Bit(argv[1]));
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      output.write(source.data(), static_cast<qint64>(source.size())) !=
          static_cast<qint64>(source.size())) {
    std::cerr << "rlc-draw-glyphs: cannot write " << argv[1] << ": "
              << output.errorString().toStdString() << '\n';
    return 1;
  }
  return 0;
}
