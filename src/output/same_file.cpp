#include "output/same_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "output/output_target.h"

namespace rlc {
namespace {

bool SameNode(const struct stat& first, const struct stat& second) {
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::filesystem::path Spelling(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : whole).lexically_normal();
}

// Where neither the files nor their folders can be looked at, the spellings are compared; writing
// either fails anyway.
bool SameSpelling(const std::string& first, const std::string& second) {
  return Spelling(first) == Spelling(second);
}

}  // namespace

bool NameTheSameFile(const std::string& first, const std::string& second) {
  const OutputTarget a = FindOutputTarget(first);
  const OutputTarget b = FindOutputTarget(second);
  if (a.error == 0 && b.error == 0)
    return S_ISREG(a.status.st_mode) && S_ISREG(b.status.st_mode) && SameNode(a.status, b.status);
  if (a.error == 0 || b.error == 0) return false;  // a file that is there and one that is not
  if (a.error != ENOENT || b.error != ENOENT) return SameSpelling(a.path, b.path);
  // Both new: the same name in the same folder.
  const std::string folderA = FolderPrefix(a.path);
  const std::string folderB = FolderPrefix(b.path);
  if (a.path.substr(folderA.size()) != b.path.substr(folderB.size())) return false;
  struct stat folderStatusA {};
  struct stat folderStatusB {};
  if (::stat(folderA.empty() ? "." : folderA.c_str(), &folderStatusA) != 0 ||
      ::stat(folderB.empty() ? "." : folderB.c_str(), &folderStatusB) != 0)
    return SameSpelling(a.path, b.path);
  return SameNode(folderStatusA, folderStatusB);
}

}  // namespace rlc
