#pragma once

#include <string>

namespace rlc {

// The system's text for an error number in the words of the GNU C library, on every processor:
// emscripten's C library words some of them otherwise ("Symbolic link loop."), and a message must
// read the same wherever the program runs. Numbers a file or a stream cannot meet keep the C
// library's own text.
std::string SystemErrorText(int error);

}  // namespace rlc
