#pragma once

#include <span>
#include <string>
#include <vector>

#include "plot/canvas.h"
#include "simulation/circuit_params.h"
#include "sweep/sweep_run.h"

namespace rlc {

inline constexpr int kChartWidth = 800;
inline constexpr int kChartHeight = 500;

inline constexpr Color kSimulatedColor = MakeColor(210, 30, 30);
inline constexpr Color kSteadyColor = MakeColor(120, 170, 235);

// The resonance curve of a sweep, drawn on a white canvas of kChartWidth x kChartHeight: the
// simulated peaks (with gaps where a run took no peak or faulted) and the steady-state amplitude
// against the frequency, on a log axis when logarithmic; axes with numbers and units, a legend,
// and the resonance frequency marked where it lies inside the sweep; a line of text in the plot
// area for each curve with nothing to draw (SweepChartNotes). points are in frequency order, at
// least two.
void DrawSweepChart(Canvas& canvas, std::span<const SweepPoint> points,
                    const CircuitParams& circuit, bool logarithmic);

// The labels of the frequency axis's labelled ticks, in order: six significant digits, or as few
// more (up to 17) as it takes for every two neighbours to differ.
std::vector<std::string> FrequencyTickLabels(std::span<const double> ticks);

// What the chart says where a curve has nothing to draw, one line each, the simulated curve's
// first: when every run faulted or took no peak, or the closed form is nowhere finite. A value
// beyond the axis's range (1e300) counts as none.
std::vector<std::string> SweepChartNotes(std::span<const SweepPoint> points);

}  // namespace rlc
