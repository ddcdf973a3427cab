/*
 * Formats states as CSV rows in a stack buffer, for a file as each state arrives or for one
 * string. Both ways share the header and Row, which keeps their bytes equal.
 */
#include "output/trace_csv.h"

#include <cstddef>
#include <string_view>

#include "numbers/seventeen_digits.h"

namespace rlc {
namespace {

constexpr std::string_view kHeader = "t,I,Uc,U\n";
// The extra byte per number holds its comma or, after the last, the newline.
constexpr std::size_t kRowRoom = 4 * (kSeventeenDigitsMaxLength + 1);

// Writes the row into room, which holds kRowRoom bytes, and returns it.
std::string_view Row(char* room, const PlottedState& state) {
  char* at = WriteSeventeenDigits(room, state.T);
  for (double value : {state.I, state.Uc, state.U}) {
    *at++ = ',';
    at = WriteSeventeenDigits(at, value);
  }
  *at++ = '\n';
  // The view points into room, so use it before the next row overwrites it.
  return {room, static_cast<std::size_t>(at - room)};
}

}  // namespace

TraceCsv::TraceCsv(OutputFile& out) : out_(out) {
  out_.Write(kHeader);
}

void TraceCsv::OnState(const PlottedState& state) {
  char room[kRowRoom];
  out_.Write(Row(room, state));
}

std::string TraceCsvText(std::span<const PlottedState> states) {
  std::string text(kHeader);
  char room[kRowRoom];
  for (const PlottedState& state : states) text += Row(room, state);
  return text;
}

}  // namespace rlc
