#pragma once

// The steady state as phasors: the amplitude of each of U, U_R, U_L, U_C and I and its angle
// against the generator's voltage U, which stands at 0 degrees. Turned to a moment t with the
// generator's phase omega t + pi, a phasor's projection on the vertical axis is the steady state's
// value at t. Beside them the impedance triangle: R, X, |Z| and phi.

#include <array>
#include <optional>
#include <string_view>

#include "extended/extended.h"
#include "lab/lab_inputs.h"
#include "lab/lab_readouts.h"

namespace rlc {

enum class PhasorId { kU, kUR, kUL, kUC, kI };
inline constexpr int kPhasorCount = 5;

// "U", "UR", "UL", "UC", "I".
std::optional<PhasorId> PhasorNamed(std::string_view name);

enum class PhasorState {
  kDrawn = 0,
  // f = 0 or U = 0: the steady state is zero; f = 0 leaves no triangle either (X_C is infinite).
  kNoGenerator = 1,
  // R = 0 at resonance: the current's amplitude grows without bound, and |Z| = 0.
  kUnbounded = 2,
  // A value beyond the range of doubles.
  kBeyondRange = 3,
};

struct Phasor {
  double Amplitude = 0;
  double Degrees = 0;
  // Amplitude times the cosine and the sine of the angle: the phasor with U along the real axis.
  Extended Real;
  Extended Imaginary;
};

struct PhasorDiagram {
  PhasorState State = PhasorState::kNoGenerator;
  std::array<Phasor, kPhasorCount> Phasors{};
  // The round values that the diagram's circle stands for, one for the voltages, one for the
  // current: at or above the farthest arrow tip, a whole number of the ticks' 1-2-5 step.
  double VoltageScale = 0;
  double CurrentScale = 0;

  PhasorState TriangleState = PhasorState::kNoGenerator;
  double R = 0;
  double X = 0;
  double Z = 0;
  double Phi = 0;  // degrees, positive when the current lags
  double PhiRadians = 0;
};

// From the readouts of the same values, so that each amplitude and phi is the readout's number.
PhasorDiagram ComputePhasors(const LabValues& values, double omega, const Readouts& readouts);

// One arrow as drawn: from its tail to its head, U_L from the tip of U_R and U_C from the tip of
// U_R + U_L, so that the three close on U; the others from the origin. Value is the arrow's own
// projection, the steady state's value at the moment; Angle its direction in radians.
struct PhasorArrow {
  double Value = 0;
  double TailX = 0;
  double TailY = 0;
  double HeadX = 0;
  double HeadY = 0;
  double Angle = 0;
};

struct PhasorPicture {
  std::array<PhasorArrow, kPhasorCount> Arrows{};
  // The direction halfway from U to I, in radians, where phi's arc is marked.
  double PhiMiddle = 0;
};

// At rest (no moment), U points along the positive real axis; at a moment t every arrow is turned
// by the generator's phase omega t + pi.
PhasorPicture PhasorArrows(const PhasorDiagram& diagram, double omega,
                           std::optional<double> moment);

// A moment played on by `seconds` of a clock on which one generator period takes
// kSecondsPerPeriod, back by whole periods when it passes the span (by the span when that is
// shorter than a period). A pause in the clock longer than kLongestPlayStep counts as that.
double PlayedMoment(double moment, double seconds, double frequency, double span);

inline constexpr double kSecondsPerPeriod = 4;
inline constexpr double kLongestPlayStep = 0.25;

}  // namespace rlc
