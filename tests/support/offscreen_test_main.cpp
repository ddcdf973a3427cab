#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // The widgets are tested without a display; the real screen is checked by window_on_x.sh.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
