#include "output/trace_csv.h"

#include "output/seventeen_digits.h"

namespace rlc {

TraceCsv::TraceCsv(OutputFile& out) : out_(out) {
  out_.Write("t,I,Uc,U\n");
}

void TraceCsv::OnState(const PlottedState& state) {
  char row[4 * (kSeventeenDigitsMaxLength + 1)];
  char* at = WriteSeventeenDigits(row, state.T);
  for (double value : {state.I, state.Uc, state.U}) {
    *at++ = ',';
    at = WriteSeventeenDigits(at, value);
  }
  *at++ = '\n';
  out_.Write(std::string_view(row, static_cast<std::size_t>(at - row)));
}

}  // namespace rlc
