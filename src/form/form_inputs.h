#pragma once

#include <string>

#include "common/program_figures.h"
#include "simulation/circuit_params.h"

namespace rlc {

// The seven inputs of a run command as the form holds them: the five field texts as typed and the
// positions of the scroll bar and the up-down.
struct FormInputs {
  std::string U0;
  std::string R;
  std::string L;
  std::string C;
  std::string Period;
  int TimeSpan = kStartValues.TimeSpan;
  int Imax = kStartValues.Imax;
};

// RUN reads R, L, C and the period as magnitudes; the position commands take them as typed.
enum class FieldSign { AsTyped, Magnitude };

// The fields in the order U, R, L, C, T, so the first bad one is the one reported (EConvertError,
// EOverflow); U is always taken as typed.
CircuitParams ReadCircuitParams(const FormInputs& inputs, FieldSign sign, char decimalSeparator);

}  // namespace rlc
