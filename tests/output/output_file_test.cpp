/*
 * Runs OutputFile on real files in a scratch folder and compares the folder before, during and
 * after a write. Bytes given to Write gather in a hidden file, and Commit puts that file in the
 * target's place; destruction without Commit leaves the old file alone. Snapshot gives a map from
 * relative path to contents, with a link shown as "-> " and its text, so one comparison catches
 * changed links, leftover files and wrong bytes alike. Two parameterized suites cover chains of
 * links and permission bits, and plain tests cover loops, hard links and abandoned writes.
 */
#include "output/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scratch_folder.h"

namespace rlc {
namespace {

namespace fs = std::filesystem;
using scratch::ReadFile;
using scratch::ScratchFolder;
using scratch::Snapshot;
using scratch::WriteFile;

struct Link {
  const char* path;
  const char* text;  // one starting with '/' is taken from the scratch folder
};

struct LinkCase {
  const char* name;
  std::vector<Link> links;
  const char* written;  // the path given to OutputFile
  const char* target;   // the file that takes the bytes
  // False leaves the end of the chain missing, so Commit has to create it.
  bool targetExists;
};

// GoogleTest finds this overload by the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class OutputFileThroughLinks : public ScratchFolder,
                               public ::testing::WithParamInterface<LinkCase> {};

// As the shell's '>': the links stay as they are and the file at the end of the chain, found from
// each link's own folder, takes the bytes; its new file waits hidden beside it.
TEST_P(OutputFileThroughLinks, KeepsTheLinksAndReplacesTheirTarget) {
  const LinkCase& c = GetParam();
  fs::create_directory(dir_ / "sub");
  if (c.targetExists) WriteFile(dir_ / c.target, "old");
  for (const Link& link : c.links) {
    const std::string text = link.text[0] == '/' ? dir_.string() + link.text : link.text;
    fs::create_symlink(text, dir_ / link.path);
  }
  // Taken after the links and the old file exist, so whatever appears later comes from OutputFile.
  const std::map<std::string, std::string> before = Snapshot(dir_);

  OutputFile file((dir_ / c.written).string());
  file.Write("new");
  std::map<std::string, std::string> during = Snapshot(dir_);
  std::vector<std::string> added;
  for (const auto& [name, bytes] : during)
    if (!before.contains(name)) added.push_back(name);
  // Fatal on failure, because added[0] is read next.
  ASSERT_EQ(added.size(), 1u);
  // Both paths are relative to the scratch folder: for sub/new both parents are "sub", for a file
  // at the top both are empty.
  EXPECT_EQ(fs::path(added[0]).parent_path(), fs::path(c.target).parent_path());
  EXPECT_EQ(fs::path(added[0]).filename().string().front(), '.');

  ASSERT_TRUE(file.Commit()) << file.ErrorMessage();
  std::map<std::string, std::string> expected = before;
  // Replaces "old" or adds the entry of a dangling link's target. Comparing whole maps also proves
  // that the hidden name is gone and the links kept their texts.
  expected[c.target] = "new";
  EXPECT_EQ(Snapshot(dir_), expected);
}

// In ChainOfTwo, a leads to sub/b, whose "../file" counts from sub and so ends at the top-level
// file. In DanglingChainOfTwo, "new" likewise counts from sub and gives sub/new; resolving it from
// the folder of a would create the wrong file.
INSTANTIATE_TEST_SUITE_P(
    Chains, OutputFileThroughLinks,
    ::testing::Values(
        LinkCase{"ToAFile", {{"link", "file"}}, "link", "file", true},
        LinkCase{"FromAnotherFolder", {{"sub/link", "../file"}}, "sub/link", "file", true},
        LinkCase{"Absolute", {{"link", "/sub/file"}}, "link", "sub/file", true},
        LinkCase{"ChainOfTwo", {{"a", "sub/b"}, {"sub/b", "../file"}}, "a", "file", true},
        LinkCase{"Dangling", {{"link", "new"}}, "link", "new", false},
        LinkCase{"DanglingChainOfTwo", {{"a", "sub/b"}, {"sub/b", "new"}}, "a", "sub/new", false},
        LinkCase{"NoLink", {}, "sub/file", "sub/file", true}),
    [](const auto& info) { return std::string(info.param.name); });

class AnOutputFile : public ScratchFolder {};

TEST_F(AnOutputFile, ALinkLoopIsRefusedAndNothingIsWritten) {
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  const std::string path = (dir_ / "a").string();
  OutputFile file(path);
  // The loop is already known after construction. Write may still be called then, and Commit
  // reports the failure.
  EXPECT_FALSE(file.Usable());
  file.Write("new");
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.ErrorMessage(), "Cannot write '" + path + "': Too many levels of symbolic links");
  EXPECT_EQ(Snapshot(dir_), (std::map<std::string, std::string>{{"a", "-> b"}, {"b", "-> a"}}));
}

// Writing whole means a new file: a second name of the old one still shows the old contents.
TEST_F(AnOutputFile, AnotherHardLinkKeepsTheOldContents) {
  WriteFile(dir_ / "a", "old");
  fs::create_hard_link(dir_ / "a", dir_ / "b");
  OutputFile file((dir_ / "a").string());
  file.Write("new");
  ASSERT_TRUE(file.Commit()) << file.ErrorMessage();
  EXPECT_EQ(ReadFile(dir_ / "a"), "new");
  EXPECT_EQ(ReadFile(dir_ / "b"), "old");
  // The name a now belongs to a new file, which leaves b as the sole name of the old one.
  EXPECT_EQ(fs::hard_link_count(dir_ / "b"), 1u);
}

TEST_F(AnOutputFile, AFileNotCommittedLeavesTheOldOneAndNoNewFile) {
  WriteFile(dir_ / "out", "old");
  {
    // The inner block destroys the file without a Commit before the snapshot is taken.
    OutputFile file((dir_ / "out").string());
    file.Write(std::string(1 << 17, 'x'));  // past the buffer, so bytes reach the new file
  }
  EXPECT_EQ(Snapshot(dir_), (std::map<std::string, std::string>{{"out", "old"}}));
}

struct ModeCase {
  const char* name;
  mode_t oldMode;  // 0: no old file
  mode_t umask;
  mode_t expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.name;
}

class OutputFileMode : public ScratchFolder, public ::testing::WithParamInterface<ModeCase> {
 protected:
  // The umask belongs to the whole process, so it is put back for the tests that follow.
  void TearDown() override {
    ::umask(umask_);
    ScratchFolder::TearDown();
  }

