#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rlc {

// The text of an error report, in the window's error box and on the terminal alike: the message
// with a final period, unless it is empty or its last character is coded at or below '.' (a
// period, a comma, a space, ...); then shown as VisibleText.
std::string ErrorReportMessage(std::string_view message);

// Text from outside made safe to show: control characters (C0 but the tab, DEL, C1), the
// bidirectional embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069), the
// bidirectional marks (U+200E, U+200F, U+061C) and bytes that are no UTF-8 become visible escapes
// such as \x1b and \u202e, so no text can move the cursor, break a line, turn a message around or
// send a terminal a command.
std::string VisibleText(std::string_view text);

// A text of more than kQuotedTextLimit characters, shortened in the middle with "…" to that many,
// so a pasted page cannot swell a message. Multi-byte characters are never cut.
inline constexpr std::size_t kQuotedTextLimit = 100;
std::string ShortenedText(std::string_view text);

}  // namespace rlc
