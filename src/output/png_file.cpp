/*
 * Joins the encoder to the output file and turns either one's failure into a message.
 */
#include "output/png_file.h"

#include <stdexcept>

#include "output/png_encoding.h"

namespace rlc {

std::optional<std::string> WritePngFile(const Canvas& canvas, OutputFile& file,
                                        const std::string& path) {
  try {
    file.Write(EncodePng(canvas));
  } catch (const std::runtime_error&) {
    // Returns before Commit, so nothing is put in place.
    return "Cannot write '" + path + "': the PNG encoder failed";
  }
  if (file.Commit()) return std::nullopt;
  return file.ErrorMessage();
}

}  // namespace rlc
