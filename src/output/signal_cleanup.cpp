#include "output/signal_cleanup.h"

#include <pthread.h>
#include <signal.h>

#include "output/new_file_registry.h"

namespace rlc {
namespace {

extern "C" void RemoveNewFilesAndEnd(int signal) {
  RemoveNewFiles();
  struct sigaction uncaught {};
  uncaught.sa_handler = SIG_DFL;
  ::sigaction(signal, &uncaught, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

}  // namespace

void RemoveNewFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveNewFilesAndEnd;
  // One handler at a time on a thread, so none is cut short while removing a file.
  action.sa_mask = EndingSignalSet();
  for (int signal : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace rlc
