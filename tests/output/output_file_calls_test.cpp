// The system calls of a write, as strace sees them: the new file reaches the disk before it
// replaces the old one, so a crash leaves one or the other whole.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "writer_process.h"

namespace rlc {
namespace {

using scratch::ReadFile;
using scratch::WriteFile;

std::optional<std::string> FindProgram(const std::string& name) {
  std::stringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The index of the first line from `from` on that matches, or the number of lines.
std::size_t Find(const std::vector<std::string>& lines, std::size_t from, const std::regex& call) {
  while (from < lines.size() && !std::regex_search(lines[from], call)) ++from;
  return from;
}

std::string Escaped(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class OutputFileCalls : public scratch::ScratchFolder {};

TEST_F(OutputFileCalls, SyncTheNewFileBeforeItReplacesTheOld) {
  const std::optional<std::string> strace = FindProgram("strace");
  if (!strace) GTEST_SKIP() << "needs strace: to see the system calls of a write";
  const std::string target = (dir_ / "out").string();
  const std::string log = (dir_ / "calls").string();
  WriteFile(target, "old");
  // LeakSanitizer cannot work under ptrace, so a sanitized writer leaves it off.
  const int status =
      writer::Run({*strace, "-f", "-E", "ASAN_OPTIONS=detect_leaks=0", "-o", log, "-e",
                   "trace=openat,write,fsync,fdatasync,rename,renameat,renameat2", writer::kWriter,
                   target, "the new bytes"});
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  ASSERT_EQ(ReadFile(target), "the new bytes");

  std::vector<std::string> lines;
  std::ifstream calls(log);
  for (std::string line; std::getline(calls, line);) lines.push_back(line);
  const std::regex created("openat\\(AT_FDCWD, \"(" + Escaped(dir_.string()) +
                           "/\\.[^\"]*)\", [^)]*O_CREAT[^)]*\\) = ([0-9]+)");
  const std::size_t open = Find(lines, 0, created);
  ASSERT_LT(open, lines.size()) << "no new file beside the target in\n" << ReadFile(log);
  std::smatch found;
  std::regex_search(lines[open], found, created);
  const std::string name = found[1];
  const std::string fd = found[2];
  const std::size_t write =
      Find(lines, open, std::regex("write\\(" + fd + ", \"the new bytes\", 13\\) += 13"));
  const std::size_t sync = Find(lines, write, std::regex("(fsync|fdatasync)\\(" + fd + "\\) += 0"));
  const std::size_t rename =
      Find(lines, 0,
           std::regex("rename(at2?)?\\([^\"]*\"" + Escaped(name) + "\", [^\"]*\"" +
                      Escaped(target) + "\"(, [^)]*)?\\) += 0"));
  EXPECT_LT(write, lines.size()) << ReadFile(log);
  EXPECT_LT(sync, lines.size()) << "no sync of the new file after its bytes in\n" << ReadFile(log);
  EXPECT_LT(rename, lines.size()) << ReadFile(log);
  EXPECT_LT(sync, rename) << ReadFile(log);
}

}  // namespace
}  // namespace rlc
