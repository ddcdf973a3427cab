/*
 * Checks how the text of an HTTP request becomes a WebRequest: a status, a head-only flag and the
 * names of a path. ReadTarget is tested alone on targets, then ReadRequestHead on whole heads,
 * where method, version and header lines count as well. Both get plain strings and no folder, so
 * kOk here means a well-formed, allowed request, not that a file was found. Refusals differ by
 * kind: 400 for text that does not read, 404 for a readable path that may not be served, 405 for
 * another method.
 */
#include "cli/rlc_lab/web_request.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rlc {
namespace {

struct TargetCase {
  const char* target;
  HttpStatus status;
  std::vector<std::string> names;  // none when refused
};

// The target cases have no name generator, so GoogleTest only numbers them; this text is what
// tells a failing case apart.
void PrintTo(const TargetCase& c, std::ostream* out) {
  *out << c.target;
}

class ATarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ATarget, NamesAFileInsideTheFolderOrIsRefused) {
  const WebRequest request = ReadTarget(GetParam().target);
  EXPECT_EQ(request.status, GetParam().status);
  // Compared on refusals too: names must then be empty, so that no part of a refused path is
  // handed on.
  EXPECT_EQ(request.names, GetParam().names);
}

constexpr HttpStatus kOk = HttpStatus::kOk;
constexpr HttpStatus kBad = HttpStatus::kBadRequest;
constexpr HttpStatus kNone = HttpStatus::kNotFound;

// The query goes before decoding: "/?lang=de" leaves "/", which becomes index.html, while the "?"
// decoded from "/%3F" stays in the name. "/%2F" decodes to "//", whose empty name is refused,
// unlike "/". Dot names are refused, not resolved: "/./lab.html" is a 404 although it would lead
// to lab.html. "/%4" ends one digit short and is a 400; "/%41" is complete and gives "A".
INSTANTIATE_TEST_SUITE_P(
    Paths, ATarget,
    ::testing::Values(
        TargetCase{"/", kOk, {"index.html"}}, TargetCase{"/lab.html", kOk, {"lab.html"}},
        // What the lab's address carries after the path is no part of the file's name.
        TargetCase{"/lab.html?R=10&L=10m&C=1u&f=1.6k", kOk, {"lab.html"}},
        TargetCase{"/?lang=de", kOk, {"index.html"}}, TargetCase{"/lab.html#x", kOk, {"lab.html"}},
        TargetCase{"/a/b.js", kOk, {"a", "b.js"}},
        // Decoded before the names are split and checked, so an escaped "/" splits them too.
        TargetCase{"/a%2Fb.js", kOk, {"a", "b.js"}}, TargetCase{"/a%20b", kOk, {"a b"}},
        TargetCase{"/%C3%A4", kOk, {"\xC3\xA4"}}, TargetCase{"/%3F", kOk, {"?"}},
        // Out of the folder, whatever the spelling.
        TargetCase{"/..", kNone, {}}, TargetCase{"/../etc/passwd", kNone, {}},
        TargetCase{"/a/../../etc/passwd", kNone, {}}, TargetCase{"/%2e%2e/etc/passwd", kNone, {}},
        TargetCase{"/%2E%2E%2Fetc%2Fpasswd", kNone, {}}, TargetCase{"/.%2e/x", kNone, {}},
        TargetCase{"/a/%2e%2E", kNone, {}},
        // Never served: the folder itself under another name, hidden files, folders.
        TargetCase{"/.", kNone, {}}, TargetCase{"/./lab.html", kNone, {}},
        TargetCase{"/.hidden", kNone, {}}, TargetCase{"//lab.html", kNone, {}},
        TargetCase{"/a/", kNone, {}}, TargetCase{"/a//b", kNone, {}}, TargetCase{"/%2F", kNone, {}},
        // Not a path from the folder's top.
        TargetCase{"", kBad, {}}, TargetCase{"lab.html", kBad, {}}, TargetCase{"*", kBad, {}},
        TargetCase{"http://127.0.0.1:8000/lab.html", kBad, {}},
        // Escapes that do not decode, on the edge of the target's end and beside it.
        TargetCase{"/%", kBad, {}}, TargetCase{"/%4", kBad, {}}, TargetCase{"/%41", kOk, {"A"}},
        TargetCase{"/%zz", kBad, {}}, TargetCase{"/%4g", kBad, {}}, TargetCase{"/%00", kBad, {}},
        TargetCase{"/a%00.html", kBad, {}}, TargetCase{"/%01", kOk, {"\x01"}},
        // Only visible ASCII is a target's text.
        TargetCase{"/a\tb", kBad, {}}, TargetCase{"/\x7f", kBad, {}},
        TargetCase{"/\xC3\xA4", kBad, {}}));

struct HeadCase {
  const char* name;
  // Holds neither the blank line that ends a head on the wire nor the last line's CRLF. It is a
  // std::string because one case contains a NUL.
  std::string head;
  HttpStatus status;
  // Must be right on a refusal as well: HEAD for "/../x" is a 404 with headOnly true, and the
  // reply to such a request carries no body.
  bool headOnly;
};

