#pragma once

#include <sys/stat.h>

#include <string>

namespace rlc {

// Where writing to a path lands, as the shell's '>' finds it: the path itself or, when that is a
// symbolic link, the end of its chain, each relative link read from the folder that holds it. A
// path that names one of the process's open descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N) lands in that descriptor's stream, with what the shell opened it as: a file
// appended to keeps what it held.
struct OutputTarget {
  std::string path;
  int error = 0;          // of looking path up: ENOENT when nothing is there yet
  struct stat status {};  // when error is 0; never a link
  int stream = -1;        // the open descriptor the path names, or -1
};

OutputTarget FindOutputTarget(const std::string& path);

// The open descriptor that path spells, or -1: the link in /proc would lead to the file the
// descriptor has open, not to its stream.
int NamedStream(const std::string& path);

// The part of path up to its last '/', that slash included: the folder a name in it is put in.
std::string FolderPrefix(const std::string& path);

}  // namespace rlc
