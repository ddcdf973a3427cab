/*
 * Locates, reads and decodes the committed pictures for the tests; a file that cannot be opened
 * gives empty bytes, a failed load a null image.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace rlc {

inline QString CommittedPicturePath(const char* name) {
  return QStringLiteral(RLC_PICTURES_DIR "/") + QString::fromLatin1(name);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage LoadCommittedPicture(const char* name) {
  return QImage(CommittedPicturePath(name), "BMP");
}

}  // namespace rlc
