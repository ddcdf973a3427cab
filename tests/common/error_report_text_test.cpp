/*
 * Checks how an error message is prepared for display. ErrorReportMessage decides by the last
 * character whether to add a period and then makes control characters visible, an order the last
 * test pins down. VisibleText does the escaping and is tested on its own, mostly at the edges of
 * the escaped ranges. ShortenedText cuts long text to a hundred characters, counted as UTF-8
 * characters and not as bytes.
 */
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

// A period is added only if the last byte is coded above '.', which is 0x2E. So "slash/" gets one,
// as '/' is 0x2F, while a final quote, comma, dash or space does not. The last byte of an accented
// letter is above it too, and an empty text stays empty.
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

namespace rlc {
namespace {

struct Shown {
  const char* name;
  // A std::string rather than a pointer, since one case holds a zero byte in the middle and would
  // end there as a C string.
  std::string input;
  std::string shown;
};

class VisibleTextTest : public testing::TestWithParam<Shown> {};

TEST_P(VisibleTextTest, ShowsControlsAsEscapes) {
  EXPECT_EQ(VisibleText(GetParam().input), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleTextTest,
    testing::Values(Shown{"ordinary", "'1,5' is not a valid floating point value.",
                          "'1,5' is not a valid floating point value."},
                    Shown{"tab_stays", "a\tb", "a\tb"},
                    Shown{"accents_stay", "\xC3\xA9t\xC3\xA9 \xE2\x80\xA6",
                          "\xC3\xA9t\xC3\xA9 \xE2\x80\xA6"},
                    Shown{"terminal_title", "\x1B]0;TITLE\x07", "\\x1b]0;TITLE\\x07"},
                    Shown{"line_breaks", "1\r\n2", "1\\x0d\\x0a2"},
                    Shown{"nul", std::string("a\0b", 3), "a\\x00b"},
                    Shown{"last_c0_and_first_printable", "\x1F\x20", "\\x1f "},
                    Shown{"del", "\x7F", "\\x7f"},
                    Shown{"c1_edges", "\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},
                    Shown{"right_to_left_override",
                          "ab\xE2\x80\xAE"
                          "cd",
                          "ab\\u202ecd"},
                    Shown{"embeddings_edges", "\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF",
                          "\xE2\x80\xA9\\u202a\\u202e\xE2\x80\xAF"},
                    Shown{"isolates_edges", "\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA9\xE2\x81\xAA",
                          "\xE2\x81\xA5\\u2066\\u2069\xE2\x81\xAA"},
                    // An eight-bit terminal reads a lone 0x9b as a command introducer.
                    Shown{"bytes_that_are_no_utf8",
                          "\x9B"
                          "1m\xC3",
                          "\\x9b1m\\xc3"},
                    Shown{"overlong_slash", "\xC0\xAF", "\\xc0\\xaf"}),
    [](const auto& info) { return std::string(info.param.name); });

// The left-to-right, right-to-left and Arabic letter marks, each between its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Marks, VisibleTextTest,
    testing::Values(Shown{"ltr_rtl_edges", "\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\x90",
                          "\xE2\x80\x8D\\u200e\\u200f\xE2\x80\x90"},
                    Shown{"arabic_edges", "\xD8\x9B\xD8\x9C\xD8\x9D", "\xD8\x9B\\u061c\xD8\x9D"}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeats whole units, so a multi-byte character counts once per repetition.
std::string Repeated(const std::string& unit, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += unit;
  return text;
}

TEST(ShortenedText, KeepsAHundredCharactersAsTheyAre) {
  const std::string hundred = Repeated("7", 100);
  EXPECT_EQ(ShortenedText(hundred), hundred);
  // These are 200 bytes but 100 characters, so a limit counted in bytes would cut them.
  const std::string hundredAccents = Repeated("\xC3\xA9", 100);
  EXPECT_EQ(ShortenedText(hundredAccents), hundredAccents);
}

TEST(ShortenedText, CutsTheMiddleOfLongerOnesToAHundred) {
  const std::string text = Repeated("a", 60) + "X" + Repeated("b", 40);  // 101 characters
  // The result is 49 characters, the ellipsis and the last 50, which makes 100. Of the 101
  // characters the 50th and 51st go, both of them "a", which leaves 60 - 51 = 9 before the X.
  EXPECT_EQ(ShortenedText(text),
            Repeated("a", 49) + "\xE2\x80\xA6" + Repeated("a", 9) + "X" + Repeated("b", 40));
  const std::string pasted = Repeated("0123456789", 500);
  const std::string shortened = ShortenedText(pasted);
  EXPECT_EQ(shortened,
            "0123456789012345678901234567890123456789012345678\xE2\x80\xA6"
            "01234567890123456789012345678901234567890123456789");
}

TEST(ShortenedText, NeverCutsACharacter) {
  // At 450 bytes, a cut at byte 49 would fall inside a character, since 49 is no multiple of 3.
  const std::string text = Repeated("\xE2\x82\xAC", 150);  // the euro sign, three bytes each
  EXPECT_EQ(ShortenedText(text),
            Repeated("\xE2\x82\xAC", 49) + "\xE2\x80\xA6" + Repeated("\xE2\x82\xAC", 50));
}

TEST(ErrorReportMessage, EscapesAfterTheFinalPeriodIsDecided) {
  // The message ends in a line break, coded below '.': no period, and the break shows.
  EXPECT_EQ(ErrorReportMessage("'x\n' is not a valid floating point value"),
            "'x\\x0a' is not a valid floating point value.");
  // Escaping first would leave a text ending in "a", which is coded above '.', and a period would
  // wrongly follow.
  EXPECT_EQ(ErrorReportMessage("tail\n"), "tail\\x0a");
}

}  // namespace
}  // namespace rlc
