#pragma once

// One side of a comparison between the two extended arithmetics in one program: the Qt-free core is
// compiled a second time with the software type, its namespace renamed from rlc to rlc_software
// (cmake/SoftwareCore.cmake), and each copy hands out a Runner. The types here belong to neither.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arithmetic_side {

struct Circuit {
  double U0 = 0;
  double R = 0;
  double L = 0;
  double C = 0;
  double Period = 0;
  int TimeSpan = 0;
  int Imax = 0;
};

// A whole run: each plotted state's time, current and voltages, the peak, the fault that ended it
// (empty when none) and the plot's pixels.
struct Run {
  std::vector<double> States;
  double Peak = 0;
  std::string Fault;
  std::vector<std::uint32_t> Pixels;
};

// A field's text read and stored: the extended value's x87 bits, or the message that refused it.
struct Field {
  std::uint64_t Significand = 0;
  std::uint16_t SignExponent = 0;
  double Stored = 0;
  std::string Error;
};

class Runner {
 public:
  virtual ~Runner() = default;
  // The whole run, plotted onto the runner's canvas and recorded.
  virtual Run Record(const Circuit& circuit) = 0;
  // The whole run onto the runner's canvas, as the window's command takes it; the peak.
  virtual double Plot(const Circuit& circuit) = 0;
  virtual Field Read(std::string_view text) = 0;
};

}  // namespace arithmetic_side

namespace rlc {
std::unique_ptr<arithmetic_side::Runner> NewArithmeticRunner();
}  // namespace rlc

namespace rlc_software {
std::unique_ptr<arithmetic_side::Runner> NewArithmeticRunner();
}  // namespace rlc_software
