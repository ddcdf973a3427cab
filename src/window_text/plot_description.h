#pragma once

#include <string>

namespace rlc {

// The result label's text for a peak current: "I = 1.82 A", with the given decimal separator.
std::string PeakCurrentCaption(double peakCurrent, char decimalSeparator);

// What the plot shows, told to assistive technology in place of the picture.
// A finished run: "Time span 30 s, scale 10, I = 1.82 A", the peak as the label shows it.
std::string PlotDescription(int timeSpan, int scale, const std::string& peakCaption);
// A run that a fault stopped: its axes and the points before the fault.
std::string StoppedPlotDescription(int timeSpan, int scale);

}  // namespace rlc
