/*
 * Pins down how numbers with SI prefixes are read from typed text and written back for display.
 * Reading yields a status and a double, which must be the nearest one to the decimal text even
 * where the prefix shifts the exponent; bad or overflowing text gives a reason instead. Writing
 * comes in two kinds: FormatSi rounds a value to four significant digits, while TickText fits an
 * axis label to the spacing of its ticks. A last test converts between the text of an input field,
 * with its local decimal symbol and micro sign, and the form used for sharing. The cases are
 * tables, so a new rule is usually one more row.
 */
#include "lab/si_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace rlc {
namespace {

// A text, the decimal symbol it is read with, and the double it must give.
struct ReadCase {
  std::string_view Text;
  char Symbol;
  double Expected;  // the compiler's own nearest double of the literal
};

class SiTextReading : public testing::TestWithParam<ReadCase> {};

// The status is asserted first, so the value is judged just for texts that were accepted. Equality
// is exact: being off by one unit in the last place is a failure.
TEST_P(SiTextReading, GivesTheNearestDouble) {
  const ReadCase& c = GetParam();
  const SiReading r = ReadSiText(c.Text, c.Symbol);
  ASSERT_EQ(r.Status, SiReadStatus::kOk) << c.Text;
  EXPECT_EQ(r.Value, c.Expected) << c.Text;
  // -0.0 == 0.0 holds, so the comparison above would let "-0" lose its sign; the sign bit catches
  // that.
  EXPECT_EQ(std::signbit(r.Value), std::signbit(c.Expected)) << c.Text;
}

// The micro prefix is accepted in three spellings: the micro sign (C2 B5), the Greek mu (CE BC)
// and a plain u. An exponent and a prefix multiply, so "2.2e-6m" is 2.2e-9 and "22E+1k" is 22 · 10
// · 1000 = 220e3. A value too small for a double, as 1e-400, reads as 0 and is no error, unlike
// one too large.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, SiTextReading,
    testing::Values(ReadCase{"4.7\xC2\xB5", '.', 4.7e-6}, ReadCase{"4,7\xC2\xB5", ',', 4.7e-6},
                    ReadCase{"4.7u", '.', 4.7e-6}, ReadCase{"4.7\xCE\xBC", '.', 4.7e-6},
                    ReadCase{"10m", '.', 10e-3}, ReadCase{"1.6k", '.', 1.6e3},
                    ReadCase{"1,6k", ',', 1.6e3}, ReadCase{"2.2e-6", '.', 2.2e-6},
                    ReadCase{"2.2e-6m", '.', 2.2e-9}, ReadCase{"22E+1k", '.', 220e3},
                    ReadCase{"1M", '.', 1e6}, ReadCase{"100p", '.', 100e-12},
                    ReadCase{"3.3n", '.', 3.3e-9}, ReadCase{" -5 ", '.', -5.0},
                    ReadCase{"+.5", '.', 0.5}, ReadCase{"5.", '.', 5.0}, ReadCase{"1 k", '.', 1e3},
                    ReadCase{"-0", '.', -0.0}, ReadCase{"0.1", '.', 0.1},
                    ReadCase{"1e-400", '.', 0.0},
                    ReadCase{"1.7976931348623157e308", '.', 1.7976931348623157e308}));

// Rounded first to the x87's 64 bits, 2^53 + 1 + 10^-10 lands on the halfway point 2^53 + 1
// between two doubles and would then go to the even 2^53; the nearest double is 2^53 + 2.
INSTANTIATE_TEST_SUITE_P(
    HalfwayAfterExtendedRounding, SiTextReading,
    testing::Values(ReadCase{"9007199254740993.0000000001", '.', 9007199254740994.0},
                    ReadCase{"9007199254740992.9999999999", '.', 9007199254740992.0},
                    ReadCase{"9007199254740993", '.', 9007199254740992.0},
                    ReadCase{"9007199254740.9930000000001k", '.', 9007199254740994.0},
                    ReadCase{"-9007199254740993.0000000001", '.', -9007199254740994.0}));

// A text that must be refused, with the reason expected for it.
struct BadCase {
  std::string_view Text;
  char Symbol;
  SiReadStatus Status;
};

