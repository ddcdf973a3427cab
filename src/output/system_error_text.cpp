/*
 * Looks an error number up in a fixed table and copies the matching text into a string; a number
 * without an entry goes to the C library. The table is keyed by the errno macros, so it follows
 * the platform's own numbering.
 */
#include "output/system_error_text.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace rlc {
namespace {

// What opening, writing, syncing, renaming or removing a file may meet, as glibc says it.
constexpr std::pair<int, const char*> kGlibcTexts[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {EBADF, "Bad file descriptor"},
    {EAGAIN, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {ETXTBSY, "Text file busy"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {ESPIPE, "Illegal seek"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {EPIPE, "Broken pipe"},
    {ENAMETOOLONG, "File name too long"},
    {ENOTEMPTY, "Directory not empty"},
    {ELOOP, "Too many levels of symbolic links"},
    {EOVERFLOW, "Value too large for defined data type"},
    {EOPNOTSUPP, "Operation not supported"},
    {EDQUOT, "Disk quota exceeded"},
    {ESTALE, "Stale file handle"},
};

}  // namespace

std::string SystemErrorText(int error) {
  // The scan stops at the first match, so of two entries whose macros share a value only the
  // earlier could be returned.
  for (const auto& [number, text] : kGlibcTexts)
    if (number == error) return text;
  // Zero ends up here too, as errno macros are positive. The returned string is a copy, so a later
  // strerror call cannot change it.
  return std::strerror(error);
}

}  // namespace rlc
