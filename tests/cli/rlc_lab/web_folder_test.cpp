#include "cli/rlc_lab/web_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "served_folder.h"

namespace rlc {
namespace {

struct ReadCase {
  std::vector<std::string> names;
  std::optional<std::string> bytes;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  for (const std::string& name : c.names) *out << "/" << name;
}

class AWebFolder : public scratch::ScratchFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(AWebFolder, ReadsOnlyRegularFilesInsideWithoutFollowingLinks) {
  const WebFolder folder(
      UniqueFd(::open(served::MakeServedFolder(dir_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  EXPECT_EQ(folder.Read(GetParam().names), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AWebFolder,
    ::testing::Values(
        ReadCase{{"lab.html"}, served::kLab}, ReadCase{{"rlc-page.wasm"}, served::kModule},
        ReadCase{{"sub", "a.js"}, served::kScript},
        // Hidden files are kept from the browser by the request's reading, not here.
        ReadCase{{".hidden"}, served::kSecret}, ReadCase{{"missing.html"}, std::nullopt},
        ReadCase{{"sub"}, std::nullopt}, ReadCase{{"sub", "missing.js"}, std::nullopt},
        ReadCase{{"lab.html", "x"}, std::nullopt},
        // No symbolic link is followed, not even one that stays inside.
        ReadCase{{"in"}, std::nullopt}, ReadCase{{"out"}, std::nullopt},
        ReadCase{{"up", "secret"}, std::nullopt}, ReadCase{{"up", "web", "lab.html"}, std::nullopt},
        // A FIFO would hold the server up until someone wrote to it.
        ReadCase{{"fifo"}, std::nullopt},
        // Names that would step out or elsewhere are refused on their own.
        ReadCase{{}, std::nullopt}, ReadCase{{".."}, std::nullopt},
        ReadCase{{"..", "secret"}, std::nullopt}, ReadCase{{"sub", "..", "lab.html"}, std::nullopt},
        ReadCase{{"."}, std::nullopt}, ReadCase{{""}, std::nullopt},
        ReadCase{{"../secret"}, std::nullopt}, ReadCase{{"sub/a.js"}, std::nullopt}));

}  // namespace
}  // namespace rlc
