/*
 * Builds the plot's texts from one shared axes phrase, so a finished and a stopped run describe
 * their axes alike.
 */
#include "window_text/plot_description.h"

#include "numbers/number_format.h"

namespace rlc {

namespace {

std::string Axes(int timeSpan, int scale) {
  return "Time span " + std::to_string(timeSpan) + " s, scale " + std::to_string(scale);
}

}  // namespace

std::string PeakCurrentCaption(double peakCurrent, char decimalSeparator) {
  return "I = " + FormatFloat00(peakCurrent, decimalSeparator) + " A";
}

// The caption comes ready-made, so its decimal separator is settled before this call.
std::string PlotDescription(int timeSpan, int scale, const std::string& peakCaption) {
  return Axes(timeSpan, scale) + ", " + peakCaption;
}

std::string StoppedPlotDescription(int timeSpan, int scale) {
  return Axes(timeSpan, scale) + ", stopped by an error";
}

}  // namespace rlc
