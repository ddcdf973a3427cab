/*
 * Runs the drawing program into a temporary directory and compares the two bitmaps it writes there
 * with the committed ones, byte for byte.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "picture_files.h"

namespace rlc {
namespace {

// The committed pictures must stay reproducible from the drawing program alone.
TEST(PicturesReproducibleTest, DrawingProgramRecreatesCommittedFilesByteForByte) {
  const QTemporaryDir outputDir;
  ASSERT_TRUE(outputDir.isValid());

  QProcess drawing;
  drawing.start(QStringLiteral(RLC_DRAW_PICTURES), {outputDir.path()});
  ASSERT_TRUE(drawing.waitForFinished(60000)) << drawing.errorString().toStdString();
  ASSERT_EQ(drawing.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(drawing.exitCode(), 0) << drawing.readAllStandardError().toStdString();

  for (const char* name : {"circuit.bmp", "legend.bmp"}) {
    const QByteArray committed = ReadBytes(CommittedPicturePath(name));
    // Two empty arrays compare equal, so without this check an empty read on both sides would pass
    // as a match.
    ASSERT_FALSE(committed.isEmpty()) << name;
    EXPECT_EQ(ReadBytes(outputDir.filePath(QString::fromLatin1(name))), committed) << name;
  }
}

}  // namespace
}  // namespace rlc