  // umask returns the previous mask while setting the new one: this saves the old value and has
  // the fixture start from 022.
  mode_t umask_ = ::umask(022);
};

// A new file as the shell's '>' makes it, 0666 less the umask; a replaced one as it was.
TEST_P(OutputFileMode, IsTheShellsOrTheOldFiles) {
  const ModeCase& c = GetParam();
  const fs::path path = dir_ / "out";
  if (c.oldMode != 0) {
    WriteFile(path, "old");
    // chmod is not subject to the umask, so the old file has exactly this mode.
    ASSERT_EQ(::chmod(path.c_str(), c.oldMode), 0);
  }
  ::umask(c.umask);
  OutputFile file(path.string());
  file.Write("new");
  ASSERT_TRUE(file.Commit()) << file.ErrorMessage();
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // 07777 keeps the permission, set-id and sticky bits and drops the file type that st_mode also
  // holds.
  EXPECT_EQ(status.st_mode & 07777, c.expected) << std::oct << (status.st_mode & 07777);
}

// New files get 0666 & ~umask: 077 gives 0600, 002 gives 0664. Old0755Umask077 expects 0755, not
// 0700, as the mask must not touch a replaced file's mode.
INSTANTIATE_TEST_SUITE_P(Modes, OutputFileMode,
                         ::testing::Values(ModeCase{"NewUmask022", 0, 022, 0644},
                                           ModeCase{"NewUmask077", 0, 077, 0600},
                                           ModeCase{"NewUmask002", 0, 002, 0664},
                                           ModeCase{"NewUmask000", 0, 0, 0666},
                                           ModeCase{"Old0640", 0640, 022, 0640},
                                           ModeCase{"Old0755Umask077", 0755, 077, 0755},
                                           ModeCase{"Old0604", 0604, 022, 0604}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rlc
