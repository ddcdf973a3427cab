// rlc-lab as a user starts it: from a tree laid out as the package lays it out, serving a small
// folder, asked over real connections.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "served_folder.h"

namespace rlc {
namespace {

namespace fs = std::filesystem;
using scratch::ReadFile;
using scratch::WriteFile;

// rlc-lab started in the background, its standard output read line by line, its standard error
// kept in a file.
class Lab {
 public:
  Lab(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& errors,
      const std::string& path = "/usr/bin:/bin") {
    // The test's environment (a sanitizer's options among it), with the system's messages in the
    // C locale's words and the PATH given.
    std::vector<std::string> variables{"LC_ALL=C", "PATH=" + path};
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (!std::string_view(*variable).starts_with("LC_ALL=") &&
          !std::string_view(*variable).starts_with("PATH="))
        variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    out_ = out[0];
    pid_ = ::fork();
    if (pid_ == 0) {
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      for (const int signal : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) ::signal(signal, SIG_DFL);
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      std::vector<std::string> words{program.string()};
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      if (err >= 0 && ::dup2(out[1], STDOUT_FILENO) >= 0 && ::dup2(err, STDERR_FILENO) >= 0)
        ::execve(argv[0], argv.data(), environment.data());
      ::_exit(127);
    }
    ::close(out[1]);
  }
  ~Lab() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  Lab(const Lab&) = delete;
  Lab& operator=(const Lab&) = delete;

  pid_t Pid() const { return pid_; }

