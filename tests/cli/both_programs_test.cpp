// What rlc-plot and rlc-sweep answer alike, each run as a user would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>

#include "rlc_plot_runner.h"
#include "support/readable_name.h"

namespace {

namespace fs = std::filesystem;
using rlc::plot_runner::Outcome;
using rlc::plot_runner::ProgramInFolder;
using rlc::plot_runner::Snapshot;

struct Program {
  const char* name;
  const char* path;
  const char* required;  // what a run needs besides the options tested
};

// A required text that is not empty ends in a space, because the tests append their own options
// straight to it.
constexpr Program kPrograms[] = {
    {"rlc_plot", RLC_PLOT_PATH, ""},
    {"rlc_sweep", RLC_SWEEP_PATH, "--from 1 --to 2 --points 2 "},
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the object's raw bytes.
void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

// What the folder holds before the run.
enum class Staged { kNothing, kFileAndFolder, kFileAndSymbolicLink, kFileAndHardLink };

// Both paths are relative to the work folder and lead to one file once the staged entries are in
// place.
struct TwoSpellings {
  const char* name;
  Staged staged;
  const char* png;
  const char* csv;
};

void PrintTo(const TwoSpellings& spellings, std::ostream* out) {
  *out << spellings.name;
}

class OneFileForBothOutputs
    : public ProgramInFolder,
      public ::testing::WithParamInterface<std::tuple<Program, TwoSpellings>> {
 protected:
  // With kNothing not even x.out exists, so those cases can be recognised only from the paths
  // themselves. The other cases share one x.out holding "old", whose bytes show later whether it
  // was touched.
  void Stage(Staged staged) {
    if (staged == Staged::kNothing) return;
    std::ofstream(work_ / "x.out") << "old";
    if (staged == Staged::kFileAndFolder) fs::create_directory(work_ / "a");
    // The link's target is relative to the link's own folder, so it leads to the x.out beside it.
    if (staged == Staged::kFileAndSymbolicLink) fs::create_symlink("x.out", work_ / "link");
    if (staged == Staged::kFileAndHardLink) fs::create_hard_link(work_ / "x.out", work_ / "hard");
  }
};

// Refused before anything is written: otherwise the file written last would be all that is left.
TEST_P(OneFileForBothOutputs, IsRefusedWithStatusTwo) {
  const auto& [program, spellings] = GetParam();
  Stage(spellings.staged);
  // Taken after staging, so the comparison at the end sees only what the program did.
  const auto before = Snapshot(work_);
  const Outcome o = RunProgram(program.path, std::string(program.required) + "--png '" +
                                                 spellings.png + "' --csv '" + spellings.csv + "'");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string("--png '") + spellings.png + "' and --csv '" + spellings.csv +
                       "' name the same file.\n");
  // Equal maps mean that no entry was added or removed and that x.out, where staged, still holds
  // "old".
  EXPECT_EQ(Snapshot(work_), before);
}

// Two programs times five spellings give ten cases. "../work/x.out" works because the fixture
// names the run's folder "work"; "a/../x.out" needs the staged folder "a" for the system to
// resolve it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFileForBothOutputs,
    ::testing::Combine(
        ::testing::ValuesIn(kPrograms),
        ::testing::Values(
            TwoSpellings{"DotSlashNotYetThere", Staged::kNothing, "x.out", "./x.out"},
            TwoSpellings{"DotDotNotYetThere", Staged::kNothing, "../work/x.out", "x.out"},
            TwoSpellings{"ThroughAFolderAndBack", Staged::kFileAndFolder, "x.out", "a/../x.out"},
            TwoSpellings{"SymbolicLink", Staged::kFileAndSymbolicLink, "link", "x.out"},
            TwoSpellings{"HardLink", Staged::kFileAndHardLink, "x.out", "hard"})),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores here, hence "rlc_plot" rather than
      // "rlc-plot": one case is "rlc_plot_HardLink".
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

struct Refusal {
  const char* arguments;
  const char* message;
};

class BothProgramsRefuse : public ProgramInFolder,
                           public ::testing::WithParamInterface<std::tuple<Program, Refusal>> {};

TEST_P(BothProgramsRefuse, WithAMessageAndStatusTwo) {
  const auto& [program, refusal] = GetParam();
  // The required options come first, so rlc-sweep gets a complete set and the refusal can only
  // concern the argument under test.
  const Outcome o = RunProgram(program.path, std::string(program.required) + refusal.arguments);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string(refusal.message) + "\n");
}

// "--help=" is refused like "--help=1": an equals sign counts as giving a value, even an empty
// one. The short form with a value is reported as an unexpected argument instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BothProgramsRefuse,
    ::testing::Combine(::testing::ValuesIn(kPrograms),
                       ::testing::Values(Refusal{"--help=1", "Option '--help' takes no value."},
                                         Refusal{"--help=", "Option '--help' takes no value."},
                                         Refusal{"--version=1",
                                                 "Option '--version' takes no value."},
                                         Refusal{"-h=1", "Unexpected argument '-h=1'."})),
    [](const auto& info) {
      // The raw arguments hold dashes and equals signs, which a test name may not contain, so they
      // are converted first.
      return std::string(std::get<0>(info.param).name) + "_" +
             rlc::names::ReadableName(std::get<1>(info.param).arguments);
    });

}  // namespace
