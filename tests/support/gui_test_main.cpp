#include <gtest/gtest.h>

#include <QGuiApplication>

// Fonts need a QGuiApplication; the offscreen platform lets the tests run without a display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
