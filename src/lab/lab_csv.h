#pragma once

#include <string>

#include "lab/lab_run.h"

namespace rlc {

// The traces as CSV: a header, then t,i,U,Uc,UR,UL,iExact,error for each state, each number with 17
// significant digits and "." for the decimal point, lines ending in "\n".
std::string LabCsv(const LabTraces& traces);

}  // namespace rlc
