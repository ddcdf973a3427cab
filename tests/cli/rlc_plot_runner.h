#pragma once

// Runs rlc-plot or rlc-sweep as a user would, from a shell, in a folder of its own for each test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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

// Waits up to the limit for ready; says whether it came.
inline bool WaitFor(const std::function<bool()>& ready,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A program started in the background, so a test can signal it while it works; stdout goes
// nowhere, stderr to a file. Started through "sh -c", its end is what a shell makes of it.
class Background {
 public:
  Background(const fs::path& folder, const std::vector<std::string>& command, bool throughShell,
             const fs::path& standardError) {
    std::vector<std::string> words = command;
    // Not the last command, so the shell cannot exec the program in its place.
    if (throughShell) words.insert(words.begin(), {"/bin/sh", "-c", "\"$0\" \"$@\"; exit $?"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    waited_ = ::fork();
    if (waited_ != 0) {
      if (waited_ > 0 && !throughShell) program_ = waited_;
      return;
    }
    // The signals as a terminal's shell hands them on, whatever the test runner set.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) ::signal(signal, SIG_DFL);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    const int err = ::open(standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (nowhere >= 0 && err >= 0 && ::dup2(nowhere, STDOUT_FILENO) >= 0 &&
        ::dup2(err, STDERR_FILENO) >= 0 && ::chdir(folder.c_str()) == 0)
      ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  ~Background() {
    if (waited_ > 0 && !ended_) {
      ::kill(waited_, SIGKILL);
      if (program_ > 0) ::kill(program_, SIGKILL);
      ::waitpid(waited_, nullptr, 0);
    }
  }

  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // The program's process: the shell's child when started through one, 0 until it is there (or
  // when it could not be started), never a pid that kill() would take for a group.
  pid_t Program() {
    if (program_ == 0 && waited_ > 0) {
      std::ifstream children("/proc/" + std::to_string(waited_) + "/task/" +
                             std::to_string(waited_) + "/children");
      if (!(children >> program_)) program_ = 0;
    }
    return program_;
  }

  // The wait status, or -1 when the program has not ended within the limit.
  int Wait(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    if (waited_ <= 0) return -1;
    int status = -1;
    ended_ = WaitFor([&] { return ::waitpid(waited_, &status, WNOHANG) == waited_; }, limit);
    return ended_ ? status : -1;
  }

 private:
  pid_t waited_ = -1;
  pid_t program_ = 0;
  bool ended_ = false;
};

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
