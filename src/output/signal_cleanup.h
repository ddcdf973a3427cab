#pragma once

namespace rlc {

// Installs handlers for the signals that end a process by default (SIGHUP, SIGINT, SIGQUIT,
// SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2): each removes the new files of every OutputFile not
// yet committed and then ends the process by the same signal, as if uncaught, so shells see
// 128 + N. A signal that is ignored or already caught is left as it is, so nohup still works.
void RemoveNewFilesOnSignals();

}  // namespace rlc
