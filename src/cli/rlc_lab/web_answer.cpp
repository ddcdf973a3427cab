/*
 * Turns a parsed request into the bytes sent back. Answer looks the file up only for a request
 * that parsed as kOk, settles the final status from what the folder gave, and passes it with the
 * type and the body's length to AnswerHead. The whole answer is built in memory as one string, so
 * the length is known before the head is written.
 */
#include "cli/rlc_lab/web_answer.h"

#include <optional>
#include <utility>

namespace rlc {
namespace {

constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
};

constexpr std::string_view kTextType = "text/plain; charset=utf-8";

std::string_view Reason(HttpStatus status) {
  switch (status) {
    case HttpStatus::kOk:
      return "OK";
    case HttpStatus::kBadRequest:
      return "Bad Request";
    case HttpStatus::kNotFound:
      return "Not Found";
    case HttpStatus::kMethodNotAllowed:
      return "Method Not Allowed";
    case HttpStatus::kHeadTooLarge:
      return "Request Header Fields Too Large";
  }
  return "";
}

}  // namespace

std::string_view ContentType(std::string_view name) {
  // The name must be longer than the ending, so a file called just ".js" gets the fallback type.
  // The match is case-sensitive, so "A.PNG" gets it too.
  for (const auto& [end, type] : kContentTypes)
    if (name.size() > end.size() && name.ends_with(end)) return type;
  return "application/octet-stream";
}

std::string AnswerHead(HttpStatus status, std::string_view contentType, std::size_t length) {
  std::string head = "HTTP/1.1 " + std::to_string(static_cast<int>(status)) + " ";
  head += Reason(status);
  head += "\r\nContent-Type: ";
  head += contentType;
  head += "\r\nContent-Length: " + std::to_string(length) +
          "\r\nCache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\n";
  // HTTP requires a 405 answer to list the methods that are allowed.
  if (status == HttpStatus::kMethodNotAllowed) head += "Allow: GET, HEAD\r\n";
  head += "Connection: close\r\n\r\n";
  return head;
}

std::string Answer(const WebRequest& request, const WebFolder& folder) {
  std::optional<std::string> file;
  if (request.status == HttpStatus::kOk) file = folder.Read(request.names);
  const HttpStatus status =
      request.status == HttpStatus::kOk && !file ? HttpStatus::kNotFound : request.status;
  // Moving the bytes out leaves the optional engaged, so the test of file below still tells a
  // found file from a status text such as "404 Not Found".
  const std::string body =
      file ? std::move(*file)
           : std::to_string(static_cast<int>(status)) + " " + std::string(Reason(status)) + "\n";
  // names.back() is reached only with a file, and Read gives none for empty names. For HEAD the
  // length is still that of the body left off.
  std::string answer =
      AnswerHead(status, file ? ContentType(request.names.back()) : kTextType, body.size());
  if (!request.headOnly) answer += body;
  return answer;
}

}  // namespace rlc
