#pragma once

#include <string>
#include <vector>

namespace rlc {

// What the command line of rlc-lab asks for.
struct LabOptions {
  bool noOpen = false;  // serve only, without starting a browser
  bool help = false;
  bool version = false;
};

// Throws UsageError for a stray word, an unknown option or a flag given a value.
LabOptions ParseLabOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string LabUsage();

}  // namespace rlc
