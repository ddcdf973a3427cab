#include "output/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace rlc {
namespace {

// Where the C library is glibc, its own words are the reference for every number.
#ifdef __GLIBC__
TEST(SystemErrorText, IsGlibcsOwnForEveryNumber) {
  for (int error = 1; error < 134; ++error) {
    // Copied at once: for a number it has no words for, glibc frees the text at its next call,
    // which SystemErrorText may make.
    const std::string expected = std::strerror(error);
    EXPECT_EQ(SystemErrorText(error), expected) << "errno " << error;
  }
}
#endif

// The numbers emscripten's C library words otherwise, on every build.
TEST(SystemErrorText, UsesGlibcsWordsWhereOtherLibrariesDiffer) {
  for (const auto& [error, text] : {std::pair{ELOOP, "Too many levels of symbolic links"},
                                    {ENAMETOOLONG, "File name too long"},
                                    {ESPIPE, "Illegal seek"},
                                    {EIO, "Input/output error"},
                                    {EMFILE, "Too many open files"},
                                    {EBUSY, "Device or resource busy"},
                                    {EDQUOT, "Disk quota exceeded"},
                                    {EBADF, "Bad file descriptor"},
                                    {EPIPE, "Broken pipe"}})
    EXPECT_EQ(SystemErrorText(error), text) << "errno " << error;
}

}  // namespace
}  // namespace rlc
