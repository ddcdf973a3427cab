#pragma once

// The figures the window, the plot and rlc-plot share. The stored form repeats them, and a test
// holds it to these.

namespace rlc {

inline constexpr int kPlotWidth = 600;
inline constexpr int kPlotHeight = 500;

// The time span in whole seconds, as the scroll bar offers it.
inline constexpr int kMinTimeSpan = 1;
inline constexpr int kMaxTimeSpan = 201;

// The half-height of the value axis, as the up-down offers it.
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 100;

// What the window shows when it opens, and what rlc-plot takes when an option is left out.
struct StartValues {
  double U0 = 2;
  double R = 1;
  double L = 1;
  double C = 1;
  double Period = 5;
  int TimeSpan = 10;
  int Imax = 10;
};
inline constexpr StartValues kStartValues{};

}  // namespace rlc
