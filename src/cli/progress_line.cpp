#include "cli/progress_line.h"

#include <cmath>
#include <cstdio>

namespace rlc {
namespace {

constexpr int kBarWidth = 30;

std::string Duration(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string ProgressLine(std::size_t done, std::size_t total, double secondsSoFar) {
  const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
  const int filled = static_cast<int>(share * kBarWidth);
  std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
  char text[96];
  std::snprintf(text, sizeof text, "%zu/%zu points", done, total);
  line += text;
  if (done > 0 && secondsSoFar > 0) {
    const double rate = static_cast<double>(done) / secondsSoFar;
    std::snprintf(text, sizeof text, ", %.0f points/s, ", rate);
    line += text;
    line += Duration(static_cast<double>(total - done) / rate) + " left";
  }
  return line + "\x1b[K";
}

}  // namespace rlc
