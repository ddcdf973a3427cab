/*
 * Builds the progress text shown on stderr and finds how wide it may be. ProgressLine prepares
 * several wordings of decreasing length, adds a bar if the longest leaves room for one, and
 * otherwise takes the longest that fits. It prints nothing itself and keeps no state between
 * calls.
 */
#include "cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rlc {
namespace {

#ifdef __EMSCRIPTEN__
// emscripten's ioctl tells no size; node reads it from the terminal, through a stream of its own
// kept for the program's life.
EM_JS(int, NodeStderrColumns, (), {
  var tty = require('tty');
  if (!tty.isatty(2)) return 0;
  if (!Module.rlcStderrTerminal) Module.rlcStderrTerminal = new tty.WriteStream(2);
  return Module.rlcStderrTerminal.getWindowSize()[0] || 0;
});
#endif

constexpr int kDefaultColumns = 80;
constexpr std::size_t kWidestBar = 30;
// Narrower, a bar tells too little to be worth its room.
constexpr std::size_t kNarrowestBar = 10;

// Minutes are not split into hours: 75.4 seconds give "1:15" and 3700 give "61:40".
std::string Duration(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// The share must lie between 0 and 1, or cells - filled would wrap around. Cutting off the
// fraction keeps the bar from looking finished early: 0.99 of 30 cells fills 29.
std::string Bar(double share, std::size_t cells) {
  const auto filled = static_cast<std::size_t>(share * static_cast<double>(cells));
  std::string bar = "[";
  bar.append(filled, '#').append(cells - filled, '.');
  return bar + "] ";
}

}  // namespace

int TerminalColumns() {
#ifdef __EMSCRIPTEN__
  const int columns = NodeStderrColumns();
  return columns > 0 ? columns : kDefaultColumns;
#else
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kDefaultColumns;
  return size.ws_col;
#endif
}

std::string ProgressLine(std::size_t done, std::size_t total, double secondsSoFar, int columns) {
  // The last column stays free: a terminal that wraps there would leave the line behind.
  const std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
  const std::string count = std::to_string(done) + "/" + std::to_string(total);
  std::string full = count + " points";
  std::string shorter;
  std::string shortest;
  // Without a point done or time passed there is no rate to divide by. The shorter wordings then
  // stay empty and are passed over below.
  if (done > 0 && secondsSoFar > 0) {
    // With 50 of 200 points done in 10 seconds the rate is 5 and the 150 left take 30 seconds,
    // shown as "0:30 left". done must not exceed total, as the difference is unsigned.
    const double rate = static_cast<double>(done) / secondsSoFar;
    const std::string left = Duration(static_cast<double>(total - done) / rate) + " left";
    char rateText[48];
    std::snprintf(rateText, sizeof rateText, ", %.0f points/s, ", rate);
    shorter = full + ", " + left;
    shortest = count + ", " + left;
    full += rateText + left;
  }
  std::string shown;
  const std::size_t barOverhead = Bar(0, 0).size();
  // The example's full text has 36 characters and the bar's frame 3, so a bar needs a room of 49.
  // At 60 columns the room is 59, which leaves 20 cells, 5 of them filled.
  if (full.size() + barOverhead + kNarrowestBar <= room) {
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    shown = Bar(share, std::min(kWidestBar, room - full.size() - barOverhead)) + full;
  } else {
    for (const std::string& candidate : {full, shorter, shortest, count})
      if (!candidate.empty() && candidate.size() <= room) {
        shown = candidate;
        break;
      }
  }
  // If not even the count fits, shown is empty and this just clears the line.
  return "\r" + shown + "\x1b[K";
}

}  // namespace rlc