  // The next line of standard output, without its end; nothing once it has ended or after 20 s.
  std::optional<std::string> Line() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (true) {
      const std::size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd watched{.fd = out_, .events = POLLIN, .revents = 0};
      if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
        return std::nullopt;
      char buffer[256];
      const ssize_t got = ::read(out_, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // The port of the address it prints first; 0 when it printed none.
  int Port() {
    const std::optional<std::string> line = Line();
    const std::string before = "The lab is at http://127.0.0.1:";
    const std::string after = "/lab.html";
    if (!line || !line->starts_with(before) || !line->ends_with(after)) {
      ADD_FAILURE() << "first line: " << line.value_or("(none)");
      return 0;
    }
    return std::stoi(line->substr(before.size(), line->size() - before.size() - after.size()));
  }

  // The wait status once it has ended, within 20 s; -1 otherwise.
  int Wait() {
    int status = -1;
    for (int k = 0; k < 2000 && !ended_; ++k) {
      ended_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ended_ ? status : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool ended_ = false;
  std::string pending_;
};

// A connection's socket, closed at the end.
struct Socket {
  explicit Socket(int family) : fd(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd;
};

sockaddr_in Ipv4(const char* address, int port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address, &to.sin_addr);
  return to;
}

// 0 when a connection to the address is taken, else the error connect() gave.
int ConnectError(const sockaddr* to, socklen_t size) {
  Socket socket(to->sa_family);
  if (socket.fd < 0) return errno;
  return ::connect(socket.fd, to, size) == 0 ? 0 : errno;
}

// The whole exchange of one request sent as bytes on a fresh connection to 127.0.0.1: what came
// back until the server closed.
std::string Exchange(int port, const std::string& request) {
  Socket socket(AF_INET);
  const sockaddr_in to = Ipv4("127.0.0.1", port);
  if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return "";
  timeval limit{.tv_sec = 20, .tv_usec = 0};
  ::setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (::send(socket.fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size()))
    return "";
  std::string answer;
  char buffer[4096];
  ssize_t got;
  while ((got = ::recv(socket.fd, buffer, sizeof buffer, 0)) > 0)
    answer.append(buffer, static_cast<std::size_t>(got));
  return answer;
}

std::string Get(int port, const std::string& target) {
  return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

std::string StatusLine(const std::string& answer) {
  return answer.substr(0, answer.find("\r\n"));
}

std::string Body(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? "" : answer.substr(end + 4);
}

class RlcLab : public scratch::ScratchFolder {
 protected:
  // The program copied into a tree of its own, with the folder to serve where the package puts
  // it beside its bin folder.
  void SetUp() override {
    ScratchFolder::SetUp();
    fs::create_directories(dir_ / "usr" / "bin");
    program_ = dir_ / "usr" / "bin" / "rlc-lab";
    fs::copy_file(RLC_LAB_PATH, program_);
    served_ = served::MakeServedFolder(dir_ / "usr" / "share" / "rlc-circuit");
    errors_ = dir_ / "stderr";
  }

  std::string Errors() const { return ReadFile(errors_); }

  fs::path program_;
  fs::path served_;
  fs::path errors_;
};

TEST_F(RlcLab, ServesTheFolderBesideItsOwnOnLoopback) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  EXPECT_EQ(lab.Line(), "Ctrl+C or closing this window stops it.");
  const std::string page = Get(port, "/lab.html?R=10&L=10m&C=1u&f=1.6k");
  EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
  EXPECT_NE(page.find("\r\nContent-Type: text/html; charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(page.find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
  EXPECT_EQ(Body(page), served::kLab);
  const std::string module = Get(port, "/rlc-page.wasm");
  EXPECT_NE(module.find("\r\nContent-Type: application/wasm\r\n"), std::string::npos);
  EXPECT_EQ(Body(module), served::kModule);
  EXPECT_EQ(Body(Get(port, "/")), served::kIndex);
  const std::string head = Exchange(port, "HEAD /sub/a.js HTTP/1.0\r\n\r\n");
  EXPECT_NE(head.find("\r\nContent-Length: 20\r\n"), std::string::npos);
  EXPECT_EQ(Body(head), "");
  EXPECT_EQ(Errors(), "");
}

TEST_F(RlcLab, RefusesEveryWayOutOfTheFolder) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  for (const char* target :
       {"/../secret", "/%2e%2e/secret", "/sub/%2E%2E/%2e%2e/secret", "/sub/..%2f..%2fsecret",
        "/out", "/up/secret", "/.hidden", "/sub/", "/sub", "/fifo"}) {
    const std::string answer = Get(port, target);
    EXPECT_EQ(StatusLine(answer), "HTTP/1.1 404 Not Found") << target;
    EXPECT_EQ(answer.find(served::kSecret), std::string::npos) << target;
  }
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
}

TEST_F(RlcLab, AnswersWhatItDoesNotServeAndGoesOn) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  const std::string post = Exchange(port, "POST /lab.html HTTP/1.1\r\nContent-Length: 2\r\n\r\nab");
  EXPECT_EQ(StatusLine(post), "HTTP/1.1 405 Method Not Allowed");
  EXPECT_NE(post.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos);
  EXPECT_EQ(StatusLine(Exchange(port, "GET /lab.html\r\n\r\n")), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(StatusLine(Exchange(port, std::string("\x16\x03\x01\x02\x00\x01\r\n\r\n", 10))),
            "HTTP/1.1 400 Bad Request");
  // The longest head taken, on its edge and one byte beyond: the answer still reaches the browser,
  // though it never read the rest.
  const std::string start = "GET /lab.html HTTP/1.1\r\nX: ";
  const std::string end = "\r\n\r\n";
  const std::string longest = start + std::string(8192 - start.size() - end.size(), 'a') + end;
  EXPECT_EQ(StatusLine(Exchange(port, longest)), "HTTP/1.1 200 OK");
  const std::string tooLong = start + std::string(8193 - start.size() - end.size(), 'a') + end;
  EXPECT_EQ(StatusLine(Exchange(port, tooLong)), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_EQ(StatusLine(Exchange(port, start + std::string(100'000, 'a') + end)),
            "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
}

// Else connections that never finish their request would fill the server up, one by one.
TEST_F(RlcLab, ClosesAConnectionWhoseRequestDoesNotComeInTime) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  Socket slow(AF_INET);
  const sockaddr_in to = Ipv4("127.0.0.1", port);
  ASSERT_EQ(::connect(slow.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
  ASSERT_EQ(::send(slow.fd, "GET /lab.html HTTP/1.1\r\n", 24, MSG_NOSIGNAL), 24);
  // Longer than the server's 10 s, so that a read that times out here is no close.
  timeval limit{.tv_sec = 30, .tv_usec = 0};
  ::setsockopt(slow.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char byte;
  EXPECT_EQ(::recv(slow.fd, &byte, 1, 0), 0);
}

// A browser opens connections ahead of need and may leave them idle, or send a request slowly.
TEST_F(RlcLab, AnIdleOrSlowConnectionHoldsNoOtherUp) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  const sockaddr_in to = Ipv4("127.0.0.1", port);
  Socket idle(AF_INET);
  Socket slow(AF_INET);
  ASSERT_EQ(::connect(idle.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
  ASSERT_EQ(::connect(slow.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
  ASSERT_EQ(::send(slow.fd, "GET /lab", 8, MSG_NOSIGNAL), 8);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_EQ(::send(slow.fd, ".html HTTP/1.1\r\n\r\n", 18, MSG_NOSIGNAL), 18);
  std::string answer;
  char buffer[4096];
  ssize_t got;
  while ((got = ::recv(slow.fd, buffer, sizeof buffer, 0)) > 0)
    answer.append(buffer, static_cast<std::size_t>(got));
  EXPECT_EQ(Body(answer), served::kLab);
}

// What the Linux kernel lists of a process's listening TCP sockets on a port, as hex address and
// port ("0100007F:1F90" is 127.0.0.1:8080); both tables, IPv4 and IPv6.
std::vector<std::string> ListeningOn(pid_t pid, int port) {
  std::vector<std::string> found;
  char portText[8];
  std::snprintf(portText, sizeof portText, ":%04X", port);
  for (const char* table : {"tcp", "tcp6"}) {
    std::ifstream lines("/proc/" + std::to_string(pid) + "/net/" + table);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      if (state == "0A" && local.ends_with(portText)) found.push_back(local);
    }
  }
  return found;
}

TEST_F(RlcLab, ListensOn127001Alone) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  char expected[16];
  std::snprintf(expected, sizeof expected, "0100007F:%04X", port);
  EXPECT_EQ(ListeningOn(lab.Pid(), port), std::vector<std::string>{expected});
  // Another loopback address, which lo answers for without any setting, and every address of
  // this machine's interfaces but 127.0.0.1.
  const sockaddr_in other = Ipv4("127.0.0.2", port);
  EXPECT_EQ(ConnectError(reinterpret_cast<const sockaddr*>(&other), sizeof other), ECONNREFUSED);
  ifaddrs* interfaces = nullptr;
  ASSERT_EQ(::getifaddrs(&interfaces), 0);
  int tried = 0;
  for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
    if (at->ifa_addr == nullptr) continue;
    if (at->ifa_addr->sa_family == AF_INET) {
      sockaddr_in to = *reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
      if (to.sin_addr.s_addr == htonl(INADDR_LOOPBACK)) continue;
      to.sin_port = htons(static_cast<std::uint16_t>(port));
      EXPECT_EQ(ConnectError(reinterpret_cast<const sockaddr*>(&to), sizeof to), ECONNREFUSED)
          << at->ifa_name;
      ++tried;
    } else if (at->ifa_addr->sa_family == AF_INET6) {
      sockaddr_in6 to = *reinterpret_cast<const sockaddr_in6*>(at->ifa_addr);
      to.sin6_port = htons(static_cast<std::uint16_t>(port));
      EXPECT_EQ(ConnectError(reinterpret_cast<const sockaddr*>(&to), sizeof to), ECONNREFUSED)
          << at->ifa_name << " (IPv6)";
      ++tried;
    }
  }
  ::freeifaddrs(interfaces);
  EXPECT_GT(tried, 0) << "no address but 127.0.0.1 to try";
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
}

class SignalToRlcLab : public RlcLab, public ::testing::WithParamInterface<int> {};

// Ctrl+C, a closed terminal and a plain kill end it as they end any program.
TEST_P(SignalToRlcLab, EndsItByThatSignal) {
  Lab lab(program_, {"--no-open"}, errors_);
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
  ASSERT_EQ(::kill(lab.Pid(), GetParam()), 0);
  const int status = lab.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
  const sockaddr_in to = Ipv4("127.0.0.1", port);
  EXPECT_EQ(ConnectError(reinterpret_cast<const sockaddr*>(&to), sizeof to), ECONNREFUSED);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalToRlcLab, ::testing::Values(SIGINT, SIGHUP, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

class RlcLabOpening : public RlcLab {
 protected:
  // A stand-in for xdg-open alone on the PATH: it notes its arguments, its session and how many
  // sockets it holds open, then ends with status.
  void MakeOpener(int status) {
    fs::create_directories(opener_);
    const fs::path script = opener_ / "xdg-open";
    WriteFile(script,
              "#!/bin/sh\nPATH=/usr/bin:/bin\n{ echo \"$#\"; echo \"$1\"; "
              "cut -d ' ' -f 6 /proc/$$/stat; ls -l /proc/$$/fd | grep -c socket:; } >'" +
                  noted_.string() + ".part'\nmv '" + noted_.string() + ".part' '" +
                  noted_.string() + "'\nexit " + std::to_string(status) + "\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  // What the stand-in noted, once it has.
  std::string Noted() const {
    for (int k = 0; k < 2000 && !fs::exists(noted_); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFile(noted_);
  }

  // What stderr holds once it holds anything.
  std::string ErrorsOnceThere() const {
    for (int k = 0; k < 2000 && Errors().empty(); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Errors();
  }

  void SetUp() override {
    RlcLab::SetUp();
    opener_ = dir_ / "opener";
    noted_ = dir_ / "noted";
  }

  fs::path opener_;
  fs::path noted_;
};

TEST_F(RlcLabOpening, HandsTheAddressToXdgOpenAloneInASessionOfItsOwn) {
  MakeOpener(0);
  Lab lab(program_, {}, errors_, opener_.string());
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/lab.html";
  std::istringstream noted(Noted());
  std::string count, argument, session, sockets;
  std::getline(noted, count);
  std::getline(noted, argument);
  std::getline(noted, session);
  std::getline(noted, sockets);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, address);
  EXPECT_NE(session, std::to_string(::getsid(lab.Pid())));
  // A browser that kept the listening socket would keep the port taken after the server ended.
  EXPECT_EQ(sockets, "0");
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
  EXPECT_EQ(Errors(), "");
}

TEST_F(RlcLabOpening, SaysWhenXdgOpenFailsAndServesOn) {
  MakeOpener(3);
  Lab lab(program_, {}, errors_, opener_.string());
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  EXPECT_EQ(ErrorsOnceThere(),
            "xdg-open could not open the browser (exit status 3). Open the address above in a "
            "browser.\n");
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
}

TEST_F(RlcLabOpening, SaysWhenThereIsNoXdgOpenAndServesOn) {
  fs::create_directories(opener_);
  Lab lab(program_, {}, errors_, opener_.string());
  const int port = lab.Port();
  ASSERT_NE(port, 0);
  EXPECT_EQ(ErrorsOnceThere(),
            "Cannot start xdg-open: No such file or directory. Open the address above in a "
            "browser.\n");
  EXPECT_EQ(Body(Get(port, "/lab.html")), served::kLab);
}

struct Ending {
  std::vector<std::string> arguments;
  int status;
  std::string out;
  std::string err;
};

TEST_F(RlcLab, AnswersItsCommandLineAsTheOtherProgramsDo) {
  for (const Ending& ending : std::vector<Ending>{
           {{"--version"}, 0, std::string("rlc-lab ") + RLC_EXPECTED_VERSION + "\n", ""},
           {{"--bogus"}, 2, "", "Unknown option '--bogus'. Try --help.\n"},
           {{"--no-open=yes"}, 2, "", "Option '--no-open' takes no value.\n"},
           {{"--R", "1"}, 2, "", "Unknown option '--R'. Try --help.\n"},
           {{"web"}, 2, "", "Unexpected argument 'web'.\n"}}) {
    Lab lab(program_, ending.arguments, errors_);
    std::string out;
    for (std::optional<std::string> line; (line = lab.Line());) out += *line + "\n";
    const int status = lab.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ending.status)
        << ending.arguments[0] << ": " << status;
    EXPECT_EQ(out, ending.out) << ending.arguments[0];
    EXPECT_EQ(Errors(), ending.err) << ending.arguments[0];
  }
  Lab help(program_, {"-h"}, errors_);
  EXPECT_EQ(help.Line(), "Usage: rlc-lab [--no-open]");
  EXPECT_EQ(help.Wait(), 0);
}

TEST_F(RlcLab, SaysWhenItsFolderIsMissing) {
  fs::remove_all(served_);
  Lab lab(program_, {"--no-open"}, errors_);
  const int status = lab.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(Errors(),
            "Cannot open the lab's folder " + served_.string() + ": No such file or directory.\n");
}

}  // namespace
}  // namespace rlc
