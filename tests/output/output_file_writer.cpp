// Writes one OutputFile, for the tests that watch a process from outside: its system calls, or its
// end by a signal while the new file is being written.
//
//   output_file_writer PATH TEXT [SIGNAL HOW]
//
// HOW says how SIGNAL meets the file before Commit: "caught" on the file's own thread,
// "caught-elsewhere" on another thread, "ignored" from the start, "uncaught" without the
// handlers of RemoveNewFilesOnSignals, or "then-sigterm" with SIGTERM sent right after it: both
// are held back and let go at once, so SIGTERM is there while the first one's handler works.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "output/new_file_registry.h"
#include "output/output_file.h"
#include "output/signal_cleanup.h"

namespace {

// Only another thread can take the signal; it ends the process there.
void SignalFromAnotherThread(int signal) {
  sigset_t all;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
  std::thread([signal] {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::kill(::getpid(), signal);
    for (;;) ::pause();
  }).join();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return 64;
  const int signal = argc == 5 ? std::atoi(argv[3]) : 0;
  const std::string how = argc == 5 ? argv[4] : "";
  if (how == "ignored") ::signal(signal, SIG_IGN);
  if (how != "uncaught") rlc::RemoveNewFilesOnSignals();
  rlc::OutputFile file(argv[1]);
  file.Write(argv[2]);
  if (how == "caught-elsewhere") {
    SignalFromAnotherThread(signal);
  } else if (how == "then-sigterm") {
    // Linux hands pending signals over lowest number first.
    const sigset_t ending = rlc::EndingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    ::kill(::getpid(), signal);
    ::kill(::getpid(), SIGTERM);
    ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
  } else if (signal != 0) {
    ::kill(::getpid(), signal);
  }
  return file.Commit() ? 0 : 1;
}
