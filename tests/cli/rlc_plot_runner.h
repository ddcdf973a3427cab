#pragma once

// Runs rlc-plot or rlc-sweep as a user would, from a shell, in a folder of its own for each test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rlc::plot_runner {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every path under folder with its bytes ("/" for a folder).
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    entries[fs::relative(entry.path(), folder).string()] =
        entry.is_directory() ? "/" : ReadFile(entry.path());
  return entries;
}

class ProgramInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/', which would leave its first part behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / ("rlc-plot-test-" + std::to_string(::getpid()) + "-" + name);
    work_ = dir_ / "work";
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs in work_, so a file written under a name taken by mistake shows there. The system's
  // messages are the C locale's, whatever the machine's language.
  Outcome RunProgram(const std::string& program, const std::string& arguments,
                     const std::string& environment = "LC_ALL=C",
                     const std::string& standardOutput = "") {
    const fs::path out = standardOutput.empty() ? dir_ / "stdout" : fs::path(standardOutput);
    const fs::path err = dir_ / "stderr";
    const std::string command = "cd '" + work_.string() + "' && " + environment + " '" + program +
                                "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() +
                                "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, standardOutput.empty() ? ReadFile(out) : "",
            ReadFile(err)};
  }

  fs::path dir_;
  fs::path work_;
};

class RlcPlot : public ProgramInFolder {
 protected:
  Outcome Run(const std::string& arguments, const std::string& environment = "LC_ALL=C",
              const std::string& standardOutput = "") {
    return RunProgram(RLC_PLOT_PATH, arguments, environment, standardOutput);
  }
};

}  // namespace rlc::plot_runner
