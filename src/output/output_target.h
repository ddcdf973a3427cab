#pragma once

#include <sys/stat.h>

#include <string>

namespace rlc {

// Where writing to a path lands, as the shell's '>' finds it: the path itself or, when that is a
// symbolic link, the end of its chain, each relative link read from the folder that holds it.
struct OutputTarget {
  std::string path;
  int error = 0;          // of looking path up: ENOENT when nothing is there yet
  struct stat status {};  // when error is 0; never a link
};

OutputTarget FindOutputTarget(const std::string& path);

// The part of path up to its last '/', that slash included: the folder a name in it is put in.
std::string FolderPrefix(const std::string& path);

}  // namespace rlc
