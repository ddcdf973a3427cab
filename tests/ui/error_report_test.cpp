#include "ui/error_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "error_box_catcher.h"

namespace rlc {
namespace {

struct GuardCase {
  const char* what;
  std::function<void()> work;
  const char* shown;
};

// Errors of kinds the program does not raise itself are reported the same way, not fatal.
TEST(RunGuardedTest, ReportsWhateverEndedTheWorkAndReturns) {
  const GuardCase cases[] = {
      {"conversion", [] { throw EConvertError("'x' is not a valid floating point value"); },
       "'x' is not a valid floating point value."},
      {"fault", [] { throw EZeroDivide(); }, "Floating point division by zero."},
      {"out of memory", [] { throw std::bad_alloc(); }, "std::bad_alloc."},
      {"standard error", [] { throw std::runtime_error("disk full"); }, "disk full."},
      {"message with a final period", [] { throw std::runtime_error("done."); }, "done."},
  };
  for (const GuardCase& guardCase : cases) {
    SCOPED_TRACE(guardCase.what);
    testing::ErrorBoxCatcher catcher;
    RunGuarded(guardCase.work);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].text, guardCase.shown);
  }
}

TEST(RunGuardedTest, WorkThatEndsNormallyShowsNothing) {
  testing::ErrorBoxCatcher catcher;
  bool ran = false;
  RunGuarded([&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(catcher.Boxes().empty());
}

}  // namespace
}  // namespace rlc
