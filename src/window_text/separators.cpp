#include "window_text/separators.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace rlc {

namespace {

char SingleByteOr(const char* symbol, char fallback) {
  if (symbol == nullptr || std::strlen(symbol) != 1) return fallback;
  return symbol[0];
}

}  // namespace

Separators ReadSeparators() {
  Separators separators;
  // A locale object of our own rather than setlocale: the process-wide locale is left alone.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return separators;
  separators.Decimal = SingleByteOr(nl_langinfo_l(RADIXCHAR, numeric), separators.Decimal);
  freelocale(numeric);
  return separators;
}

}  // namespace rlc
