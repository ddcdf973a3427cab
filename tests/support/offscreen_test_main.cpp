#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// A home and configuration folder of the test program's own, removed at its end, so no test reads
// or writes the user's: Qt's file dialog keeps its history in ~/.config/QtProject.conf, and test
// programs running side by side would read each other's.
class OwnHome {
 public:
  OwnHome() {
    std::string folder = (std::filesystem::temp_directory_path() / "rlc-qt-test-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(EXIT_FAILURE);
    }
    folder_ = folder;
    qputenv("HOME", QByteArray::fromStdString(folder));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder_ / ".config").string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((folder_ / ".cache").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder_ / ".local/share").string()));
  }
  ~OwnHome() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  const OwnHome home;
  // The widgets are tested without a display; the real screen is checked by window_on_x.sh.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
