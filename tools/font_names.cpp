/*
 * Looks up one text in the raw bytes of a font's name table by walking its records until platform,
 * encoding, language and name ID all match.
 */
#include "font_names.h"

namespace rlc {
namespace {

constexpr quint16 kWindowsPlatform = 3;
constexpr quint16 kUnicodeBmpEncoding = 1;
constexpr quint16 kUsEnglish = 0x409;
constexpr qsizetype kHeaderSize = 6;
constexpr qsizetype kRecordSize = 12;

// Read byte by byte: every caller has checked the offset against the table's size.
quint16 Word(const QByteArray& bytes, qsizetype offset) {
  const auto byte = [&bytes](qsizetype at) {
    return static_cast<quint16>(static_cast<unsigned char>(bytes.at(at)));
  };
  // Font tables are big-endian: bytes 0x04, 0x09 give 0x409.
  return static_cast<quint16>(byte(offset) << 8 | byte(offset + 1));
}

}  // namespace

QString FontName(const QByteArray& nameTable, FontNameId id) {
  if (nameTable.size() < kHeaderSize) return {};
  const qsizetype count = Word(nameTable, 2);
  const qsizetype strings = Word(nameTable, 4);
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype record = kHeaderSize + i * kRecordSize;
    // The count comes from the table itself, so a record reaching past the end stops the search.
    if (record + kRecordSize > nameTable.size()) break;
    if (Word(nameTable, record) != kWindowsPlatform ||
        Word(nameTable, record + 2) != kUnicodeBmpEncoding ||
        Word(nameTable, record + 4) != kUsEnglish ||
        Word(nameTable, record + 6) != static_cast<quint16>(id))
      continue;
    const qsizetype length = Word(nameTable, record + 8);
    // The record's offset counts from the string area, not from the table's start.
    const qsizetype start = strings + Word(nameTable, record + 10);
    if (start + length > nameTable.size()) return {};
    QString text;
    // Two bytes make one UTF-16 unit; an odd last byte is left out.
    for (qsizetype at = start; at + 1 < start + length; at += 2) text += QChar(Word(nameTable, at));
    return text;
  }
  return {};
}

}  // namespace rlc
