#pragma once

#include <signal.h>

#include <array>
#include <string>

namespace rlc {

// The signals that end a process by default, those RemoveNewFilesOnSignals catches.
inline constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,
                                              SIGALRM, SIGTERM, SIGUSR1, SIGUSR2};

sigset_t EndingSignalSet();

// A new file whose name a signal handler can find, from before the file exists until Forget.
class RegisteredNewFile {
 public:
  RegisteredNewFile() = default;
  ~RegisteredNewFile() { Forget(); }
  RegisteredNewFile(const RegisteredNewFile&) = delete;
  RegisteredNewFile& operator=(const RegisteredNewFile&) = delete;

  // Creates the file as mkostemps(name, suffixLength, O_CLOEXEC) does, filling in name; the file
  // descriptor, or -1 with errno set. With every slot taken the file is made all the same, only
  // unknown to the handler.
  int Create(std::string& name, int suffixLength);
  // Once the file has been renamed or removed.
  void Forget();

 private:
  int slot_ = -1;
};

// Removes every registered file. Async-signal-safe, from any thread; returns once no other
// thread is registering a file or removing one in a handler of its own.
void RemoveNewFiles();

}  // namespace rlc
