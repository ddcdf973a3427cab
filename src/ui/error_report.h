#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "common/errors.h"

namespace rlc {

// Shows an error's message in the application-modal error box: critical icon, one OK button, the
// executable's name as title. Returns when the box is closed, with focus back where it was.
void ShowErrorReport(std::string_view message);

// Every event handler's work runs in here. Qt lets no exception pass through its signal delivery,
// so an error that ends a command stops at this boundary: the rest of the work is abandoned, the
// error is reported, and the event loop goes on with the window usable.
template <class Work>
void RunGuarded(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const Exception& error) {
    ShowErrorReport(error.Message());
  } catch (const std::exception& error) {
    ShowErrorReport(error.what());
  }
}

}  // namespace rlc
