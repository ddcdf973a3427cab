#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "form/caught_error.h"

namespace rlc {

// Shows a report's text, as ErrorReportMessage makes it, in the application-modal error box:
// critical icon, one OK button, the executable's name as title. Returns when the box is closed,
// with focus back where it was.
void ShowErrorBox(const std::string& text);

// The same for an error's message.
void ShowErrorReport(std::string_view message);

// Event handlers' work beside the form's commands runs in here. Qt lets no exception pass through
// its signal delivery, so an error that ends the work stops at this boundary: the rest of the work
// is abandoned, the error is reported, and the event loop goes on with the window usable.
template <class Work>
void RunGuarded(Work&& work) {
  if (const auto text = CaughtError(std::forward<Work>(work))) ShowErrorBox(*text);
}

}  // namespace rlc
