/*
 * Builds the name left to right in one string: the five real values go through ShortestText, the
 * two integers through std::to_string.
 */
#include "window_text/plot_file_name.h"

#include "numbers/decimal_text.h"

namespace rlc {
namespace {

void AppendValue(std::string& name, std::string_view label, double value) {
  name.append(label).append(ShortestText(value));
}

}  // namespace

std::string PlotFileName(const CircuitParams& params, std::string_view extension) {
  std::string name = "rlc";
  AppendValue(name, "-U", params.U0);
  AppendValue(name, "-R", params.R);
  AppendValue(name, "-L", params.L);
  AppendValue(name, "-C", params.C);
  AppendValue(name, "-T", params.Period);
  name.append("-span").append(std::to_string(params.TimeSpan));
  // The extension comes without its dot, as in "png", because the dot is added here.
  name.append("-scale").append(std::to_string(params.Imax)).append(".").append(extension);
  return name;
}

}  // namespace rlc
