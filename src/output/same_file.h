#pragma once

#include <string>

namespace rlc {

// Whether two output paths would write the same file, by any spelling: "./x", "a/../x", a
// symbolic link to it, a hard link to it, or a file that does not exist yet. Something other than
// a regular file, such as /dev/null or a FIFO, takes each write as it comes and never clashes.
bool NameTheSameFile(const std::string& first, const std::string& second);

}  // namespace rlc