class SiTextRefusal : public testing::TestWithParam<BadCase> {};

TEST_P(SiTextRefusal, SaysWhy) {
  EXPECT_EQ(ReadSiText(GetParam().Text, GetParam().Symbol).Status, GetParam().Status)
      << GetParam().Text;
}

// The decimal symbol is strict both ways: a comma is refused where a point is set, and a point
// where a comma is. A space may stand before a prefix, as in "1 k" above, but not between digits.
// Overflow is judged after the prefix: 1e306 fits a double, but "1e306M" is 1e312.
// 1.797693134862316e308 lies just far enough above the largest double to round past it.
INSTANTIATE_TEST_SUITE_P(Texts, SiTextRefusal,
                         testing::Values(BadCase{"", '.', SiReadStatus::kNotANumber},
                                         BadCase{"  ", '.', SiReadStatus::kNotANumber},
                                         BadCase{"abc", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1.2.3", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1,5", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1.5", ',', SiReadStatus::kNotANumber},
                                         BadCase{"1e", '.', SiReadStatus::kNotANumber},
                                         BadCase{"k", '.', SiReadStatus::kNotANumber},
                                         BadCase{".", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1kk", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1x", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1 2", '.', SiReadStatus::kNotANumber},
                                         BadCase{"1e400", '.', SiReadStatus::kTooLarge},
                                         BadCase{"-1e400", '.', SiReadStatus::kTooLarge},
                                         BadCase{"1.797693134862316e308", '.',
                                                 SiReadStatus::kTooLarge},
                                         BadCase{"1e306M", '.', SiReadStatus::kTooLarge}));

// A value with its unit and decimal symbol, and the exact text it must be shown as.
struct FormatCase {
  double Value;
  std::string_view Unit;
  char Symbol;
  std::string_view Expected;
};

class SiFormatting : public testing::TestWithParam<FormatCase> {};

TEST_P(SiFormatting, WritesFourSignificantDigitsWithAPrefix) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatSi(c.Value, c.Unit, c.Symbol), c.Expected) << c.Value;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A unit stands after a space, except the degree sign, which follows the digits directly. Without
// a unit there is no prefix either: 0.0001149 stays plain, while 1.149e-5 and 1234567 take an
// exponent. 1.0625 is exact in binary, so it is a true tie and goes to the even 1.062. Zero is a
// bare "0" without decimals. The literal for "µF" is split because F is a hex digit and would be
// drawn into the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Values, SiFormatting,
    testing::Values(
        FormatCase{1591.5494309189535, "Hz", ',', "1,592 kHz"},
        FormatCase{10.055930925953659, "\xCE\xA9", ',', "10,06 \xCE\xA9"},
        FormatCase{6.0458030394084403, "\xC2\xB0", ',', "6,046\xC2\xB0"},
        FormatCase{-6.0458030394084403, "\xC2\xB0", '.', "-6.046\xC2\xB0"},
        FormatCase{0.19888760321912505, "A", '.', "198.9 mA"},
        FormatCase{4.7e-6, "F", '.',
                   "4.700 \xC2\xB5"
                   "F"},
        FormatCase{2e-3, "s", '.', "2.000 ms"}, FormatCase{1e6, "Hz", '.', "1.000 MHz"},
        // Rounding carries into a new digit, and so into the next prefix.
        FormatCase{999.96, "Hz", '.', "1.000 kHz"}, FormatCase{999.94, "Hz", '.', "999.9 Hz"},
        // Ties to even at the fourth digit.
        FormatCase{1.0625, "V", '.', "1.062 V"}, FormatCase{10, "", '.', "10.00"},
        FormatCase{0.0001149, "", ',', "0,0001149"}, FormatCase{1.149e-5, "", ',', "1,149e-5"},
        FormatCase{1234567, "", '.', "1.235e6"},
        // The largest prefix's edge: up to 999.9 E, beyond it the exponent form, also where the
        // rounding carries past it.
        FormatCase{999.94e18, "A", '.', "999.9 EA"}, FormatCase{999.96e18, "A", ',', "1,000e21 A"},
        FormatCase{1e21, "A", '.', "1.000e21 A"}, FormatCase{-1e300, "A", ',', "-1,000e300 A"},
        FormatCase{1.7976931348623157e308, "W", '.', "1.798e308 W"},
        // The smallest prefix's edge, where a carry brings the value back onto it.
        FormatCase{1e-18, "A", '.', "1.000 aA"}, FormatCase{9.9996e-19, "A", '.', "1.000 aA"},
        FormatCase{9.9994e-19, "A", ',', "9,999e-19 A"}, FormatCase{1e-20, "A", '.', "1.000e-20 A"},
        FormatCase{5e-324, "A", '.', "4.941e-324 A"},
        // A reciprocal unit takes no prefix, and the exponent form where a plain number would.
        FormatCase{500, "s\xE2\x81\xBB\xC2\xB9", ',', "500,0 s\xE2\x81\xBB\xC2\xB9"},
        FormatCase{0.05, "s\xE2\x81\xBB\xC2\xB9", '.', "0.05000 s\xE2\x81\xBB\xC2\xB9"},
        FormatCase{999999, "s\xE2\x81\xBB\xC2\xB9", '.', "1.000e6 s\xE2\x81\xBB\xC2\xB9"},
        FormatCase{999940, "s\xE2\x81\xBB\xC2\xB9", '.', "999900 s\xE2\x81\xBB\xC2\xB9"},
        FormatCase{0, "V", '.', "0 V"}, FormatCase{kInfinity, "", '.', "\xE2\x88\x9E"},
        FormatCase{-kInfinity, "\xCE\xA9", '.', "-\xE2\x88\x9E"}));

