/*
 * Formats each state into a row on the stack and hands it over in one write, below a heading
 * written on construction.
 */
#include "headless/trace_csv.h"

#include <charconv>

namespace rlc {
namespace {

constexpr int kSignificantDigits = 17;

char* AppendNumber(char* at, char* end, double value) {
  return std::to_chars(at, end, value, std::chars_format::general, kSignificantDigits).ptr;
}

}  // namespace

TraceCsv::TraceCsv(OutputFile& out) : out_(out) {
  out_.Write("t,I,Uc,U\n");
}

void TraceCsv::OnState(const PlottedState& state) {
  // A number takes at most 24 characters, as -1.2345678901234567e-308 does, so a row needs at most
  // 100.
  char row[128];
  char* const end = row + sizeof row;
  char* at = AppendNumber(row, end, state.T);
  for (double value : {state.I, state.Uc, state.U}) {
    *at++ = ',';
    at = AppendNumber(at, end, value);
  }
  *at++ = '\n';
  out_.Write(std::string_view(row, static_cast<std::size_t>(at - row)));
}

}  // namespace rlc
