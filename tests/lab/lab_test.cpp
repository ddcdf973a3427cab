/*
 * Drives a Lab through its text interface, where inputs are set by key and answered with a code,
 * and checks what it gives back. SetInput changes the text in force, while traces, CSV and point
 * count belong to the latest run, so a test that changes inputs calls Update before reading
 * results. A new Lab has already run with its defaults.
 */
#include "lab/lab.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace rlc {
namespace {

struct InputCase {
  std::string_view Key;
  std::string_view Text;
  // 0 means taken; any other code is a refusal, with -1 for a key the lab doesn't have.
  int Code;
};

class LabInput : public testing::TestWithParam<InputCase> {};

TEST_P(LabInput, IsTakenOrRefusedWithItsCode) {
  const InputCase& c = GetParam();
  Lab lab;
  const std::string before = lab.InputText(c.Key);
  EXPECT_EQ(lab.SetInput(c.Key, c.Text), c.Code);
  // A refused text leaves the one in force.
  EXPECT_EQ(lab.InputText(c.Key), c.Code == 0 ? std::string(c.Text) : before);
}

// Unreadable text gives 1, as does auto for R, which has no automatic value. R and f may be zero
// but not negative (2); L and C must be above zero (3), and 1e-400 is refused like 0 because it
// underflows a double. Steps must be whole, from 120 to 120000 inclusive (4), counted after the
// suffix: 12k is 12000. 1e400 overflows (6).
INSTANTIATE_TEST_SUITE_P(
    Codes, LabInput,
    testing::Values(InputCase{"R", "0", 0}, InputCase{"R", "-1", 2}, InputCase{"R", "x", 1},
                    InputCase{"L", "0", 3}, InputCase{"L", "-1m", 3}, InputCase{"L", "1e-400", 3},
                    InputCase{"C", "0", 3}, InputCase{"C", "4.7n", 0}, InputCase{"f", "0", 0},
                    InputCase{"f", "-0.1", 2}, InputCase{"U0", "-3", 0},
                    InputCase{"steps", "119", 4}, InputCase{"steps", "120", 0},
                    InputCase{"steps", "120000", 0}, InputCase{"steps", "120001", 4},
                    InputCase{"steps", "12000.5", 4}, InputCase{"steps", "12k", 0},
                    InputCase{"span", "0", 5}, InputCase{"span", "-1", 5},
                    InputCase{"span", "auto", 0}, InputCase{"span", "2m", 0},
                    InputCase{"Uc0", "auto", 0}, InputCase{"Uc0", "-3", 0},
                    InputCase{"R", "auto", 1}, InputCase{"U0", "1e400", 6},
                    InputCase{"nope", "1", -1}));

TEST(Lab, StartsWithTheDefaultsUpdated) {
  Lab lab;
  EXPECT_EQ(lab.PointCount(), 12000);
  EXPECT_EQ(lab.SpanInForce(), 50);
  EXPECT_EQ(lab.StepWidth(), 50.0 / 12000);
  for (auto [key, text] : {std::pair{"U0", "2"},
                           {"R", "1"},
                           {"L", "1"},
                           {"C", "1"},
                           {"f", "0.2"},
                           {"Uc0", "auto"},
                           {"span", "auto"},
                           {"steps", "12000"}}) {
    EXPECT_EQ(lab.DefaultText(key), text);
    EXPECT_EQ(lab.InputText(key), text);
    EXPECT_EQ(lab.ShareText(key), "");
  }
  lab.SetDecimalSymbol(',');
  EXPECT_EQ(lab.DefaultText("f"), "0,2");
}

TEST(Lab, SharesItsTextsWithoutTheLanguage) {
  Lab lab;
  lab.SetDecimalSymbol(',');
  // The bytes C2 B5 are the micro sign in UTF-8; sharing turns it into a plain u and the comma
  // into a point.
  EXPECT_EQ(lab.SetInput("C", "4,7\xC2\xB5"), 0);
  EXPECT_EQ(lab.ShareText("C"), "4.7u");
  EXPECT_EQ(lab.InputText("C"), "4,7\xC2\xB5");
  // The default's value, typed otherwise, is still the default.
  EXPECT_EQ(lab.SetInput("f", "0,20"), 0);
  EXPECT_EQ(lab.ShareText("f"), "");
  EXPECT_EQ(lab.FieldTextFromShare("1.6k"), "1,6k");
  // Another decimal symbol shows the same values in its own way.
  lab.SetDecimalSymbol('.');
  EXPECT_EQ(lab.InputText("C"), "4.7\xC2\xB5");
}

TEST(Lab, WritesItsTracesAsCsv) {
  Lab lab;
  ASSERT_EQ(lab.SetInput("steps", "120"), 0);
  ASSERT_EQ(lab.Update(), 0);
  // Kept whole for the last check, which starts at offset 28: 27 header characters and one
  // newline.
  const std::string csv = lab.Csv();
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "t,i,U,Uc,UR,UL,iExact,error");
  int rows = 0;
  const char* names[] = {"t", "i", "U", "Uc", "UR", "UL", "iExact", "error"};
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string field;
    int column = 0;
    while (std::getline(fields, field, ',')) {
      // Must stop the test here, since a ninth field would index past the end of names.
      ASSERT_LT(column, 8);
      // Seventeen digits read back as the very double.
      EXPECT_EQ(std::strtod(field.c_str(), nullptr), lab.Trace(names[column])[rows]) << line;
      ++column;
    }
    EXPECT_EQ(column, 8);
    ++rows;
  }
  EXPECT_EQ(rows, 120);
  // U(0) = 2 sin(pi rounded to a double) = 2 * 1.2246467991473532e-16.
  EXPECT_EQ(csv.substr(28, 33), "0,0,2.4492935982947064e-16,2.0000");
}

