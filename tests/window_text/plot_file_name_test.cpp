/*
 * Checks the file name that PlotFileName builds from a run's inputs and an extension. One
 * parameterised test compares the whole name exactly, so the order of the parts, their labels and
 * the way numbers are written are all fixed by the table of cases.
 */
#include "window_text/plot_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace rlc {
namespace {

struct NameCase {
  std::string name;
  // Numbers appear with the fewest digits that read back as the same double: 0.1 stays 0.1, but
  // 0.1 + 0.2 needs all of 0.30000000000000004. Exponents have at least two digits, as in 1e-04,
  // and the sign is kept even for -0.0.
  CircuitParams params;
  // Given without the dot, which PlotFileName puts in itself.
  const char* extension;
  std::string fileName;
};

// The case's own name becomes the test's name, so it must be unique and free of dots and dashes,
// unlike the file name.
class PlotFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlotFileNameTest, SaysWhatTheRunWas) {
  EXPECT_EQ(PlotFileName(GetParam().params, GetParam().extension), GetParam().fileName);
}

// The scale's range is 1 to 100; each end and a value beside it.
INSTANTIATE_TEST_SUITE_P(
    , PlotFileNameTest,
    ::testing::Values(
        NameCase{"start_values",
                 {.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10},
                 "png",
                 "rlc-U2-R1-L1-C1-T5-span30-scale10.png"},
        NameCase{"another_scale",
                 {.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 11},
                 "png",
                 "rlc-U2-R1-L1-C1-T5-span30-scale11.png"},
        NameCase{"fractions_and_negatives",
                 {.U0 = -2.5, .R = 0.1, .L = 1.5, .C = 2, .Period = -5, .TimeSpan = 1, .Imax = 1},
                 "csv",
                 "rlc-U-2.5-R0.1-L1.5-C2-T-5-span1-scale1.csv"},
        NameCase{"beside_the_lowest_scale",
                 {.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 2, .Imax = 2},
                 "csv",
                 "rlc-U2-R1-L1-C1-T5-span2-scale2.csv"},
        NameCase{"exponents",
                 {.U0 = 1e300,
                  .R = 0,
                  .L = 1e-4,
                  .C = 2.2e-6,
                  .Period = 1e-300,
                  .TimeSpan = 201,
                  .Imax = 100},
                 "png",
                 "rlc-U1e+300-R0-L1e-04-C2.2e-06-T1e-300-span201-scale100.png"},
        NameCase{"beside_the_highest_scale",
                 {.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 200, .Imax = 99},
                 "png",
                 "rlc-U2-R1-L1-C1-T5-span200-scale99.png"},
        NameCase{
            "seventeen_digits",
            {.U0 = 0.1 + 0.2, .R = -0.0, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10},
            "csv",
            "rlc-U0.30000000000000004-R-0-L1-C1-T5-span10-scale10.csv"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rlc
