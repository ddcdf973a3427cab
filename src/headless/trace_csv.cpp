#include "headless/trace_csv.h"

#include <charconv>

namespace rlc {
namespace {

constexpr int kSignificantDigits = 17;

char* AppendNumber(char* at, char* end, double value) {
  return std::to_chars(at, end, value, std::chars_format::general, kSignificantDigits).ptr;
}

}  // namespace

TraceCsv::TraceCsv(std::FILE* out) : out_(out) {
  std::fputs("t,I,Uc,U\n", out_);
}

void TraceCsv::OnState(const PlottedState& state) {
  char row[128];
  char* const end = row + sizeof row;
  char* at = AppendNumber(row, end, state.T);
  for (double value : {state.I, state.Uc, state.U}) {
    *at++ = ',';
    at = AppendNumber(at, end, value);
  }
  *at++ = '\n';
  std::fwrite(row, 1, static_cast<std::size_t>(at - row), out_);
}

}  // namespace rlc
