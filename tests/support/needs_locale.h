#pragma once

#include <gtest/gtest.h>
#include <locale.h>

namespace rlc::testing {

inline bool HasLocale(const char* name) {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  freelocale(locale);
  return true;
}

}  // namespace rlc::testing

// Skips the test where the machine lacks the locale, said as every test says what it needs.
#define RLC_SKIP_WITHOUT_LOCALE(name)   \
  if (!::rlc::testing::HasLocale(name)) \
  GTEST_SKIP() << "needs the locale " << (name) << ": scripts/setup.sh generates it"
