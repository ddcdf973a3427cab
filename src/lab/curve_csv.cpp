/*
 * Builds the table in one string, reserved up front so that appending rows need not reallocate it.
 */
#include "lab/curve_csv.h"

#include "numbers/seventeen_digits.h"

namespace rlc {
namespace {

void AppendNumber(std::string& out, double value) {
  char text[kSeventeenDigitsMaxLength];
  // The writer returns the end of what it wrote, so no terminator is needed.
  out.append(text, WriteSeventeenDigits(text, value));
}

}  // namespace

std::string CurveCsv(std::span<const CurvePoint> points) {
  std::string out = "f,T,peak_current,steady_amplitude,span,steps\n";
  // Six fields, each with its comma or newline.
  constexpr std::size_t kRowLength = 6 * (kSeventeenDigitsMaxLength + 1);
  out.reserve(out.size() + points.size() * kRowLength);
  for (const CurvePoint& point : points) {
    AppendNumber(out, point.F);
    out += ',';
    AppendNumber(out, point.T);
    out += ',';
    // The comma still follows an empty field, keeping later columns in place.
    if (point.Outcome == CurveOutcome::kPeak) AppendNumber(out, point.Peak);
    out += ',';
    AppendNumber(out, point.Steady);
    out += ',';
    AppendNumber(out, point.Span);
    out += ',';
    out += std::to_string(point.Steps);
    out += '\n';
  }
  return out;
}

}  // namespace rlc