void PrintTo(const HeadCase& c, std::ostream* out) {
  *out << c.name;
}

class ARequestHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(ARequestHead, IsReadStrictly) {
  const WebRequest request = ReadRequestHead(GetParam().head);
  EXPECT_EQ(request.status, GetParam().status);
  EXPECT_EQ(request.headOnly, GetParam().headOnly);
}

// The method is judged before the target: "OPTIONS * HTTP/1.1" is a 405 although "*" alone is a
// bad target. A token other than GET or HEAD gives 405, as "get" does; "G(T" is no token and gives
// 400. The minor version is a single digit, so 1.9 passes and 1.10 does not. NulInValue states its
// length, 14 + 2 + 4 + 1 + 1 = 22, because a string made from the pointer alone would stop at the
// NUL and leave a valid head.
INSTANTIATE_TEST_SUITE_P(
    Heads, ARequestHead,
    ::testing::Values(
        HeadCase{"BrowsersGet",
                 "GET /lab.html HTTP/1.1\r\nHost: 127.0.0.1:8000\r\nAccept: */*\r\n"
                 "User-Agent: Mozilla/5.0 (X11; Linux x86_64)",
                 kOk, false},
        HeadCase{"GetWithNoHeader", "GET / HTTP/1.0", kOk, false},
        HeadCase{"Head", "HEAD /lab.html HTTP/1.1\r\nHost: x", kOk, true},
        HeadCase{"HeadOfAMissingFile", "HEAD /../x HTTP/1.1", kNone, true},
        HeadCase{"EmptyHeaderValue", "GET / HTTP/1.1\r\nX-Empty:", kOk, false},
        HeadCase{"TabInAValue", "GET / HTTP/1.1\r\nX: a\tb", kOk, false},
        // Whether char is signed or not (it is not on aarch64).
        HeadCase{"HighBytesInAValue", "GET / HTTP/1.1\r\nX: \xC3\xA4\x80\xFF", kOk, false},
        HeadCase{"Post", "POST / HTTP/1.1\r\nContent-Length: 0", HttpStatus::kMethodNotAllowed,
                 false},
        HeadCase{"Options", "OPTIONS * HTTP/1.1", HttpStatus::kMethodNotAllowed, false},
        // Methods are case-sensitive.
        HeadCase{"LowerCaseGet", "get / HTTP/1.1", HttpStatus::kMethodNotAllowed, false},
        HeadCase{"BadTarget", "GET lab.html HTTP/1.1", kBad, false},
        HeadCase{"Empty", "", kBad, false}, HeadCase{"MethodAlone", "GET", kBad, false},
        HeadCase{"NoVersion", "GET /", kBad, false},
        HeadCase{"TwoSpaces", "GET  / HTTP/1.1", kBad, false},
        HeadCase{"SpaceInTarget", "GET /a b HTTP/1.1", kBad, false},
        HeadCase{"TrailingSpace", "GET / HTTP/1.1 ", kBad, false},
        HeadCase{"NoMethod", " / HTTP/1.1", kBad, false},
        HeadCase{"MethodNotAToken", "G(T / HTTP/1.1", kBad, false},
        HeadCase{"HttpTwo", "GET / HTTP/2.0", kBad, false},
        HeadCase{"HttpOneNine", "GET / HTTP/1.9", kOk, false},
        HeadCase{"ShortVersion", "GET / HTTP/1.", kBad, false},
        HeadCase{"LongVersion", "GET / HTTP/1.10", kBad, false},
        HeadCase{"LowerCaseVersion", "GET / http/1.1", kBad, false},
        HeadCase{"BareLineFeed", "GET / HTTP/1.1\nHost: x", kBad, false},
        HeadCase{"BareCarriageReturn", "GET / HTTP/1.1\rHost: x", kBad, false},
        HeadCase{"HeaderWithoutColon", "GET / HTTP/1.1\r\nHost", kBad, false},
        HeadCase{"HeaderNameNotAToken", "GET / HTTP/1.1\r\nHo st: x", kBad, false},
        HeadCase{"EmptyHeaderName", "GET / HTTP/1.1\r\n: x", kBad, false},
        // A folded line, long obsolete, starts with a space.
        HeadCase{"FoldedLine", "GET / HTTP/1.1\r\nX: a\r\n b", kBad, false},
        HeadCase{"ControlInValue", "GET / HTTP/1.1\r\nX: a\x01", kBad, false},
        HeadCase{"DeleteInValue", "GET / HTTP/1.1\r\nX: a\x7f", kBad, false},
        HeadCase{"NulInValue", std::string("GET / HTTP/1.1\r\nX: a\0b", 22), kBad, false},
        HeadCase{"BlankLineInside", "GET / HTTP/1.1\r\n\r\nX: y", kBad, false}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rlc
