#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/rlc_lab/web_folder.h"
#include "cli/rlc_lab/web_request.h"

namespace rlc {

// The Content-Type of a file by the end of its name; application/octet-stream for one the page
// does not use.
std::string_view ContentType(std::string_view name);

// An answer's head: the status line and the fields, "Cache-Control: no-cache" always, so that the
// page's service worker checks each file afresh; each connection carries one request.
std::string AnswerHead(HttpStatus status, std::string_view contentType, std::size_t length);

// The whole answer to a request, its file read from the folder: the file with its type, or the
// status with a line of text; only the head for HEAD.
std::string Answer(const WebRequest& request, const WebFolder& folder);

}  // namespace rlc