// U_R and U_L are worked out only when asked for, from the last run's values, not from a value
// typed since.
TEST(Lab, GivesTheVoltagesOfTheLastRun) {
  Lab lab;
  ASSERT_EQ(lab.SetInput("steps", "120"), 0);
  ASSERT_EQ(lab.SetInput("R", "2"), 0);
  ASSERT_EQ(lab.SetInput("L", "0.5"), 0);
  ASSERT_EQ(lab.Update(), 0);
  // Were the new R used, UR would be 3 i instead of 2 i.
  ASSERT_EQ(lab.SetInput("R", "3"), 0);
  ASSERT_EQ(lab.SetInput("L", "4"), 0);
  // This span is still read after UR and UL are asked for, so working those out must not move the
  // current's storage.
  const std::span<const double> i = lab.Trace("i");
  const std::span<const double> ur = lab.Trace("UR");
  const std::span<const double> ul = lab.Trace("UL");
  ASSERT_EQ(ur.size(), i.size());
  ASSERT_EQ(ul.size(), i.size());
  // Uc(0) = U0 = 2 V, so L di/dt(0) = -2 V; doubling by 2 is exact.
  EXPECT_EQ(ul[0], -2);
  for (std::size_t k = 0; k < i.size(); ++k) EXPECT_EQ(ur[k], 2 * i[k]);
}

TEST(Lab, ReportsADivergedRun) {
  Lab lab;
  // 1e6 s over 12000 steps is about 83 s a step, far longer than the generator's 5 s period, so
  // the integration blows up.
  ASSERT_EQ(lab.SetInput("span", "1e6"), 0);
  EXPECT_EQ(lab.Update(), 1);
  EXPECT_LT(lab.PointCount(), 12000);
  EXPECT_EQ(lab.DivergedAt(), lab.Trace("t")[lab.PointCount() - 1]);
  EXPECT_EQ(lab.ReadoutNote("peak"), 5);
}

}  // namespace
}  // namespace rlc
