#include "output/new_file_registry.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace rlc {
namespace {

enum SlotState : int {
  kFree,
  kNaming,    // taken; the name is being written and the file made
  kNamed,     // the file may exist under the name
  kRemoving,  // a handler is removing it
  kRemoved,   // for good: the process is ending
};

struct Slot {
  std::atomic<int> state{kFree};
  char name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);

// A handler can reach nothing but globals. A handful of files are ever open at once.
constexpr int kSlots = 32;
Slot slots[kSlots];

int TakeSlot(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;  // then the system refuses the name too
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slots[i].state.compare_exchange_strong(expected, kNaming)) return i;
  }
  return -1;
}

}  // namespace

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

int RegisteredNewFile::Create(std::string& name, int suffixLength) {
  // A handler on this thread would otherwise meet a file that exists under a name not yet
  // written down; a handler on another thread waits for this one.
  const sigset_t ending = EndingSignalSet();
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &ending, &before);
  slot_ = TakeSlot(name);
  const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);
  const int error = errno;
  if (slot_ >= 0) {
    Slot& slot = slots[slot_];
    if (fd >= 0) {
      std::memcpy(slot.name, name.c_str(), name.size() + 1);
      slot.state.store(kNamed);
    } else {
      slot.state.store(kFree);
      slot_ = -1;
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return fd;
}

void RegisteredNewFile::Forget() {
  if (slot_ < 0) return;
  // Fails only while a handler has the name: the slot is left to it, as the process is ending.
  int expected = kNamed;
  slots[slot_].state.compare_exchange_strong(expected, kFree);
  slot_ = -1;
}

void RemoveNewFiles() {
  for (bool settled = false; !settled;) {
    settled = true;
    for (Slot& slot : slots) {
      int state = kNamed;
      if (slot.state.compare_exchange_strong(state, kRemoving)) {
        ::unlink(slot.name);
        slot.state.store(kRemoved);
      } else if (state == kNaming || state == kRemoving) {
        settled = false;
      }
    }
  }
}

}  // namespace rlc
