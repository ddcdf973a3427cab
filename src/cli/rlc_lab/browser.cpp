/*
 * Starts the desktop's opener as a separate process and reports if it fails. OpenInBrowser spawns
 * it and returns at once, while a detached thread in WatchOpener waits for its end. A failure to
 * start is told by the first, a bad ending by the second, and neither throws for it.
 */
#include "cli/rlc_lab/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "cli/program_output.h"
#include "output/system_error_text.h"

namespace rlc {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kByHand = " Open the address above in a browser.";

// Tells how xdg-open ended when it failed; the browser's own messages stay off the terminal.
void WatchOpener(pid_t opener) {
  // A signal may interrupt the wait, which is then repeated. Waiting also collects the ended
  // child, which would otherwise remain as a zombie.
  int status = 0;
  while (::waitpid(opener, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  const std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WTERMSIG(status));
  ReportError(std::string(kOpener) + " could not open the browser (" + how + ")." + kByHand);
}

}  // namespace

void OpenInBrowser(const std::string& address) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // All three standard streams go to /dev/null, so neither the opener nor a browser that inherits
  // them reads from or writes to the server's terminal.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                     fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  // The argument array takes pointers to non-const characters, hence these local copies. They need
  // to last only through the spawn call.
  std::string program = kOpener;
  std::string argument = address;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t opener = 0;
  // posix_spawnp searches PATH for the program and returns its error code instead of setting
  // errno, so the code itself is passed to SystemErrorText.
  const int error = ::posix_spawnp(&opener, kOpener, &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    ReportError(std::string("Cannot start ") + kOpener + ": " + SystemErrorText(error) + "." +
                kByHand);
    return;
  }
  // It may run until the browser it started ends; the server does not wait for it.
  std::thread(WatchOpener, opener).detach();
}

}  // namespace rlc
