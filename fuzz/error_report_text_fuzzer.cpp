// libFuzzer target for the text of a failure as the terminal and the error box show it. The text
// stands for a message, or a field's text that StrToFloat rejects. The first input byte picks how
// the rest becomes the text: as it is (bit 0 clear), or read as 16-bit little-endian numbers, each
// written as the UTF-8 of that code point (surrogates too, which are no UTF-8), which reaches every
// character of the Basic Multilingual Plane without the fuzzer having to find its bytes. Checks:
// - VisibleText and ErrorReportMessage give well-formed UTF-8 without a control character (C0 but
//   the tab, DEL, C1) or a bidirectional control, and leave a text that has neither as it is;
// - ShortenedText keeps at most kQuotedTextLimit characters, cuts none, and keeps the text whole
//   when it has no more, else its start and its end around one "…";
// - the report of a rejected field's text is no longer than its fixed words and kQuotedTextLimit
//   characters, each shown as an escape at the longest.
// Characters are read here on their own, after Unicode's table of well-formed UTF-8; a byte that
// starts none counts as a character.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "numbers/field_conversion.h"

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// "\u202e": no character is shown longer.
constexpr std::size_t kLongestShownCharacter = 6;
constexpr std::string_view kRejectedWords = "'' is not a valid floating point value.";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

struct Character {
  std::optional<char32_t> code;  // none for a byte that starts no well-formed sequence
  std::size_t length;
};

Character CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) -> unsigned {
    return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0x100;
  };
  const auto within = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  // The second byte's range after each lead; the later bytes are 80..BF.
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  std::size_t length = 0;
  if (within(lead, 0xC2, 0xDF)) length = 2;
  if (within(lead, 0xE0, 0xEF)) length = 3;
  if (within(lead, 0xF0, 0xF4)) length = 4;
  if (length == 0 || !within(byte(1), low, high)) return {std::nullopt, 1};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (k > 1 && !within(byte(k), 0x80, 0xBF)) return {std::nullopt, 1};
    code = code << 6 | (byte(k) & 0x3F);
  }
  return {code, length};
}

// Where each character starts, and the text's end.
std::vector<std::size_t> Boundaries(std::string_view text) {
  std::vector<std::size_t> boundaries;
  for (std::size_t at = 0; at < text.size(); at += CharacterAt(text, at).length)
    boundaries.push_back(at);
  boundaries.push_back(text.size());
  return boundaries;
}

bool IsHidden(char32_t c) {
  const bool control = (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
  const bool bidirectional = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
                             c == 0x200E || c == 0x200F || c == 0x061C;
  return control || bidirectional;
}

// Whether every character of text is well-formed and shown as it is.
bool IsSafe(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Character character = CharacterAt(text, at);
    if (!character.code || IsHidden(*character.code)) return false;
    at += character.length;
  }
  return true;
}

void CheckShown(const std::string& shown) {
  if (!IsSafe(shown)) Fail("shown text holds a control, a bidirectional control or no UTF-8");
}

void CheckShortened(std::string_view text) {
  const std::string shortened = rlc::ShortenedText(text);
  const std::vector<std::size_t> boundaries = Boundaries(text);
  const std::size_t characters = boundaries.size() - 1;
  if (characters <= rlc::kQuotedTextLimit) {
    if (shortened != text) Fail("a text within the limit was changed");
    return;
  }
  if (Boundaries(shortened).size() - 1 != rlc::kQuotedTextLimit)
    Fail("a shortened text does not have the limit's number of characters");
  // shortened is text with whole characters, from boundary `head` to `tail`, replaced by "…".
  for (const std::size_t head : boundaries) {
    if (head + kEllipsis.size() > shortened.size()) break;
    if (text.compare(0, head, shortened, 0, head) != 0) break;
    if (shortened.compare(head, kEllipsis.size(), kEllipsis) != 0) continue;
    const std::size_t kept = shortened.size() - head - kEllipsis.size();
    const std::size_t tail = text.size() - kept;
    if (kept < text.size() - head &&
        text.substr(tail) == std::string_view(shortened).substr(head + kEllipsis.size()) &&
        std::binary_search(boundaries.begin(), boundaries.end(), tail))
      return;
  }
  Fail("a shortened text is not the text's start, '…' and the text's end");
}

std::string CodePointsAsUtf8(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t at = 0; at + 1 < size; at += 2) {
    const unsigned c = data[at] | data[at + 1] << 8;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input = (data[0] & 1) != 0
                                ? CodePointsAsUtf8(data + 1, size - 1)
                                : std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view text = input;
  CheckShortened(text);
  const std::string visible = rlc::VisibleText(text);
  CheckShown(visible);
  if (IsSafe(text) && visible != text) Fail("a text that is safe as it is was changed");
  CheckShown(rlc::ErrorReportMessage(text));
  try {
    rlc::StrToFloat(text, '.');
  } catch (const rlc::EConvertError& error) {
    const std::string shown = rlc::ErrorReportMessage(error.Message());
    CheckShown(shown);
    if (shown.size() > kRejectedWords.size() + rlc::kQuotedTextLimit * kLongestShownCharacter)
      Fail("the report of a rejected text is longer than the shortening allows");
  }
  return 0;
}
