#pragma once

// A small folder to serve, with what must never be served beside and inside it.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "output/scratch_folder.h"

namespace rlc::served {

namespace fs = std::filesystem;

inline const std::string kLab = "<!DOCTYPE html><title>Lab</title>\n";
inline const std::string kIndex = "<!DOCTYPE html><title>Window</title>\n";
inline const std::string kModule = std::string("\0asm\1\0\0\0", 8);
inline const std::string kScript = "export const x = 1;\n";
inline const std::string kSecret = "not for the browser\n";

// top/secret, outside; the served folder top/web holds index.html, lab.html, rlc-page.wasm,
// sub/a.js and .hidden, and the links in (to lab.html), out (to ../secret) and up (to ..), and the
// FIFO fifo. Returns the served folder.
inline fs::path MakeServedFolder(const fs::path& top) {
  const fs::path web = top / "web";
  fs::create_directories(web / "sub");
  scratch::WriteFile(top / "secret", kSecret);
  scratch::WriteFile(web / "index.html", kIndex);
  scratch::WriteFile(web / "lab.html", kLab);
  scratch::WriteFile(web / "rlc-page.wasm", kModule);
  scratch::WriteFile(web / "sub" / "a.js", kScript);
  scratch::WriteFile(web / ".hidden", kSecret);
  fs::create_symlink("lab.html", web / "in");
  fs::create_symlink("../secret", web / "out");
  fs::create_symlink("..", web / "up");
  ::mkfifo((web / "fifo").c_str(), 0600);
  return web;
}

}  // namespace rlc::served
