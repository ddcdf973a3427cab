// rlc-lab: serves the lab's web page from the installed folder to this computer's browser.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "cli/lab_options.h"
#include "cli/program_output.h"
#include "cli/rlc_lab/browser.h"
#include "cli/rlc_lab/web_server.h"
#include "output/system_error_text.h"

namespace {

// Beside the statuses all programs give: the lab cannot be served.
constexpr int kCannotServe = 1;

// The web folder lies where the package puts it beside the program's own folder, so an unpacked
// or relocated tree serves its own page.
std::string WebFolderPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw std::runtime_error("Cannot find the program's folder: " + error.message());
  return (program.parent_path() / RLC_LAB_WEB_FROM_PROGRAM).lexically_normal().string();
}

int Run(const rlc::LabOptions& options) {
  try {
    const std::string folder = WebFolderPath();
    rlc::UniqueFd opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.Valid()) {
      rlc::ReportError("Cannot open the lab's folder " + folder + ": " +
                       rlc::SystemErrorText(errno));
      return kCannotServe;
    }
    rlc::WebServer server{rlc::WebFolder(std::move(opened))};
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Port()) + "/lab.html";
    std::printf("The lab is at %s\nCtrl+C or closing this window stops it.\n", address.c_str());
    std::fflush(stdout);
    if (!options.noOpen) rlc::OpenInBrowser(address);
    server.Serve();
  } catch (const std::runtime_error& failure) {
    rlc::ReportError(failure.what());
    return kCannotServe;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return rlc::ProgramMain(argc, argv, "rlc-lab", rlc::ParseLabOptions, rlc::LabUsage, Run);
}
