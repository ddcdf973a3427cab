#pragma once

// The lab's readouts: the circuit's figures from the closed forms, the steady state the generator
// drives, and what the run measured.

#include <array>
#include <optional>
#include <string_view>

#include "lab/lab_inputs.h"
#include "lab/lab_run.h"

namespace rlc {

enum class ReadoutId {
  kF0,
  kOmega0,
  kT,
  kAlpha,
  kTau,
  kZeta,
  kMode,
  kFd,
  kQ,
  kBandwidth,
  kF1,
  kF2,
  kXL,
  kXC,
  kX,
  kZ,
  kPhi,
  kI,
  kIrms,
  kUR,
  kUL,
  kUC,
  kP,
  kPowerFactor,
  kWL,
  kWC,
  kPeak,
  kStepError,
  kStepErrorRelative,
};
inline constexpr int kReadoutCount = 29;

enum class ReadoutNote {
  kNone = 0,
  kInfiniteInTheLimit = 1,
  kNotDefinedForMode = 2,
  kNoGenerator = 3,
  kRunTooShort = 4,
  kDiverged = 5,
  kCriticalWithinRounding = 6,
};

enum class DampingMode { kUnder = 0, kCritical = 1, kOver = 2 };

struct Readout {
  double Value = 0;
  ReadoutNote Note = ReadoutNote::kNone;
};

// The id of a readout's output element ("f0", "omega0", ..., "stepErrorRelative").
std::optional<ReadoutId> ReadoutNamed(std::string_view name);
// Its unit: "Hz", "s", "Ω", "°", ... or none.
std::string_view ReadoutUnit(ReadoutId id);

using Readouts = std::array<Readout, kReadoutCount>;

// Never NaN: each limit takes the value its formula tends to, or 0 with a note where the quantity
// does not exist.
Readouts ComputeReadouts(const LabValues& values, const LabRunResult& run);

}  // namespace rlc
