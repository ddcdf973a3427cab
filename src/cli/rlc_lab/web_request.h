#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rlc {

// The request head of a browser, read strictly: only what names a file inside the served folder
// gets past it.

// The longest request head taken, its blank line included; a browser's are far shorter.
inline constexpr std::size_t kMaxRequestHead = 8192;

enum class HttpStatus {
  kOk = 200,
  kBadRequest = 400,
  kNotFound = 404,
  kMethodNotAllowed = 405,
  kHeadTooLarge = 431,
};

struct WebRequest {
  HttpStatus status = HttpStatus::kBadRequest;  // kOk when names is a file's path to look for
  bool headOnly = false;                        // HEAD: the answer's head without its body
  std::vector<std::string> names;               // the path's names, folder by folder
};

// The names of a request target's path, percent-decoded before they are checked: kNotFound for a
// path that leaves the folder or names what is never served (".", "..", a name starting with ".",
// an empty name, a folder), kBadRequest for a target that is not a path from "/" or an escape
// that does not decode, or decodes to NUL. The query and a fragment are dropped; "/" is
// index.html.
WebRequest ReadTarget(std::string_view target);

// A request head, its lines ended by CRLF and the blank line left off: the request line
// "METHOD /target HTTP/1.x" and header lines "Name: value", which are not used further. GET and
// HEAD are served, any other method is kMethodNotAllowed; whatever does not parse is kBadRequest.
WebRequest ReadRequestHead(std::string_view head);

}  // namespace rlc
