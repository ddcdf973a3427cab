#pragma once

#include <string>
#include <string_view>

namespace rlc::names {

// A test name for a case given by any text: letters and digits stay, a space becomes "_", common
// signs their word ("-1.5" gives "_minus_1_point_5") and any other byte its hex code. An empty
// text is "empty". GoogleTest refuses a name twice, so a clash cannot pass unnoticed.
inline std::string ReadableName(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      name += c;
      continue;
    }
    switch (c) {
      case ' ':
        name += "_";
        break;
      case '.':
        name += "_point_";
        break;
      case ',':
        name += "_comma_";
        break;
      case '-':
        name += "_minus_";
        break;
      case '+':
        name += "_plus_";
        break;
      case '%':
        name += "_percent_";
        break;
      case '\'':
        name += "_quote_";
        break;
      case '/':
        name += "_slash_";
        break;
      case '=':
        name += "_equals_";
        break;
      case '\t':
        name += "_tab_";
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        name += "_x";
        name += kHex[byte >> 4];
        name += kHex[byte & 0xF];
        name += '_';
      }
    }
  }
  return name;
}

// The decimal separator a case runs under, for its name.
inline std::string SeparatorName(char separator) {
  return separator == '.' ? "under_point" : separator == ',' ? "under_comma" : "under_other";
}

}  // namespace rlc::names
