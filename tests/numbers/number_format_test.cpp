#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/readable_name.h"

namespace rlc {
namespace {

struct Formatted {
  long double Value;
  const char* Text;  // with '.' standing for the decimal separator
};

class FormatFloat00Test : public testing::TestWithParam<std::tuple<Formatted, char>> {};

TEST_P(FormatFloat00Test, Writes) {
  const auto& [sample, separator] = GetParam();
  std::string expected = sample.Text;
  for (char& c : expected)
    if (c == '.') c = separator;
  EXPECT_EQ(FormatFloat00(sample.Value, separator), expected);
}

// Values such as 2.675 are the 64-bit reals the label receives, which may lie just off the decimal.
INSTANTIATE_TEST_SUITE_P(
    BothSeparators, FormatFloat00Test,
    testing::Combine(
        testing::Values(
            Formatted{0.125, "0.13"}, Formatted{0.005, "0.01"}, Formatted{0.004, "0.00"},
            Formatted{-0.004, "0.00"}, Formatted{-0.005, "-0.01"}, Formatted{2.675, "2.67"},
            Formatted{999.995, "1000.00"}, Formatted{1234.5678, "1234.57"},
            Formatted{1e17, "100000000000000000.00"}, Formatted{1e18, "1E18"},
            Formatted{1.5e20, "1.5E20"}, Formatted{-1.5e20, "-1.5E20"}, Formatted{0, "0.00"},
            Formatted{-0.0, "0.00"}, Formatted{0.7071, "0.71"}, Formatted{-3, "-3.00"},
            Formatted{9.999, "10.00"}, Formatted{0.0049999, "0.00"}, Formatted{1e-300, "0.00"},
            Formatted{0.0000000001L, "0.00"}, Formatted{1e15, "1000000000000000.00"},
            Formatted{1e16 + 2, "10000000000000002.00"},
            // Ties at the 18th digit go to the even digit before any further rounding.
            Formatted{576460752303423488.5L, "576460752303423488.00"},
            Formatted{576460752303423489.5L, "576460752303423490.00"},
            // 999999999999999999.5 carries to 10^18 at the 18th digit: the general form.
            Formatted{999999999999999999.5L, "1E18"},
            Formatted{123456789012345678901.0L, "1.23456789012346E20"},
            Formatted{999999999999999500000.0L, "1E21"},
            Formatted{std::numeric_limits<double>::max(), "1.79769313486232E308"},
            Formatted{std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
            Formatted{std::numeric_limits<double>::denorm_min(), "0.00"}),
        testing::Values('.', ',')),
    // Several values format alike, so the case's place in the list keeps names apart.
    [](const auto& info) {
      return "case" + std::to_string(info.index / 2) + "_" +
             names::ReadableName(std::get<0>(info.param).Text) + "_" +
             names::SeparatorName(std::get<1>(info.param));
    });

TEST(FormatFloat00, NonFiniteValuesGiveWords) {
  EXPECT_EQ(FormatFloat00(std::numeric_limits<long double>::quiet_NaN(), '.'), "NAN");
  EXPECT_EQ(FormatFloat00(std::numeric_limits<long double>::infinity(), '.'), "INF");
  EXPECT_EQ(FormatFloat00(-std::numeric_limits<long double>::infinity(), ','), "-INF");
}

}  // namespace
}  // namespace rlc
