/*
 * Builds the whole sweep table as one string in memory, scanning the points once to settle the
 * columns and once more to append a row for each.
 */
#include "sweep/sweep_csv.h"

#include <algorithm>

#include "numbers/seventeen_digits.h"

namespace rlc {
namespace {

void AppendNumber(std::string& out, double value) {
  char text[kSeventeenDigitsMaxLength];
  // The call's result marks where the digits end, so the buffer needs no terminator.
  out.append(text, WriteSeventeenDigits(text, value));
}

// A field with a separator, a quote or a line break is quoted, its quotes doubled.
void AppendField(std::string& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    // For example, a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string SweepCsv(std::span<const SweepPoint> points) {
  // Settled before the header is written, so that header and rows agree on the number of columns.
  const bool anyFault = std::any_of(points.begin(), points.end(), [](const SweepPoint& point) {
    return point.outcome == SweepPoint::Outcome::Fault;
  });
  std::string out = anyFault ? "f,T,peak_current,steady_amplitude,fault\n"
                             : "f,T,peak_current,steady_amplitude\n";
  // Four numbers, each followed by a comma or the line break; fault text is not counted, so the
  // string may still grow.
  constexpr std::size_t kRowLength = 4 * (kSeventeenDigitsMaxLength + 1);
  out.reserve(out.size() + points.size() * kRowLength);
  for (const SweepPoint& point : points) {
    AppendNumber(out, point.frequency);
    out += ',';
    AppendNumber(out, point.period);
    out += ',';
    if (point.outcome == SweepPoint::Outcome::Peak) AppendNumber(out, point.peakCurrent);
    // Outside the condition above, so a missing peak leaves an empty field and the amplitude stays
    // in the fourth column.
    out += ',';
    AppendNumber(out, point.steadyAmplitude);
    if (anyFault) {
      out += ',';
      AppendField(out, point.fault);
    }
    out += '\n';
  }
  return out;
}

}  // namespace rlc
