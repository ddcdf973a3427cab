#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace rlc {
namespace {

constexpr const char* kStart = "\r";
constexpr const char* kEraseToEnd = "\x1b[K";

// The text the terminal shows, without the return before it and the erase after it.
std::string Shown(const std::string& line) {
  const std::string start = kStart;
  const std::string end = kEraseToEnd;
  EXPECT_EQ(line.substr(0, start.size()), start);
  EXPECT_GE(line.size(), start.size() + end.size());
  EXPECT_EQ(line.substr(line.size() - end.size()), end);
  return line.substr(start.size(), line.size() - start.size() - end.size());
}

struct Progress {
  std::size_t done;
  std::size_t total;
  double seconds;
  int columns;
  const char* shown;
};

void PrintTo(const Progress& p, std::ostream* out) {
  *out << p.done << "/" << p.total << " in " << p.seconds << " s, " << p.columns << " columns";
}

class ProgressLineText : public ::testing::TestWithParam<Progress> {};

TEST_P(ProgressLineText, FitsTheTerminal) {
  const Progress& p = GetParam();
  EXPECT_EQ(Shown(ProgressLine(p.done, p.total, p.seconds, p.columns)), p.shown);
}

// Half of 100 points in 10 s: 5 points/s, so the other 50 take 10 s. Whole, the text after the
// bar is 36 characters; with the words gone, 17.
INSTANTIATE_TEST_SUITE_P(
    Widths, ProgressLineText,
    ::testing::Values(
        Progress{50, 100, 10, 80,
                 "[###############...............] 50/100 points, 5 points/s, 0:10 left"},
        // the widest bar, 30 cells, and a column short of it
        Progress{50, 100, 10, 70,
                 "[###############...............] 50/100 points, 5 points/s, 0:10 left"},
        Progress{50, 100, 10, 69,
                 "[##############...............] 50/100 points, 5 points/s, 0:10 left"},
        // the narrowest bar, 10 cells, and none a column short of it
        Progress{50, 100, 10, 50, "[#####.....] 50/100 points, 5 points/s, 0:10 left"},
        Progress{50, 100, 10, 49, "50/100 points, 5 points/s, 0:10 left"},
        Progress{50, 100, 10, 40, "50/100 points, 5 points/s, 0:10 left"},
        // the rate goes next
        Progress{50, 100, 10, 37, "50/100 points, 5 points/s, 0:10 left"},
        Progress{50, 100, 10, 36, "50/100 points, 0:10 left"},
        // then the word
        Progress{50, 100, 10, 25, "50/100 points, 0:10 left"},
        Progress{50, 100, 10, 24, "50/100, 0:10 left"},
        Progress{50, 100, 10, 20, "50/100, 0:10 left"},
        // then the time left
        Progress{50, 100, 10, 18, "50/100, 0:10 left"}, Progress{50, 100, 10, 17, "50/100"},
        Progress{50, 100, 10, 7, "50/100"},
        // then everything
        Progress{50, 100, 10, 6, ""}, Progress{50, 100, 10, 1, ""}, Progress{50, 100, 10, 0, ""},
        Progress{50, 100, 10, -1, ""},
        // minutes, and a rate rounded to whole points: 99000 points at 16.67 points/s
        Progress{1000, 100000, 60, 80,
                 "[..............................] 1000/100000 points, 17 points/s, 99:00 left"},
        // nothing done yet: no rate and no time left to tell
        Progress{0, 100, 0, 80, "[..............................] 0/100 points"},
        Progress{0, 100, 3, 13, "0/100 points"}, Progress{0, 100, 3, 12, "0/100"},
        Progress{100, 100, 20, 80,
                 "[##############################] 100/100 points, 5 points/s, 0:00 left"}));

// Whatever the numbers, no width lets the shown text reach the last column.
TEST(ProgressLine, StaysLeftOfTheLastColumnAtEveryWidth) {
  for (int columns = 0; columns <= 120; ++columns)
    for (const std::size_t done : {std::size_t{0}, std::size_t{7}, std::size_t{99999}})
      EXPECT_LT(static_cast<int>(Shown(ProgressLine(done, 100000, 1234.5, columns)).size()),
                std::max(columns, 1))
          << done << " done, " << columns << " columns";
}

}  // namespace
}  // namespace rlc
