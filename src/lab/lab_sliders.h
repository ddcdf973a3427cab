#pragma once

// The lab's sliders: R, L, C and f step through the E24 series over several decades, U0 in tenths
// of a volt, so each position gives a round text that the field reads exactly.

#include <string>

#include "lab/lab_inputs.h"

namespace rlc {

// 0 for a key without a slider.
int SliderMax(LabKey key);
// The field's text of a position, with the decimal symbol and "µ": "4,7m", "1,6k", "10".
std::string SliderText(LabKey key, int position, char decimalSymbol);
// The position nearest the value (on the logarithmic scale for R, L, C and f), clamped to the ends.
int SliderPosition(LabKey key, double value);

}  // namespace rlc
