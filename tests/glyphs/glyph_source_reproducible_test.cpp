/*
 * Runs the glyph generator as a child process into a temporary directory, then compares the raw
 * bytes it wrote with those of the committed source.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The carried glyphs must stay what their generator makes from the font file, so they cannot drift.
TEST(GlyphSourceReproducibleTest, GeneratorRecreatesTheCommittedSourceByteForByte) {
  const QTemporaryDir outputDir;
  ASSERT_TRUE(outputDir.isValid());
  const QString generated = outputDir.filePath(QStringLiteral("glyph_data.cpp"));

  QProcess drawing;
  drawing.start(QStringLiteral(RLC_DRAW_GLYPHS), {generated});
  ASSERT_TRUE(drawing.waitForFinished(60000)) << drawing.errorString().toStdString();
  // A crashed process has no meaningful exit code, so the status is checked first.
  ASSERT_EQ(drawing.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(drawing.exitCode(), 0) << drawing.readAllStandardError().toStdString();

  const QByteArray committed = ReadBytes(QStringLiteral(RLC_GLYPH_SOURCE));
  // ReadBytes gives an empty array for a file it can't open, so two unreadable files would compare
  // equal.
  ASSERT_FALSE(committed.isEmpty());
  EXPECT_EQ(ReadBytes(generated), committed);
}

}  // namespace
