/*
 * Checks the title ApplicationTitle derives from a program path, over a table of paths.
 */
#include "window_text/window_title.h"

#include <gtest/gtest.h>

#include <string>

#include "support/readable_name.h"

namespace rlc {
namespace {

struct TextCase {
  const char* Input;
  const char* Expected;
};

class ApplicationTitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(ApplicationTitleTest, FileNameCutAtFirstPointAndLowered) {
  EXPECT_EQ(ApplicationTitle(GetParam().Input), GetParam().Expected);
}

// A point in a directory does not cut: /opt/My.Dir/RLC gives Rlc. The first character keeps its
// case and later ASCII letters are lowered, while the two-byte letters stay as they are. A leading
// point or trailing slash leaves an empty title.
INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TextCase{"ABC.DEF.EXE", "Abc"}, TextCase{"/usr/bin/rlc-circuit", "rlc-circuit"},
                    TextCase{"/opt/My.Dir/RLC", "Rlc"}, TextCase{"rlcCircuit", "rlccircuit"},
                    TextCase{"./build/RLC.bin", "Rlc"}, TextCase{"", ""}, TextCase{"/usr/bin/", ""},
                    TextCase{".hidden", ""}, TextCase{"x", "x"},
                    TextCase{"/tmp/\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\x89"}),
    [](const auto& info) { return names::ReadableName(info.param.Input); });

}  // namespace
}  // namespace rlc
