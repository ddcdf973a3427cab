/*
 * Checks the bytes a reply is made of: the content type picked from a file's name, and the
 * complete HTTP text built for a request. Each reply case starts from a WebRequest filled in by
 * hand, so no request text is parsed. The test lays out the served folder under dir_, opens it as
 * a descriptor, wraps that in a WebFolder and hands request and folder to Answer. The result is
 * compared as one string, so a change in field order, spelling or length fails.
 */
#include "cli/rlc_lab/web_answer.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "served_folder.h"

namespace rlc {
namespace {

TEST(ContentType, FollowsTheNamesEnd) {
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which entry
  // failed.
  for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
           {"lab.html", "text/html; charset=utf-8"},
           {"lab.js", "text/javascript; charset=utf-8"},
           {"a.mjs", "text/javascript; charset=utf-8"},
           {"lab.css", "text/css; charset=utf-8"},
           // Browsers compile a module streamed from the network only under this type.
           {"rlc-page.wasm", "application/wasm"},
           {"icon-192.png", "image/png"},
           {"icon.svg", "image/svg+xml"},
           {"a.json", "application/json"},
           {"manifest.webmanifest", "application/manifest+json"},
           // Only the last end counts, and an end alone is no name.
           {"lab.html.bak", "application/octet-stream"},
           {"a.js.map", "application/octet-stream"},
           {".html", "application/octet-stream"},
           {"html", "application/octet-stream"},
           {"a.HTML", "application/octet-stream"},
           {"README", "application/octet-stream"}})
    EXPECT_EQ(ContentType(name), type) << name;
}

struct AnswerCase {
  const char* name;
  // Filled in order: status, whether only the head is wanted, then the path's names.
  WebRequest request;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in AnswerCase's namespace;
// without it a failure would show the struct's raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class AnAnswer : public scratch::ScratchFolder, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnAnswer, IsTheWholeExchangesReply) {
  // The path MakeServedFolder returns is a temporary that lives to the end of this declaration's
  // initialiser, so c_str() stays valid while open() reads it. O_DIRECTORY makes the open fail on
  // anything but a folder.
  const WebFolder folder(
      UniqueFd(::open(served::MakeServedFolder(dir_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  EXPECT_EQ(Answer(GetParam().request, folder), GetParam().expected);
}

// The fields every answer carries after its length.
const std::string kTail =
    "Cache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";

// kOk in a request only says that it was read well; the folder can still turn it into a 404, as in
// Missing and LinkOut. A HEAD reply keeps the length of the body it leaves out: 8 for the module,
// 14 for "404 Not Found\n". Post spells out its fields because Allow stands between those that
// kTail joins. The names the lambda returns must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, AnAnswer,
    ::testing::Values(
        AnswerCase{"File",
                   {HttpStatus::kOk, false, {"lab.html"}},
                   "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                   "Content-Length: 34\r\n" +
                       kTail + served::kLab},
        AnswerCase{"FileInAFolder",
                   {HttpStatus::kOk, false, {"sub", "a.js"}},
                   "HTTP/1.1 200 OK\r\nContent-Type: text/javascript; charset=utf-8\r\n"
                   "Content-Length: 20\r\n" +
                       kTail + served::kScript},
        AnswerCase{
            "HeadOfAFile",
            {HttpStatus::kOk, true, {"rlc-page.wasm"}},
            "HTTP/1.1 200 OK\r\nContent-Type: application/wasm\r\nContent-Length: 8\r\n" + kTail},
        AnswerCase{"Missing",
                   {HttpStatus::kOk, false, {"missing.html"}},
                   "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\n"
                   "Content-Length: 14\r\n" +
                       kTail + "404 Not Found\n"},
        AnswerCase{"LinkOut",
                   {HttpStatus::kOk, false, {"out"}},
                   "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\n"
                   "Content-Length: 14\r\n" +
                       kTail + "404 Not Found\n"},
        AnswerCase{"HeadOfMissing",
                   {HttpStatus::kNotFound, true, {}},
                   "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\n"
                   "Content-Length: 14\r\n" +
                       kTail},
        AnswerCase{"BadRequest",
                   {HttpStatus::kBadRequest, false, {}},
                   "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\n"
                   "Content-Length: 16\r\n" +
                       kTail + "400 Bad Request\n"},
        AnswerCase{
            "Post",
            {HttpStatus::kMethodNotAllowed, false, {}},
            "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: text/plain; charset=utf-8\r\n"
            "Content-Length: 23\r\nCache-Control: no-cache\r\n"
            "X-Content-Type-Options: nosniff\r\nAllow: GET, HEAD\r\nConnection: close\r\n\r\n"
            "405 Method Not Allowed\n"},
        AnswerCase{"HeadTooLarge",
                   {HttpStatus::kHeadTooLarge, false, {}},
                   "HTTP/1.1 431 Request Header Fields Too Large\r\n"
                   "Content-Type: text/plain; charset=utf-8\r\nContent-Length: 36\r\n" +
                       kTail + "431 Request Header Fields Too Large\n"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rlc
