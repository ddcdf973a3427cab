#include "ui/error_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "error_box_catcher.h"
#include "numbers/field_conversion.h"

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

// A pasted page with line breaks and a right-to-left override: one short line of visible text, in
// a box that stays on the screen.
TEST(RunGuardedTest, APastedPageShowsShortAndVisibleInABoxOnTheScreen) {
  std::string pasted = "\xE2\x80\xAE";
  for (int k = 0; k < 500; ++k) pasted += "123456789\n";
  testing::ErrorBoxCatcher catcher;
  RunGuarded([&pasted] { StrToFloat(pasted, '.'); });
  ASSERT_EQ(catcher.Boxes().size(), 1u);
  const testing::SeenBox& box = catcher.Boxes()[0];
  std::string shown = "'\\u202e";
  for (int k = 0; k < 4; ++k) shown += "123456789\\x0a";
  shown += "12345678\xE2\x80\xA6";
  for (int k = 0; k < 5; ++k) shown += "123456789\\x0a";
  EXPECT_EQ(box.text.toStdString(), shown + "' is not a valid floating point value.");
  EXPECT_TRUE(box.available.contains(box.frame)) << box.frame.height();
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
