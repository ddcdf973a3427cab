/*
 * Checks that a list of command-line words becomes plot settings and output paths, or a
 * UsageError. Each test calls ParsePlotOptions on its own list and shares no state with the
 * others, so their order is free.
 */
#include "cli/plot_options.h"

#include <gtest/gtest.h>

namespace rlc {
namespace {

TEST(ParsePlotOptions, DefaultsAreTheWindowsStartValues) {
  const PlotOptions o = ParsePlotOptions({});
  EXPECT_EQ(o.params.U0, 2);
  EXPECT_EQ(o.params.R, 1);
  EXPECT_EQ(o.params.L, 1);
  EXPECT_EQ(o.params.C, 1);
  EXPECT_EQ(o.params.Period, 5);
  EXPECT_EQ(o.params.TimeSpan, 10);
  EXPECT_EQ(o.params.Imax, 10);
  EXPECT_FALSE(o.help);
}

TEST(ParsePlotOptions, TakesBothFormsAndKeepsSigns) {
  const PlotOptions o = ParsePlotOptions({"--U0", "-3", "--R=-1.5", "--T", "5e", "--span=201",
                                          "--scale", "1", "--png", "a.png", "--csv=--b"});
  EXPECT_EQ(o.params.U0, -3);
  // -1.5 is exact in binary, so comparing with == is sound here.
  EXPECT_EQ(o.params.R, -1.5);
  // The "5e" above reads as 5: an exponent mark with no digits after it is accepted.
  EXPECT_EQ(o.params.Period, 5);
  // 201 is the largest span taken; the next test has 202 refused.
  EXPECT_EQ(o.params.TimeSpan, 201);
  EXPECT_EQ(o.params.Imax, 1);
  EXPECT_EQ(o.pngPath, "a.png");
  EXPECT_EQ(o.csvPath, "--b");
}

TEST(ParsePlotOptions, RejectsWhatCannotBeUsed) {
  // EXPECT_THROW does not stop the loop, so one accepted list still leaves the rest tried.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--span", "0"},
                                             {"--span", "202"},
                                             {"--span", "1.5"},
                                             {"--span="},
                                             {"--scale", "101"},
                                             {"--scale", " 5"},
                                             {"--bogus", "1"},
                                             {"--R"},
                                             {"stray"}})
    EXPECT_THROW(ParsePlotOptions(args), UsageError) << args[0];
}

TEST(ParsePlotOptions, NumbersFailWithTheFieldsOwnMessageAfterTheOption) {
  for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--T", "5,0"}, "--T: '5,0' is not a valid floating point value."},
           {{"--C=1e400"}, "--C: Floating point overflow."}}) {
    try {
      ParsePlotOptions(args);
      // Reached only when nothing was thrown; without it, accepted input would pass unnoticed.
      ADD_FAILURE() << args[0];
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

}  // namespace
}  // namespace rlc
