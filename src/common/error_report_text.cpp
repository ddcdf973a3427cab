/*
 * Makes arbitrary bytes fit to show and shortens long texts without splitting a character. Both
 * walks advance by the length of the UTF-8 sequence at the current position; a byte that starts
 * none counts as one unit, so they always move on. A report gets its period first and its escapes
 * afterwards.
 */
#include "common/error_report_text.h"

#include <vector>

namespace rlc {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the well-formed UTF-8 sequence at text[at], or 0 where the byte starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  // Through unsigned char, because a signed char would make bytes from 0x80 up negative and break
  // the range tests.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could start only overlong forms, so they keep length 0, as stray continuation
  // bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // Must precede the loop, which reads length - 1 bytes beyond at.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and values beyond U+10FFFF are no UTF-8.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
      (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
    return 0;
  return length;
}

// Expects a sequence that SequenceLength accepted and checks nothing itself. The bytes E2 80 AE
// give 0x2000 | 0 | 0x2E = U+202E.
char32_t CodePoint(std::string_view sequence) {
  // The mask removes the bits that sign extension adds where char is signed.
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(sequence[k]) & 0xFF; };
  switch (sequence.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

bool MustEscape(char32_t c) {
  return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// Four digits are enough, since the highest code point MustEscape picks is U+2069.
void AppendCodePointEscape(std::string& out, char32_t c) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// Where each character starts; a byte that is no UTF-8 counts as a character of its own.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    const std::size_t length = SequenceLength(text, at);
    at += length == 0 ? 1 : length;
  }
  return starts;
}

}  // namespace

std::string ErrorReportMessage(std::string_view message) {
  std::string text(message);
  // Compared unsigned, the last byte of a multi-byte character lies above '.', so such a message
  // gets its period too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return VisibleText(text);
}

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      AppendByteEscape(out, static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    const std::string_view sequence = text.substr(at, length);
    const char32_t c = CodePoint(sequence);
    if (!MustEscape(c))
      out += sequence;
    else if (c < 0x80)
      AppendByteEscape(out, static_cast<unsigned char>(c));
    else
      AppendCodePointEscape(out, c);
    at += length;
  }
  return out;
}

std::string ShortenedText(std::string_view text) {
  const std::vector<std::size_t> starts = CharacterStarts(text);
  if (starts.size() <= kQuotedTextLimit) return std::string(text);
  // The ellipsis takes one of the places: half the rest before it, half after.
  constexpr std::size_t kHead = (kQuotedTextLimit - 1) / 2;
  // 49 before and 50 after the ellipsis make 100. A text of 101 characters loses those at indexes
  // 49 and 50.
  constexpr std::size_t kTail = kQuotedTextLimit - 1 - kHead;
  std::string shortened(text.substr(0, starts[kHead]));
  shortened += "\xE2\x80\xA6";
  shortened += text.substr(starts[starts.size() - kTail]);
  return shortened;
}

}  // namespace rlc
