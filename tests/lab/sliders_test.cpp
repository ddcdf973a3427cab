/*
 * Ties slider positions to circuit values in both directions: SliderText gives the text for a
 * position, and SliderPosition finds the position nearest to a value. ReadSiText links the two, so
 * a full round trip can be checked.
 */
#include <gtest/gtest.h>

#include "lab/lab_sliders.h"
#include "lab/si_text.h"

namespace rlc {
namespace {

struct SliderCase {
  LabKey Key;
  int Position;
  std::string_view Text;
};

class SliderTextAt : public testing::TestWithParam<SliderCase> {};

TEST_P(SliderTextAt, IsTheRoundValueOfThePosition) {
  const SliderCase& c = GetParam();
  EXPECT_EQ(SliderText(c.Key, c.Position, ','), c.Text);
}

// Apart from U0, a decade has 24 positions: R at 112 is 4 · 24 + 16, four decades above 100 mΩ and
// 16 values on, hence 4,7k. U0 is linear, 0.1 V a position. Positions beyond an end, as -1 and 121
// for R, give the end's text.
INSTANTIATE_TEST_SUITE_P(
    Ends, SliderTextAt,
    testing::Values(SliderCase{LabKey::kR, 0, "100m"}, SliderCase{LabKey::kR, 24, "1"},
                    SliderCase{LabKey::kR, 48, "10"}, SliderCase{LabKey::kR, 112, "4,7k"},
                    SliderCase{LabKey::kR, 120, "10k"}, SliderCase{LabKey::kR, 121, "10k"},
                    SliderCase{LabKey::kR, -1, "100m"}, SliderCase{LabKey::kL, 0, "1\xC2\xB5"},
                    SliderCase{LabKey::kL, 88, "4,7m"}, SliderCase{LabKey::kL, 168, "10"},
                    SliderCase{LabKey::kC, 0, "1n"}, SliderCase{LabKey::kC, 240, "10"},
                    SliderCase{LabKey::kF, 0, "10m"}, SliderCase{LabKey::kF, 125, "1,6k"},
                    SliderCase{LabKey::kF, 168, "100k"}, SliderCase{LabKey::kU0, 0, "0"},
                    SliderCase{LabKey::kU0, 25, "2,5"}, SliderCase{LabKey::kU0, 200, "20"}));

// The factors are the decades covered, such as 100 mΩ to 10 kΩ for R. A key without a slider, as
// kSteps, gives 0.
TEST(SliderMax, CountsThePositions) {
  EXPECT_EQ(SliderMax(LabKey::kR), 5 * 24);
  EXPECT_EQ(SliderMax(LabKey::kL), 7 * 24);
  EXPECT_EQ(SliderMax(LabKey::kC), 10 * 24);
  EXPECT_EQ(SliderMax(LabKey::kF), 7 * 24);
  EXPECT_EQ(SliderMax(LabKey::kU0), 200);
  EXPECT_EQ(SliderMax(LabKey::kSteps), 0);
}

// Every position's text reads back as a value whose nearest position is that one.
TEST(SliderPosition, FindsEachPositionFromItsValue) {
  // Position 0 is included, which for U0 is the value 0.
  for (LabKey key : {LabKey::kU0, LabKey::kR, LabKey::kL, LabKey::kC, LabKey::kF}) {
    for (int p = 0; p <= SliderMax(key); ++p) {
      const SiReading r = ReadSiText(SliderText(key, p, '.'), '.');
      ASSERT_EQ(r.Status, SiReadStatus::kOk);
      EXPECT_EQ(SliderPosition(key, r.Value), p) << static_cast<int>(key);
    }
  }
}

TEST(SliderPosition, TakesTheNearestOnTheLogarithmicScale) {
  // 1.0 and 1.1 have their geometric mean at 1.0488; 1.04 is nearer 1.0, 1.05 nearer 1.1.
  EXPECT_EQ(SliderPosition(LabKey::kR, 1.04), 24);
  EXPECT_EQ(SliderPosition(LabKey::kR, 1.05), 25);
  // Values outside the range go to the nearer end, negative ones included.
  EXPECT_EQ(SliderPosition(LabKey::kR, 1e-6), 0);
  EXPECT_EQ(SliderPosition(LabKey::kR, 1e9), 120);
  EXPECT_EQ(SliderPosition(LabKey::kU0, 2.34), 23);
  EXPECT_EQ(SliderPosition(LabKey::kU0, -3), 0);
  EXPECT_EQ(SliderPosition(LabKey::kU0, 99), 200);
}

}  // namespace
}  // namespace rlc
