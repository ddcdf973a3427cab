/*
 * Checks how ReadSeparators picks the decimal sign from the locale environment variables, and how
 * StrToFloat and FormatFloat00 obey the sign they are handed. The fixture unsets LC_ALL,
 * LC_NUMERIC and LANG before each test, so a test sees just what it sets itself.
 */
#include "window_text/separators.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "common/errors.h"
#include "numbers/field_conversion.h"
#include "numbers/number_format.h"
#include "support/needs_locale.h"

namespace rlc {
namespace {

// Each test sets the locale variables it needs; the process environment is put back afterwards.
class SeparatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& [name, value] : saved_) {
      // Copied into a string before unsetenv, because the pointer from getenv may not survive a
      // change to the environment.
      if (const char* current = std::getenv(name)) value = current;
      unsetenv(name);
    }
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      // A variable that was absent is removed again; setting it to an empty string would be a
      // different state.
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::pair<const char*, std::optional<std::string>> saved_[3] = {
      {"LC_ALL", std::nullopt}, {"LC_NUMERIC", std::nullopt}, {"LANG", std::nullopt}};
};

TEST_F(SeparatorsTest, FollowsEnvironmentChangeForNextConversionAndFormat) {
  RLC_SKIP_WITHOUT_LOCALE("de_DE.UTF-8");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const Separators german = ReadSeparators();
  EXPECT_EQ(german.Decimal, ',');
  EXPECT_EQ(StrToFloat("1,5", german.Decimal), 1.5);
  // The other sign is rejected, not skipped or taken as a thousands mark.
  EXPECT_THROW(StrToFloat("1.5", german.Decimal), EConvertError);
  EXPECT_EQ(FormatFloat00(0.7071, german.Decimal), "0,71");

  setenv("LC_ALL", "C.UTF-8", 1);
  const Separators plain = ReadSeparators();
  EXPECT_EQ(plain.Decimal, '.');
  EXPECT_EQ(StrToFloat("1.5", plain.Decimal), 1.5);
  EXPECT_THROW(StrToFloat("1,5", plain.Decimal), EConvertError);
  EXPECT_EQ(FormatFloat00(0.7071, plain.Decimal), "0.71");
}

// Variables are added from weakest to strongest without clearing the earlier ones, so each change
// of sign shows the new one winning: comma, point, comma.
TEST_F(SeparatorsTest, LcAllOutranksLcNumericWhichOutranksLang) {
  RLC_SKIP_WITHOUT_LOCALE("de_DE.UTF-8");
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(ReadSeparators().Decimal, ',');
  setenv("LC_NUMERIC", "C.UTF-8", 1);
  EXPECT_EQ(ReadSeparators().Decimal, '.');
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(ReadSeparators().Decimal, ',');
}

TEST_F(SeparatorsTest, MultiByteDecimalSymbolGivesFallback) {
  // Pashto writes its decimal symbol as a two-byte Arabic mark in UTF-8.
  RLC_SKIP_WITHOUT_LOCALE("ps_AF.UTF-8");
  setenv("LC_ALL", "ps_AF.UTF-8", 1);
  const Separators separators = ReadSeparators();
  EXPECT_EQ(separators.Decimal, '.');
}

// Qt sets the process locale from the environment; only the separator passed in may count.
TEST_F(SeparatorsTest, ConversionAndFormatIgnoreProcessLocale) {
  RLC_SKIP_WITHOUT_LOCALE("de_DE.UTF-8");
  // Kept as a copy, since a later setlocale call may overwrite the returned text.
  const std::string previous = setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  EXPECT_EQ(StrToFloat("1.5e1", '.'), 15.0);
  // 10^-31 rounded to extended.
  EXPECT_EQ(StrToFloat("0.0000000000000000000000000000001", '.'),
            Extended::FromBits({0x81CEB32C4B43FCF5, 0x3F98}));
  EXPECT_EQ(FormatFloat00(1234.5678, '.'), "1234.57");
  EXPECT_EQ(FormatFloat00(1.5e20, '.'), "1.5E20");
  // The fixture restores environment variables only, so the process locale has to be put back
  // here.
  setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(SeparatorsTest, UnknownLocaleGivesFallback) {
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  const Separators separators = ReadSeparators();
  EXPECT_EQ(separators.Decimal, '.');
}

}  // namespace
}  // namespace rlc
