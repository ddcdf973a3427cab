/*
 * Runs all connections through one poll loop on non-blocking sockets. The constructor binds a
 * loopback port; Serve then waits for a ready socket or the nearest deadline and calls the step
 * that fits each ready connection's phase. Read gathers the head and builds the answer, Write
 * sends it and shuts down the sending side, and Drain discards what still comes in. A step ends a
 * connection by setting kDone, and Serve erases it only after the pass over all of them, so that
 * indexes keep matching the poll entries.
 */
#include "cli/rlc_lab/web_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "cli/rlc_lab/web_answer.h"
#include "cli/rlc_lab/web_request.h"
#include "output/system_error_text.h"

namespace rlc {
namespace {

using Clock = std::chrono::steady_clock;

// After its answer, a connection's unread bytes are read and dropped for a moment before it is
// closed: closing with bytes unread would reset it and could cut the answer off at the browser.
constexpr std::chrono::seconds kLingerTime{1};
constexpr std::size_t kMaxDrained = 1 << 16;
constexpr int kBacklog = 64;

// Reads errno, so it must be called straight after the system call that failed.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SystemErrorText(errno));
}

bool WouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

WebServer::WebServer(WebFolder folder) : folder_(std::move(folder)) {
  listening_ = UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listening_.Valid()) Fail("Cannot make a socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free one
  if (::bind(listening_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    Fail("Cannot listen on 127.0.0.1");
  if (::listen(listening_.Get(), kBacklog) != 0) Fail("Cannot listen on 127.0.0.1");
  // Bound with port 0, the address is read back to learn the port chosen, which comes in network
  // byte order.
  socklen_t size = sizeof address;
  if (::getsockname(listening_.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
    Fail("Cannot read the port listened on");
  port_ = ntohs(address.sin_port);
}

void WebServer::Accept(std::vector<Connection>& connections) const {
  // The listening socket is non-blocking, so with an empty queue accept4 fails and the loop ends
  // instead of holding up the other connections.
  while (connections.size() < kMaxConnections) {
    UniqueFd socket(::accept4(listening_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    // A connection the browser gave up before it was taken is no failure of the server's.
    if (!socket.Valid()) return;
    // The deadline is set once here and Read does not extend it while the head is incomplete, so a
    // head sent byte by byte still has only kRequestTime in all.
    connections.push_back({.socket = std::move(socket),
                           .received = {},
                           .answer = {},
                           .sent = 0,
                           .deadline = Clock::now() + kRequestTime,
                           .phase = Phase::kReading});
  }
}

void WebServer::Read(Connection& connection) const {
  const std::size_t before = connection.received.size();
  // Grown to the limit to give recv room behind the bytes already held, then cut back to what
  // arrived. Room is left on each call, since a head that fills the limit without a blank line is
  // answered below and leaves kReading.
  connection.received.resize(kMaxRequestHead);
  const ssize_t got = ::recv(connection.socket.Get(), connection.received.data() + before,
                             kMaxRequestHead - before, 0);
  connection.received.resize(before + (got > 0 ? static_cast<std::size_t>(got) : 0));
  if (got == 0 || (got < 0 && !WouldBlock(errno))) {
    connection.phase = Phase::kDone;
    return;
  }
  // The blank line may have begun in the bytes before.
  const std::size_t end = connection.received.find("\r\n\r\n", before < 3 ? 0 : before - 3);
  if (end != std::string::npos)
    connection.answer =
        Answer(ReadRequestHead(std::string_view(connection.received).substr(0, end)), folder_);
  else if (connection.received.size() == kMaxRequestHead)
    connection.answer =
        Answer({.status = HttpStatus::kHeadTooLarge, .headOnly = false, .names = {}}, folder_);
  else
    return;
  // Phase and deadline are set before Write runs, since Write may already move the connection on
  // and give it another deadline.
  connection.phase = Phase::kWriting;
  connection.deadline = Clock::now() + kStallTime;
  Write(connection);
}

void WebServer::Write(Connection& connection) {
  // MSG_NOSIGNAL makes sending to a closed connection fail with EPIPE instead of raising SIGPIPE,
  // which by default ends the process.
  const ssize_t sent = ::send(connection.socket.Get(), connection.answer.data() + connection.sent,
                              connection.answer.size() - connection.sent, MSG_NOSIGNAL);
  if (sent < 0) {
    if (!WouldBlock(errno)) connection.phase = Phase::kDone;
    return;
  }
  connection.sent += static_cast<std::size_t>(sent);
  connection.deadline = Clock::now() + kStallTime;
  // send may take only a part; the next call goes on from sent. Each part renewed the deadline, so
  // a large file may take longer than kStallTime in all.
  if (connection.sent < connection.answer.size()) return;
  ::shutdown(connection.socket.Get(), SHUT_WR);
  connection.answer = {};
  connection.received = {};
  connection.phase = Phase::kDraining;
  connection.deadline = Clock::now() + kLingerTime;
}

void WebServer::Drain(Connection& connection) {
  char buffer[4096];
  const ssize_t got = ::recv(connection.socket.Get(), buffer, sizeof buffer, 0);
  if (got > 0) connection.sent += static_cast<std::size_t>(got);
  if (got == 0 || (got < 0 && !WouldBlock(errno)) || connection.sent > kMaxDrained)
    connection.phase = Phase::kDone;
}

void WebServer::Serve() {
  std::vector<Connection> connections;
  std::vector<pollfd> watched;
  while (true) {
    watched.clear();
    // At the limit the listening socket is watched for no input; otherwise a waiting connection
    // would wake poll again and again with no place to put it.
    const bool room = connections.size() < kMaxConnections;
    watched.push_back(
        {.fd = listening_.Get(), .events = room ? short{POLLIN} : short{0}, .revents = 0});
    Clock::time_point first = Clock::time_point::max();
    for (const Connection& connection : connections) {
      const short events = connection.phase == Phase::kWriting ? POLLOUT : POLLIN;
      watched.push_back({.fd = connection.socket.Get(), .events = events, .revents = 0});
      first = std::min(first, connection.deadline);
    }
    int timeout = -1;
    if (!connections.empty()) {
      // Rounded up, because with 0.4 ms left a wait of 0 would make the loop spin until the
      // deadline. A deadline already past gives a negative wait, raised to 0.
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
    }
    // After EINTR the revents are still the zeros set above, so the pass below only checks
    // deadlines.
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
      Fail("Cannot wait for the browser");

    const Clock::time_point now = Clock::now();
    for (std::size_t k = 0; k < connections.size(); ++k) {
      Connection& connection = connections[k];
      // Entry 0 is the listening socket, so connection k has entry k + 1. Errors and hang-ups
      // count as events too; the step's own recv or send then meets them.
      if (watched[k + 1].revents != 0) {
        if (connection.phase == Phase::kReading)
          Read(connection);
        else if (connection.phase == Phase::kWriting)
          Write(connection);
        else
          Drain(connection);
      }
      if (connection.phase != Phase::kDone && now >= connection.deadline)
        connection.phase = Phase::kDone;
    }
    std::erase_if(connections,
                  [](const Connection& connection) { return connection.phase == Phase::kDone; });
    // Done last, since new connections have no entry in watched and the erasing may have made room
    // for them.
    if ((watched.front().revents & POLLIN) != 0) Accept(connections);
  }
}

}  // namespace rlc
