/*
 * Builds the table by walking the traces side by side, with one buffer reused for each number.
 */
#include "lab/lab_csv.h"

#include <array>

#include "output/seventeen_digits.h"

namespace rlc {

std::string LabCsv(const LabTraces& traces) {
  std::string csv = "t,i,U,Uc,UR,UL,iExact,error\n";
  // In the order of the header's names. The rows are counted by T alone, so each column must be at
  // least as long.
  const std::array<const std::vector<double>*, 8> columns = {
      &traces.T,  &traces.I,  &traces.U,      &traces.Uc,
      &traces.UR, &traces.UL, &traces.IExact, &traces.Error};
  csv.reserve(csv.size() + traces.T.size() * columns.size() * kSeventeenDigitsMaxLength);
  std::array<char, kSeventeenDigitsMaxLength> buffer{};
  for (std::size_t k = 0; k < traces.T.size(); ++k) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) csv += ',';
      char* end = WriteSeventeenDigits(buffer.data(), (*columns[c])[k]);
      csv.append(buffer.data(), end);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace rlc
