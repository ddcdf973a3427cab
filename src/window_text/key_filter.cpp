/*
 * Maps one character at a time and keeps no state between calls.
 */
#include "window_text/key_filter.h"

namespace rlc {

char FilterKey(char key, char decimalSeparator) {
  return key == '.' ? decimalSeparator : key;
}

}  // namespace rlc
