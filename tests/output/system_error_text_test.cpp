#include "output/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace rlc {
namespace {

// Where the C library is glibc, its own words are the reference for every number.
#ifdef __GLIBC__
TEST(SystemErrorText, IsGlibcsOwnForEveryNumber) {
  for (int error = 1; error < 134; ++error)
    EXPECT_STREQ(SystemErrorText(error).c_str(), std::strerror(error)) << "errno " << error;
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
