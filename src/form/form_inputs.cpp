/*
 * Turns the form's field texts into circuit parameters, parsing each in extended precision before
 * it becomes a double, and copies the two control positions unchanged.
 */
#include "form/form_inputs.h"

#include "numbers/field_conversion.h"

namespace rlc {
namespace {

double ReadField(const std::string& text, FieldSign sign, char decimalSeparator) {
  const Extended value = StrToFloat(text, decimalSeparator);
  // The sign is dropped while the value is still extended, so under Magnitude a field value of -5
  // is stored as 5.
  return StoreFieldValue(sign == FieldSign::Magnitude ? Abs(value) : value);
}

}  // namespace

CircuitParams ReadCircuitParams(const FormInputs& inputs, FieldSign sign, char decimalSeparator) {
  CircuitParams params;
  // Each read is its own statement: a throw from one leaves the later texts unparsed, and the
  // caller gets no partly filled params.
  params.U0 = ReadField(inputs.U0, FieldSign::AsTyped, decimalSeparator);
  params.R = ReadField(inputs.R, sign, decimalSeparator);
  params.L = ReadField(inputs.L, sign, decimalSeparator);
  params.C = ReadField(inputs.C, sign, decimalSeparator);
  params.Period = ReadField(inputs.Period, sign, decimalSeparator);
  params.TimeSpan = inputs.TimeSpan;
  params.Imax = inputs.Imax;
  return params;
}

}  // namespace rlc
