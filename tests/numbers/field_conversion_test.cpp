/*
 * Checks how a field's text becomes an extended value through StrToFloat, and how StoreFieldValue
 * narrows that value to a double. Two tables, one of texts to accept and one of texts to reject,
 * run under both decimal separators. The tests after them take up ties, very long digit strings
 * and the wording of error messages. The last group reads texts with StrToFloat and stores the
 * results, covering values that fit an extended but not a double.
 */
#include "numbers/field_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/errors.h"
#include "extended/extended.h"
#include "numbers/extended_bits_printer.h"
#include "support/readable_name.h"

namespace rlc {
namespace {

// Quotes the text unshortened, so it suits only short texts; the test with a pasted page spells
// out its own expected message.
std::string NotANumberMessage(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

// Texts are written with '.' standing for the decimal separator under test and ',' for the other
// one, so each case runs under both settings.
std::string UnderSeparator(std::string text, char decimalSeparator) {
  // Both characters are swapped in one pass. If only '.' were replaced, "1,5" would stay as it is
  // under ',' and be a valid number there, not the wrong-separator case the table wants.
  const char other = decimalSeparator == '.' ? ',' : '.';
  for (char& c : text) {
    if (c == '.')
      c = decimalSeparator;
    else if (c == ',')
      c = other;
  }
  return text;
}

struct Accepted {
  const char* Text;
  Extended Value;
};

// Values that no double holds, correctly rounded to extended.
constexpr Extended kOneTenth = Extended::FromBits({0xCCCCCCCCCCCCCCCD, 0x3FFB});
// The hex digits A3D70 repeat and the first one dropped is 3, so this rounds down; in one third
// the dropped digits are A's, more than half, so the last digit goes up to B.
constexpr Extended kOneHundredth = Extended::FromBits({0xA3D70A3D70A3D70A, 0x3FF8});
constexpr Extended kOneThird = Extended::FromBits({0xAAAAAAAAAAAAAAAB, 0x3FFD});
constexpr Extended kTenTo499 = Extended::FromBits({0xC7C265EA160544AC, 0x4678});
constexpr Extended kTenToMinus400 = Extended::FromBits({0x95FE7E07C91EFAFA, 0x3ACE});
constexpr Extended kTenTo400 = Extended::FromBits({0xDA763FC8CB9FF9E6, 0x452F});

class AcceptedText : public testing::TestWithParam<std::tuple<Accepted, char>> {};

TEST_P(AcceptedText, ReadsValue) {
  const auto& [sample, separator] = GetParam();
  const std::string text = UnderSeparator(sample.Text, separator);
  // Comparing bits tells -0.0 from 0.0, which the "-0", "-." and "-1e-4999" cases depend on.
  EXPECT_EQ(StrToFloat(text, separator).Bits(), sample.Value.Bits()) << text;
}

// An exponent mark with no digits after it counts as exponent zero, and a lone separator reads as
// zero. 1e-4999 is accepted though it is too small for any nonzero extended; only its sign
// survives.
INSTANTIATE_TEST_SUITE_P(
    BothSeparators, AcceptedText,
    testing::Combine(
        testing::Values(Accepted{"1e3", Extended{1000}}, Accepted{"1E3", Extended{1000}},
                        Accepted{"1e", Extended{1}}, Accepted{"1e+", Extended{1}},
                        Accepted{"1e-", Extended{1}}, Accepted{"+5", Extended{5}},
                        Accepted{" 2 ", Extended{2}}, Accepted{"   -7   ", Extended{-7}},
                        Accepted{".5", Extended{0.5}}, Accepted{"5.", Extended{5}},
                        Accepted{".", Extended{0}}, Accepted{"-.", Extended{-0.0}},
                        Accepted{"1.5", Extended{1.5}}, Accepted{"15e-1", Extended{1.5}},
                        Accepted{"-1.25E+2", Extended{-125}}, Accepted{"-0", Extended{-0.0}},
                        Accepted{"0.1", kOneTenth}, Accepted{"1e0499", kTenTo499},
                        Accepted{"1e-400", kTenToMinus400}, Accepted{"1e400", kTenTo400},
                        Accepted{"-1e-4999", Extended{-0.0}}, Accepted{"00012.50", Extended{12.5}}),
        testing::Values('.', ',')),
    [](const auto& info) {
      // GoogleTest wants unique names made of letters, digits and underscores; the separator's
      // suffix keeps the two runs of one text apart.
      return names::ReadableName(std::get<0>(info.param).Text) + "_" +
             names::SeparatorName(std::get<1>(info.param));
    });

struct Rejected {
  const char* Text;
};

class RejectedText : public testing::TestWithParam<std::tuple<Rejected, char>> {};

TEST_P(RejectedText, NamesWholeTextInMessage) {
  const auto& [sample, separator] = GetParam();
  const std::string text = UnderSeparator(sample.Text, separator);
  try {
    StrToFloat(text, separator);
    ADD_FAILURE() << "'" << text << "' was accepted";
  } catch (const EConvertError& error) {
    // The message must quote the text after the swap, with its blanks, just as it was passed in.
    EXPECT_EQ(error.Message(), NotANumberMessage(text));
  }
}

// The exponent is limited in itself, whatever the value: "0e5000" is refused though it would be
// zero. "1e4933" has an allowed exponent but exceeds the largest extended, and gets the same
// message.
INSTANTIATE_TEST_SUITE_P(
    BothSeparators, RejectedText,
    testing::Combine(testing::Values(Rejected{""}, Rejected{"   "}, Rejected{"+"}, Rejected{"-"},
                                     Rejected{"e3"}, Rejected{"E"}, Rejected{"--5"}, Rejected{"5-"},
                                     Rejected{"2 0"}, Rejected{"\t2"}, Rejected{"2\t"},
                                     Rejected{"1,5"}, Rejected{"1,000"}, Rejected{"1.2.3"},
                                     Rejected{"1e5000"}, Rejected{"1e4933"}, Rejected{"-1e4933"},
                                     Rejected{"0e5000"}, Rejected{"1e-5000"}, Rejected{"1e 3"},
                                     Rejected{"1x"}, Rejected{"0x10"}, Rejected{"inf"},
                                     Rejected{"nan"}, Rejected{"%s%n%x"}, Rejected{"1%n"}),
                     testing::Values('.', ',')),
    [](const auto& info) {
      return names::ReadableName(std::get<0>(info.param).Text) + "_" +
             names::SeparatorName(std::get<1>(info.param));
    });

TEST(FieldConversion, OtherSeparatorFailsWithTextAsTyped) {
  EXPECT_THROW(
      {
        try {
          StrToFloat("1.5", ',');
        } catch (const EConvertError& error) {
          EXPECT_EQ(error.Message(), "'1.5' is not a valid floating point value");
          // Rethrown so that the outer EXPECT_THROW sees it; that check also fails if nothing was
          // thrown at all.
          throw;
        }
      },
      EConvertError);
  EXPECT_THROW(StrToFloat("1,5", '.'), EConvertError);
  EXPECT_EQ(StrToFloat("1,000", ','), 1.0);
  EXPECT_EQ(StrToFloat("1.000", '.'), 1.0);
}

// Between 2^64 and 2^65 adjacent extended reals are 2 apart, so odd integers there are ties.
constexpr Extended kTwoTo64 = Extended::FromBits({0x8000000000000000, 0x403F});
// One step of the significand is worth 2 here: exponent 0x403F means 2^64, and the last of 64 bits
// weighs 2^(64-63).
constexpr Extended kTwoTo64PlusTwo = Extended::FromBits({0x8000000000000001, 0x403F});
constexpr Extended kTwoTo64PlusFour = Extended::FromBits({0x8000000000000002, 0x403F});
const std::string kTwoTo64PlusOne = "18446744073709551617";

// The two ties go opposite ways, down to significand ...0 and up to ...2, so neither truncating
// nor rounding halves up would pass both.
TEST(FieldConversion, TiesRoundToEvenSignificand) {
  EXPECT_EQ(StrToFloat(kTwoTo64PlusOne, '.'), kTwoTo64);
  EXPECT_EQ(StrToFloat("18446744073709551619", '.'), kTwoTo64PlusFour);
}

TEST(FieldConversion, LongDigitStringsStayCorrectlyRounded) {
  const std::string zeros(20000, '0');
  EXPECT_EQ(StrToFloat(kTwoTo64PlusOne + "." + zeros, '.'), kTwoTo64);
  // A single 1 after 20000 zeros still lifts the value off the tie, so it must round up.
  EXPECT_EQ(StrToFloat(kTwoTo64PlusOne + "." + zeros + "1", '.'), kTwoTo64PlusTwo);
  EXPECT_EQ(StrToFloat("0." + std::string(20000, '9'), '.'), 1.0);
  EXPECT_EQ(StrToFloat("0." + std::string(20000, '3'), '.'), kOneThird);
  // The 1 stands at decimal place 5001, so the value is 10^(4999-5001) = 0.01; place and exponent
  // have to be combined before judging the range.
  EXPECT_EQ(StrToFloat("0." + std::string(5000, '0') + "1e4999", '.'), kOneHundredth);
  EXPECT_EQ(StrToFloat(std::string(4000, '0') + "." + zeros, '.').Bits(), Extended{}.Bits());
}

TEST(FieldConversion, MessageShortensAPastedPageInItsMiddle) {
  std::string pasted;
  for (int k = 0; k < 500; ++k) pasted += "x123456789";
  try {
    StrToFloat(pasted, '.');
    FAIL() << "accepted";
  } catch (const EConvertError& error) {
    // Of 5000 characters the message keeps the first 49 and the last 50, joined by an ellipsis
    // (three bytes in UTF-8), 100 characters in all.
    EXPECT_EQ(error.Message(),
              "'x123456789x123456789x123456789x123456789x12345678\xE2\x80\xA6"
              "x123456789x123456789x123456789x123456789x123456789' is not a valid floating point "
              "value");
  }
}

// Text used as a printf format would have these directives expanded.
TEST(FieldConversion, MessageKeepsFormatDirectivesVerbatim) {
  const std::string text = "%s %n %99999d";
  try {
    StrToFloat(text, '.');
    FAIL();
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'%s %n %99999d' is not a valid floating point value");
  }
}

TEST(StoreFieldValue, RoundsToDouble) {
  EXPECT_EQ(StoreFieldValue(StrToFloat("0.1", '.')), 0.1);
  EXPECT_EQ(StoreFieldValue(Extended{1.5}), 1.5);
}

// 1e400 fits an extended but exceeds the largest double, about 1.8e308, so the read succeeds and
// the error comes from the store.
TEST(StoreFieldValue, OverflowBeyondDoubleRange) {
  const Extended value = StrToFloat("1e400", '.');
  try {
    StoreFieldValue(value);
    FAIL();
  } catch (const EOverflow& error) {
    EXPECT_EQ(error.Message(), "Floating point overflow");
  }
  EXPECT_THROW(StoreFieldValue(-value), EOverflow);
}

// 1e-400 is nonzero as an extended but far below half the smallest double. Since -0.0 == 0 holds,
// signbit is needed to check the sign.
TEST(StoreFieldValue, UnderflowBecomesSignedZeroSilently) {
  const double positive = StoreFieldValue(StrToFloat("1e-400", '.'));
  EXPECT_EQ(positive, 0);
  EXPECT_FALSE(std::signbit(positive));
  const double negative = StoreFieldValue(StrToFloat("-1e-400", '.'));
  EXPECT_EQ(negative, 0);
  EXPECT_TRUE(std::signbit(negative));
  EXPECT_TRUE(std::signbit(StoreFieldValue(StrToFloat("-0", '.'))));
  EXPECT_EQ(StoreFieldValue(StrToFloat("5e-324", '.')), 4.9406564584124654e-324);
}

}  // namespace
}  // namespace rlc
