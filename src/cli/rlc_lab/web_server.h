#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/rlc_lab/unique_fd.h"
#include "cli/rlc_lab/web_folder.h"

namespace rlc {

// A static server on 127.0.0.1 alone, for one computer's browser: GET and HEAD, one request per
// connection, every connection served side by side in one thread, so that a slow or idle one (a
// browser opens some ahead of need) holds no other up.
class WebServer {
 public:
  // How long a connection may take to send its request head, and how long it may stall while it
  // takes its answer; then it is closed.
  static constexpr std::chrono::seconds kRequestTime{10};
  static constexpr std::chrono::seconds kStallTime{10};
  // Connections served at once; more wait in the system's queue.
  static constexpr std::size_t kMaxConnections = 32;

  // Listens on 127.0.0.1 at a port the system chooses. Throws std::runtime_error with the reason
  // when it cannot.
  explicit WebServer(WebFolder folder);

  int Port() const { return port_; }

  // Serves until the process ends. Throws std::runtime_error when the system fails it.
  [[noreturn]] void Serve();

 private:
  enum class Phase { kReading, kWriting, kDraining, kDone };
  struct Connection {
    UniqueFd socket;
    std::string received;
    std::string answer;
    std::size_t sent = 0;
    std::chrono::steady_clock::time_point deadline;
    Phase phase = Phase::kReading;
  };

  void Accept(std::vector<Connection>& connections) const;
  void Read(Connection& connection) const;
  static void Write(Connection& connection);
  static void Drain(Connection& connection);

  WebFolder folder_;
  UniqueFd listening_;
  int port_ = 0;
};

}  // namespace rlc
