#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "common/error_report_text.h"
#include "common/errors.h"

namespace rlc {

// Runs a command's work and returns the error box's text for whatever ended it, or nothing when it
// ended normally. Errors of kinds the program does not raise itself are reported the same way:
// the rest of the work is abandoned and the form goes on.
template <class Work>
std::optional<std::string> CaughtError(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const Exception& error) {
    return ErrorReportMessage(error.Message());
  } catch (const std::exception& error) {
    return ErrorReportMessage(error.what());
  }
  return std::nullopt;
}

}  // namespace rlc
