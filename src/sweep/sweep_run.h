#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "simulation/circuit_params.h"

namespace rlc {

// One frequency of a sweep and what its run gave.
struct SweepPoint {
  enum class Outcome { Pending, Peak, NoPeak, Fault };
  double frequency = 0;
  double period = 0;  // 1/f in double, as rlc-plot --T takes it
  double steadyAmplitude = 0;
  Outcome outcome = Outcome::Pending;
  double peakCurrent = 0;  // with Outcome::Peak
  std::string fault;       // with Outcome::Fault: the message rlc-plot would print
};

// The points of a sweep in frequency order, their runs still to do.
std::vector<SweepPoint> SweepPoints(const CircuitParams& params, double from, double to, int count,
                                    bool logarithmic);

// Gives every point its run: circuit with the point's period, on a canvas of the plot's size as
// rlc-plot draws on, so each result is rlc-plot's bit for bit. Points are shared among threads
// workers (at least 1), each with its own canvas; a result lands in its own point, so nothing
// depends on the number of workers. progress, if given, hears the count of points done now and
// then and once at the end, always from the calling thread.
void RunSweep(const CircuitParams& circuit, std::span<SweepPoint> points, int threads,
              const std::function<void(std::size_t done)>& progress = {});

}  // namespace rlc
