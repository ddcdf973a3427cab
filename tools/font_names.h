#pragma once

#include <QByteArray>
#include <QString>

namespace rlc {

// Name IDs of the OpenType 'name' table.
enum class FontNameId { kCopyright = 0, kFamily = 1, kVersion = 5, kLicence = 13 };

// The record `id` of a font's 'name' table in US English for Windows, the one fonts are required
// to carry; empty when the table holds none.
QString FontName(const QByteArray& nameTable, FontNameId id);

}  // namespace rlc
