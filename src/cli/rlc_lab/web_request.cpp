/*
 * Parses a request head into a WebRequest that carries either a path's names or the status to
 * refuse it with. ReadRequestHead checks the line structure first, then the header lines, then the
 * request line, and hands the target to ReadTarget, which decodes it and splits it into names. The
 * first failed check ends the reading, so their order decides which status a request with several
 * faults gets.
 */
#include "cli/rlc_lab/web_request.h"

#include <optional>

namespace rlc {
namespace {

// The characters of a method or a header's name (RFC 9110's tchar).
bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsTokenChar(c)) return false;
  return true;
}

// Visible ASCII: all a request target may hold before it is decoded.
bool IsVisible(char c) {
  return c > ' ' && c < 0x7f;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// NUL is refused too: no file name holds one, and the system would cut the name there.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '%') {
      decoded += text[k];
      continue;
    }
    // An escape needs two characters after the sign: "%4" has size 2 and fails at k = 0, since 0 +
    // 2 >= 2, while "%41" passes.
    if (k + 2 >= text.size()) return std::nullopt;
    const std::optional<int> high = HexDigit(text[k + 1]);
    const std::optional<int> low = HexDigit(text[k + 2]);
    if (!high || !low || (*high == 0 && *low == 0)) return std::nullopt;
    // For "%2F" this is 2 * 16 + 15 = 47, the code of "/".
    decoded += static_cast<char>(*high * 16 + *low);
    k += 2;
  }
  return decoded;
}

bool IsServedName(std::string_view name) {
  return !name.empty() && name.front() != '.';
}

WebRequest Answered(HttpStatus status) {
  return {.status = status, .headOnly = false, .names = {}};
}

}  // namespace

WebRequest ReadTarget(std::string_view target) {
  if (target.empty() || target.front() != '/') return Answered(HttpStatus::kBadRequest);
  for (char c : target)
    if (!IsVisible(c)) return Answered(HttpStatus::kBadRequest);
  // The query is cut off before decoding, so an escaped "%3F" stays part of a file name instead of
  // starting a query.
  const std::optional<std::string> path =
      PercentDecoded(target.substr(0, target.find_first_of("?#")));
  if (!path) return Answered(HttpStatus::kBadRequest);
  if (*path == "/") return {.status = HttpStatus::kOk, .headOnly = false, .names = {"index.html"}};
  WebRequest request{.status = HttpStatus::kOk, .headOnly = false, .names = {}};
  // Split after decoding, so an escaped "/" separates names as a plain one does.
  std::size_t start = 1;
  while (true) {
    // For "/a/b.js" the names are "a" (start 1, slash 2) and "b.js" (start 3, no slash). With no
    // slash left, slash - start is still a huge count and substr stops at the end. A trailing
    // slash leaves an empty last name, which is refused.
    const std::size_t slash = path->find('/', start);
    const std::string name = path->substr(start, slash - start);
    if (!IsServedName(name)) return Answered(HttpStatus::kNotFound);
    request.names.push_back(name);
    if (slash == std::string::npos) return request;
    start = slash + 1;
  }
}

WebRequest ReadRequestHead(std::string_view head) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = head.find("\r\n", start);
    // Even an empty head gives one line, so lines.front() below is valid.
    lines.push_back(head.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  for (std::string_view line : lines)
    if (line.find_first_of("\r\n") != std::string_view::npos)
      return Answered(HttpStatus::kBadRequest);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::size_t colon = lines[k].find(':');
    // The name must touch its colon: "Host : x" fails, as does a folded line that begins with a
    // space, because a space is no token character.
    if (colon == std::string_view::npos || !IsToken(lines[k].substr(0, colon)))
      return Answered(HttpStatus::kBadRequest);
    // Bytes from 0x80 on are allowed in a value, as old text.
    for (const char c : lines[k].substr(colon + 1)) {
      // Where char is signed, bytes from 0x80 on are negative and would pass for control
      // characters without this cast.
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < ' ' && c != '\t') || byte == 0x7f) return Answered(HttpStatus::kBadRequest);
    }
  }

  const std::string_view requestLine = lines.front();
  const std::size_t first = requestLine.find(' ');
  if (first == std::string_view::npos) return Answered(HttpStatus::kBadRequest);
  const std::size_t second = requestLine.find(' ', first + 1);
  if (second == std::string_view::npos) return Answered(HttpStatus::kBadRequest);
  const std::string_view method = requestLine.substr(0, first);
  const std::string_view target = requestLine.substr(first + 1, second - first - 1);
  const std::string_view version = requestLine.substr(second + 1);
  // The version is all that follows the second space, so "GET /a b HTTP/1.1" leaves "b HTTP/1.1",
  // ten characters instead of eight, and is refused.
  if (!IsToken(method) || version.size() != 8 || version.substr(0, 7) != "HTTP/1." ||
      version[7] < '0' || version[7] > '9')
    return Answered(HttpStatus::kBadRequest);
  if (method != "GET" && method != "HEAD") return Answered(HttpStatus::kMethodNotAllowed);
  WebRequest request = ReadTarget(target);
  // Set whatever status ReadTarget gave, so a HEAD for a refused path is also answered without a
  // body.
  request.headOnly = method == "HEAD";
  return request;
}

}  // namespace rlc
