#include "common/error_report_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/readable_name.h"

namespace rlc {
namespace {

struct TextCase {
  const char* Input;
  const char* Expected;
};

class ErrorReportMessageTest : public testing::TestWithParam<TextCase> {};

TEST_P(ErrorReportMessageTest, AppendsPeriodAfterCharactersAbovePoint) {
  EXPECT_EQ(ErrorReportMessage(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorReportMessageTest,
    testing::Values(TextCase{"Floating point overflow", "Floating point overflow."},
                    TextCase{"'1,5' is not a valid floating point value",
                             "'1,5' is not a valid floating point value."},
                    TextCase{"", ""}, TextCase{"Done.", "Done."}, TextCase{"a,", "a,"},
                    TextCase{"a-", "a-"}, TextCase{"trailing ", "trailing "},
                    TextCase{"slash/", "slash/."}, TextCase{"digit 7", "digit 7."},
                    TextCase{"'x'", "'x'"}, TextCase{"\xC3\xA9", "\xC3\xA9."}),
    [](const auto& info) { return names::ReadableName(info.param.Input); });

}  // namespace
}  // namespace rlc
