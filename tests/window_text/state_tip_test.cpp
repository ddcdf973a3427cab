/*
 * Checks the one-line text StateTipText makes from a plotted state and a decimal sign. Each case
 * runs through the same comparison, and two of the states are repeated under a comma to show that
 * nothing but the separator changes.
 */
#include "window_text/state_tip.h"

#include <gtest/gtest.h>

#include <string>

namespace rlc {
namespace {

struct TipCase {
  std::string name;
  // Filled by position in the cases, in the order the text shows: t, I, Uc, U.
  PlottedState state;
  char decimal;
  std::string tip;
};

class StateTipTest : public ::testing::TestWithParam<TipCase> {};

// Rounding comes before the choice of notation: 9.99951 rounds to 10.00 and loses its trailing
// zeros, giving 10. An exponent of 4 or more switches to scientific form, so 123456 gives
// 1.235e+05, while 0.00012345, with exponent -4, stays in fixed form. The exact tie 1234.5 goes to
// the even 1234.
TEST_P(StateTipTest, ShowsFourSignificantDigitsWithTheRegionalSeparator) {
  EXPECT_EQ(StateTipText(GetParam().state, GetParam().decimal), GetParam().tip);
}

// The texts are printf's "%.4g" with the separator put in.
INSTANTIATE_TEST_SUITE_P(
    , StateTipTest,
    ::testing::Values(TipCase{"example",
                              {12.35, 1.234, -0.4512, 1.987},
                              '.',
                              "t = 12.35 s   I = 1.234 A   Uc = -0.4512 V   U = 1.987 V"},
                      TipCase{"example_under_comma",
                              {12.35, 1.234, -0.4512, 1.987},
                              ',',
                              "t = 12,35 s   I = 1,234 A   Uc = -0,4512 V   U = 1,987 V"},
                      TipCase{"start_state",
                              {0, 0, 2, 2.4492935982947064e-16},
                              '.',
                              "t = 0 s   I = 0 A   Uc = 2 V   U = 2.449e-16 V"},
                      TipCase{"start_state_under_comma",
                              {0, 0, 2, 2.4492935982947064e-16},
                              ',',
                              "t = 0 s   I = 0 A   Uc = 2 V   U = 2,449e-16 V"},
                      TipCase{"rounding_up_to_a_new_digit",
                              {9.99951, 123456, -1e-7, 0.00012345},
                              '.',
                              "t = 10 s   I = 1.235e+05 A   Uc = -1e-07 V   U = 0.0001234 V"},
                      TipCase{"extremes",
                              {1234.5, 1e300, -0.0, 5e-324},
                              ',',
                              "t = 1234 s   I = 1e+300 A   Uc = -0 V   U = 4,941e-324 V"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rlc
