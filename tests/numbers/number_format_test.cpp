#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "extended/extended.h"
#include "support/readable_name.h"

namespace rlc {
namespace {

struct Formatted {
  Extended Value;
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
            Formatted{Extended{0.125}, "0.13"}, Formatted{Extended{0.005}, "0.01"},
            Formatted{Extended{0.004}, "0.00"}, Formatted{Extended{-0.004}, "0.00"},
            Formatted{Extended{-0.005}, "-0.01"}, Formatted{Extended{2.675}, "2.67"},
            Formatted{Extended{999.995}, "1000.00"}, Formatted{Extended{1234.5678}, "1234.57"},
            Formatted{Extended{1e17}, "100000000000000000.00"}, Formatted{Extended{1e18}, "1E18"},
            Formatted{Extended{1.5e20}, "1.5E20"}, Formatted{Extended{-1.5e20}, "-1.5E20"},
            Formatted{Extended{0}, "0.00"}, Formatted{Extended{-0.0}, "0.00"},
            Formatted{Extended{0.7071}, "0.71"}, Formatted{Extended{-3}, "-3.00"},
            Formatted{Extended{9.999}, "10.00"}, Formatted{Extended{0.0049999}, "0.00"},
            Formatted{Extended{1e-300}, "0.00"},
            // 10^-10 rounded to extended.
            Formatted{Extended::FromBits({0xDBE6FECEBDEDD5BF, 0x3FDD}), "0.00"},
            Formatted{Extended{1e15}, "1000000000000000.00"},
            Formatted{Extended{1e16 + 2}, "10000000000000002.00"},
            // Ties at the 18th digit go to the even digit before any further rounding:
            // 576460752303423488.5 and 576460752303423489.5.
            Formatted{Extended::Compose(false, (std::uint64_t{1} << 60) + 1, -1),
                      "576460752303423488.00"},
            Formatted{Extended::Compose(false, (std::uint64_t{1} << 60) + 3, -1),
                      "576460752303423490.00"},
            // 999999999999999999.5 carries to 10^18 at the 18th digit: the general form.
            Formatted{Extended::Compose(false, 1999999999999999999, -1), "1E18"},
            // 123456789012345678901 and 999999999999999500000 rounded to extended.
            Formatted{Extended::FromBits({0xD629D3F025E6CD87, 0x4041}), "1.23456789012346E20"},
            Formatted{Extended::FromBits({0xD8D726B7177A617C, 0x4044}), "1E21"},
            Formatted{Extended{std::numeric_limits<double>::max()}, "1.79769313486232E308"},
            // The largest extended value.
            Formatted{Extended::FromBits({0xFFFFFFFFFFFFFFFF, 0x7FFE}), "1.18973149535723E4932"},
            Formatted{Extended{std::numeric_limits<double>::denorm_min()}, "0.00"}),
        testing::Values('.', ',')),
    // Several values format alike, so the case's place in the list keeps names apart.
    [](const auto& info) {
      return "case" + std::to_string(info.index / 2) + "_" +
             names::ReadableName(std::get<0>(info.param).Text) + "_" +
             names::SeparatorName(std::get<1>(info.param));
    });

TEST(FormatFloat00, NonFiniteValuesGiveWords) {
  const Extended infinity = Extended::FromBits({0x8000000000000000, 0x7FFF});
  EXPECT_EQ(FormatFloat00(Extended::FromBits({0xC000000000000000, 0x7FFF}), '.'), "NAN");
  EXPECT_EQ(FormatFloat00(infinity, '.'), "INF");
  EXPECT_EQ(FormatFloat00(-infinity, ','), "-INF");
}

}  // namespace
}  // namespace rlc
