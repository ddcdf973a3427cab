/*
 * Supplies the help text and the option reading of the lab's program. The options are flags
 * without values, so ParseLabOptions just sets one bool for each name that ReadCommandLine hands
 * over and leaves the errors to it.
 */
#include "cli/lab_options.h"

#include <string_view>

#include "cli/command_line.h"

namespace rlc {
namespace {

constexpr std::string_view kLabFlags[] = {"no-open"};

}  // namespace

std::string LabUsage() {
  return "Usage: rlc-lab [--no-open]\n"
         "Serves the lab, the RLC circuit live in the browser for lessons, from the folder the\n"
         "package installs (share/rlc-circuit/web beside the program's bin folder) on a free port\n"
         "of 127.0.0.1, which this computer alone can reach; prints its address and opens it in\n"
         "the browser with xdg-open.\n"
         "  --no-open  serve only; open the printed address in a browser by hand\n"
         "  --version  print the version and exit\n"
         "It serves until it is ended: Ctrl+C, closing its terminal (SIGHUP) or SIGTERM end it by\n"
         "that signal, which a shell shows as 128 plus its number: 130 for Ctrl+C.\n"
         "Exit status: 2 unusable command line, 1 the lab cannot be served (its folder missing,\n"
         "no port free).\n";
}

LabOptions ParseLabOptions(const std::vector<std::string>& arguments) {
  LabOptions options;
  // The last branch needs no test of the name: ReadCommandLine passes on "help", "version" and the
  // names in kLabFlags, and throws for others. A second flag added to that list would also set
  // noOpen until it gets a branch of its own before the else.
  ReadCommandLine(arguments, {.valued = {}, .flags = kLabFlags},
                  [&options](const std::string& name, const std::string&) {
                    if (name == "help")
                      options.help = true;
                    else if (name == "version")
                      options.version = true;
                    else
                      options.noOpen = true;  // --no-open
                  });
  return options;
}

}  // namespace rlc
