#pragma once

#include <optional>
#include <string>

#include "output/output_file.h"
#include "plot/canvas.h"

namespace rlc {

// Encodes the canvas as a PNG into file and puts the file in place. Encoded in memory first, so
// every write to the file is checked. Returns the message of a failure, naming path.
std::optional<std::string> WritePngFile(const Canvas& canvas, OutputFile& file,
                                        const std::string& path);

}  // namespace rlc
