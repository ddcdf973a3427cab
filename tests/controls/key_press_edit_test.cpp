/*
 * Types into a KeyPressEdit and checks that its keyPress signal lets a handler keep, replace or
 * drop a character before the field takes it, while editing keys do not raise the signal.
 */
#include "controls/key_press_edit.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

namespace rlc {
namespace {

struct KeyCase {
  const char* name;
  // Gets the typed character by reference and may change it; setting it to 0 drops the key.
  std::function<void(char&)> handler;
  const char* typed;
  QString shown;
};

class KeyPressEditTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPressEditTest, FieldTakesWhatTheHandlerLeaves) {
  KeyPressEdit field;
  QObject::connect(&field, &KeyPressEdit::keyPress, GetParam().handler);
  QTest::keyClicks(&field, GetParam().typed);
  EXPECT_EQ(field.text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, KeyPressEditTest,
    testing::Values(KeyCase{"Unchanged", [](char&) {}, "1.5e3", "1.5e3"},
                    KeyCase{"Replaced", [](char& key) { key = key == '.' ? ',' : key; }, "1.5",
                            "1,5"},
                    KeyCase{"Dropped", [](char& key) { key = key == 'x' ? 0 : key; }, "1x2", "12"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(KeyPressEdit, EditingKeysBypassTheHandler) {
  KeyPressEdit field;
  int seen = 0;
  QObject::connect(&field, &KeyPressEdit::keyPress, [&seen](char&) { ++seen; });
  field.setText("12");
  // Moves the cursor to the end without selecting, so that Backspace removes just the 2.
  field.end(false);
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClick(&field, Qt::Key_Left);
  EXPECT_EQ(field.text(), "1");
  EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace rlc
