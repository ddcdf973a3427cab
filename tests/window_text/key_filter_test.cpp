/*
 * Checks that FilterKey swaps a typed point for the separator in force and hands back the other
 * keys tried, control and non-ASCII ones included, as they came.
 */
#include "window_text/key_filter.h"

#include <gtest/gtest.h>

namespace rlc {
namespace {

TEST(FilterKey, TypedPointBecomesCurrentSeparator) {
  EXPECT_EQ(FilterKey('.', ','), ',');
  EXPECT_EQ(FilterKey('.', '.'), '.');
}

TEST(FilterKey, OtherKeysPassUnchanged) {
  for (const char separator : {'.', ','})
    for (const char key : {',', '0', '9', 'e', 'E', '+', '-', ' ', '\t', 'a', '\b', '\x80'})
      EXPECT_EQ(FilterKey(key, separator), key) << static_cast<int>(key) << " under " << separator;
}

}  // namespace
}  // namespace rlc
