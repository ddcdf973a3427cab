#pragma once

namespace rlc {

// Applied to every character typed into a number field: a typed point becomes the current decimal
// separator, so the key pad's point always enters a separator that reads back; everything else
// passes unchanged.
char FilterKey(char key, char decimalSeparator);

}  // namespace rlc
