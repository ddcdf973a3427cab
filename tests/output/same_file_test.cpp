#include "output/same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "scratch_folder.h"

namespace rlc {
namespace {

namespace fs = std::filesystem;
using scratch::WriteFile;

struct Pair {
  const char* name;
  const char* first;
  const char* second;
  bool same;
};

void PrintTo(const Pair& pair, std::ostream* out) {
  *out << pair.name;
}

// Run in a folder holding the files x and y, sub/x, the links link -> x, dangling -> new,
// nulllink -> /dev/null, loop -> loop, sub/loop -> loop, the folder link subl -> sub and the hard
// link hard of x;
// new is nowhere.
class NameTheSameFileOf : public scratch::ScratchFolder,
                          public ::testing::WithParamInterface<Pair> {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    fs::create_directory(dir_ / "sub");
    WriteFile(dir_ / "x", "x");
    WriteFile(dir_ / "y", "y");
    WriteFile(dir_ / "sub" / "x", "sub/x");
    fs::create_symlink("x", dir_ / "link");
    fs::create_symlink("new", dir_ / "dangling");
    fs::create_symlink("/dev/null", dir_ / "nulllink");
    fs::create_symlink("sub", dir_ / "subl");
    fs::create_symlink("loop", dir_ / "loop");
    fs::create_symlink("loop", dir_ / "sub" / "loop");
    // Where a program cannot make hard links (WebAssembly under node), only HardLink fails.
    std::error_code noHardLinks;
    fs::create_hard_link(dir_ / "x", dir_ / "hard", noHardLinks);
    before_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(before_);
    ScratchFolder::TearDown();
  }

  fs::path before_;
};

TEST_P(NameTheSameFileOf, TellsWhetherBothNamesWriteOneFile) {
  const Pair& pair = GetParam();
  EXPECT_EQ(NameTheSameFile(pair.first, pair.second), pair.same);
  EXPECT_EQ(NameTheSameFile(pair.second, pair.first), pair.same);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, NameTheSameFileOf,
    ::testing::Values(
        Pair{"Itself", "x", "x", true}, Pair{"DotSlash", "x", "./x", true},
        Pair{"UpAndBack", "x", "sub/../x", true}, Pair{"SymbolicLink", "link", "x", true},
        Pair{"HardLink", "hard", "x", true}, Pair{"ThroughAFolderLink", "subl/x", "sub/x", true},
        Pair{"NewItself", "new", "new", true}, Pair{"NewDotSlash", "new", "./new", true},
        Pair{"NewUpAndBack", "sub/../new", "new", true},
        Pair{"NewThroughADanglingLink", "dangling", "new", true},
        Pair{"NewThroughAFolderLink", "subl/new", "sub/new", true},
        Pair{"NewInAMissingFolder", "missing/new", "missing/./new", true},
        Pair{"TwoFiles", "x", "y", false}, Pair{"OneNameInTwoFolders", "x", "sub/x", false},
        Pair{"TwoNewNames", "new", "other", false},
        Pair{"ANewNameInTwoFolders", "new", "sub/new", false},
        Pair{"AFileAndANewName", "x", "new", false},
        Pair{"TwoNewNamesInAMissingFolder", "missing/new", "missing/other", false},
        // A path that fails otherwise than "not there" (ENOTDIR below a file, ELOOP) is neither
        // taken for a new name nor for another file: its spelling decides, and one that is there
        // is never it.
        Pair{"BelowAFile", "x/new", "x/./new", true},
        Pair{"BelowAFileAndUpAndBack", "x/new", "sub/../x/new", true},
        Pair{"BelowAFileAndTheFile", "x/new", "x", false},
        Pair{"BelowAFileAndANewName", "x/new", "new", false},
        Pair{"BelowTwoFiles", "x/new", "y/new", false}, Pair{"ALoop", "loop", "./loop", true},
        Pair{"ALoopAndAFile", "loop", "x", false}, Pair{"ALoopAndANewName", "loop", "new", false},
        // Not two new names in one folder, though the folders are one.
        Pair{"ALoopThroughAFolderLink", "sub/loop", "subl/loop", false},
        Pair{"TheNullDevice", "/dev/null", "/dev/null", false},
        Pair{"TheNullDeviceThroughALink", "nulllink", "/dev/null", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rlc