// A tick's value, the spacing of the ticks on its axis, the unit, and the label expected with a
// decimal comma.
struct TickCase {
  double Value;
  double Step;
  std::string_view Unit;
  std::string_view Expected;
};

class TickLabel : public testing::TestWithParam<TickCase> {};

TEST_P(TickLabel, TakesThePrefixAndDecimalsOfTheStep) {
  const TickCase& c = GetParam();
  EXPECT_EQ(TickText(c.Value, c.Step, c.Unit, ','), c.Expected);
}

// The spacing decides the decimals, so labels along an axis match: 0.002 reads "2 ms" at a step of
// 0.002, but "2,0 mA" at a step of 0.0005, which is 0.5 mA. Likewise a step of 500 Hz counts as
// 0.5 kHz and makes 1500 "1,5 kHz". Zero drops both prefix and decimals.
INSTANTIATE_TEST_SUITE_P(
    Steps, TickLabel,
    testing::Values(TickCase{0.002, 0.002, "s", "2 ms"}, TickCase{-0.0015, 0.0005, "A", "-1,5 mA"},
                    TickCase{0.002, 0.0005, "A", "2,0 mA"}, TickCase{0, 0.0005, "A", "0 A"},
                    TickCase{0.5, 0.5, "s", "0,5 s"}, TickCase{20, 10, "V", "20 V"},
                    TickCase{1500, 500, "Hz", "1,5 kHz"},
                    TickCase{50e-6, 10e-6, "s", "50 \xC2\xB5s"}, TickCase{0.3, 0.1, "", "0,3"},
                    TickCase{120, 20, "\xC2\xB0", "120\xC2\xB0"}));

// The shared form has a decimal point and a plain u, whatever the field shows; both micro
// characters become u, and u comes back as the micro sign C2 B5. The word "auto" must pass
// unchanged although it contains a u, so a blind replacement of that letter would break it.
TEST(ShareText, SwapsTheDecimalSymbolAndTheMicroSignBothWays) {
  EXPECT_EQ(ShareFromField("4,7\xC2\xB5", ','), "4.7u");
  EXPECT_EQ(ShareFromField("4,7\xCE\xBC", ','), "4.7u");
  EXPECT_EQ(ShareFromField("1.6k", '.'), "1.6k");
  EXPECT_EQ(FieldFromShare("4.7u", ','), "4,7\xC2\xB5");
  EXPECT_EQ(FieldFromShare("1.6k", '.'), "1.6k");
  EXPECT_EQ(FieldFromShare("auto", ','), "auto");
}

}  // namespace
}  // namespace rlc
