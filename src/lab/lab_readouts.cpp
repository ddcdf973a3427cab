/*
 * Fills one array of values with notes, indexed by ReadoutId, computing in Extended and rounding
 * to double as each value is stored. First come the quantities of R, L and C alone, then those
 * that depend on the generator, and last those measured in the run, which a diverged run does not
 * have. A quantity without a finite value is stored as its limit with a note that says so. The
 * name table serves both the lookup by name and the units.
 */
#include "lab/lab_readouts.h"

#include "elementary/trigonometric.h"
#include "simulation/constants.h"

namespace rlc {
namespace {

using X = Extended;

struct ReadoutName {
  std::string_view Name;
  std::string_view Unit;
};

// Indexed by ReadoutId, so the rows must stand in that enum's order. The escaped units are UTF-8.
constexpr std::array<ReadoutName, kReadoutCount> kNames = {{
    {"f0", "Hz"},
    {"omega0", "rad/s"},
    {"T", "s"},
    {"alpha", "s\xE2\x81\xBB\xC2\xB9"},  // s⁻¹
    {"tau", "s"},
    {"zeta", ""},
    {"mode", ""},
    {"fd", "Hz"},
    {"Q", ""},
    {"bandwidth", "Hz"},
    {"f1", "Hz"},
    {"f2", "Hz"},
    {"XL", "\xCE\xA9"},
    {"XC", "\xCE\xA9"},
    {"X", "\xCE\xA9"},
    {"Z", "\xCE\xA9"},
    {"phi", "\xC2\xB0"},
    {"I", "A"},
    {"Irms", "A"},
    {"UR", "V"},
    {"UL", "V"},
    {"UC", "V"},
    {"P", "W"},
    {"powerFactor", ""},
    {"WL", "J"},
    {"WC", "J"},
    {"peak", "A"},
    {"stepError", "A"},
    {"stepErrorRelative", ""},
}};

constexpr double kCriticalTolerance = 1e-12;

double Infinity() {
  // Relies on Extended giving infinity for a division by zero.
  return (X{1} / X{}).ToDouble();
}

}  // namespace

std::optional<ReadoutId> ReadoutNamed(std::string_view name) {
  for (int k = 0; k < kReadoutCount; ++k)
    if (kNames[static_cast<std::size_t>(k)].Name == name) return static_cast<ReadoutId>(k);
  return std::nullopt;
}

std::string_view ReadoutUnit(ReadoutId id) {
  return kNames[static_cast<std::size_t>(id)].Unit;
}

Readouts ComputeReadouts(const LabValues& v, const LabRunResult& run) {
  Readouts r{};
  const auto set = [&r](ReadoutId id, X value, ReadoutNote note = ReadoutNote::kNone) {
    r[static_cast<std::size_t>(id)] = {value.ToDouble(), note};
  };
  const auto setInfinite = [&](ReadoutId id) {
    r[static_cast<std::size_t>(id)] = {Infinity(), ReadoutNote::kInfiniteInTheLimit};
  };
  // Converted before any arithmetic, so products such as L * C are not rounded to double first.
  const X R{v.R};
  const X L{v.L};
  const X C{v.C};
  const X twoPi = X{2} * kPi;
  const X omega0 = X{1} / Sqrt(L * C);
  const X omega0Squared = X{1} / (L * C);
  const X alpha = R / (X{2} * L);
  set(ReadoutId::kF0, omega0 / twoPi);
  set(ReadoutId::kOmega0, omega0);
  set(ReadoutId::kAlpha, alpha);
  // Both divide by R, so without R their limit is set instead.
  if (v.R == 0) {
    setInfinite(ReadoutId::kTau);
    setInfinite(ReadoutId::kQ);
  } else {
    set(ReadoutId::kTau, X{2} * L / R);
    set(ReadoutId::kQ, Sqrt(L / C) / R);
  }
  // With L = C = 1, R = 1 gives 0.5, under; R = 2 gives 1, critical; R = 3 gives 1.5, over.
  const X zeta = R / X{2} * Sqrt(C / L);
  set(ReadoutId::kZeta, zeta);
  // A band instead of equality, as rounding in the inputs may keep zeta from being exactly 1.
  const bool critical = Abs(zeta - X{1}) <= X{kCriticalTolerance};
  const DampingMode mode =
      critical ? DampingMode::kCritical : (zeta < X{1} ? DampingMode::kUnder : DampingMode::kOver);
  set(ReadoutId::kMode, X{static_cast<int>(mode)},
      critical ? ReadoutNote::kCriticalWithinRounding : ReadoutNote::kNone);
  // For R = L = C = 1, delta is (4 - 1) / 4 = 0.75 and fd about 0.138 Hz, below f0 at about 0.159
  // Hz.
  if (mode == DampingMode::kUnder) {
    // omega0^2 - alpha^2 as (4L - R^2 C) / (4 L^2 C), which keeps its digits near critical.
    const X delta = (X{4} * L - R * R * C) / (X{4} * L * L * C);
    set(ReadoutId::kFd, Sqrt(delta) / twoPi);
  } else {
    set(ReadoutId::kFd, X{}, ReadoutNote::kNotDefinedForMode);
  }
  set(ReadoutId::kBandwidth, R / (twoPi * L));
  // The half-power angular frequencies sqrt(omega0^2 + alpha^2) -+ alpha, the lower one as
  // omega0^2 over the sum, which does not cancel.
  const X root = Sqrt(omega0Squared + alpha * alpha);
  set(ReadoutId::kF1, omega0Squared / (root + alpha) / twoPi);
  set(ReadoutId::kF2, (root + alpha) / twoPi);

  const X omega{run.Omega};
  const bool generator = v.F > 0;
  // The generator's period; without a generator it never repeats.
  if (generator) {
    set(ReadoutId::kT, X{1} / X{v.F});
  } else {
    setInfinite(ReadoutId::kT);
  }
  // A generator with U0 = 0 still has a frequency, so the reactances hold, while the steady
  // amplitudes get the note for no generator.
  const bool driven = generator && v.U0 != 0;
  const ReadoutNote steadyNote = driven ? ReadoutNote::kNone : ReadoutNote::kNoGenerator;
  set(ReadoutId::kXL, omega * L, generator ? ReadoutNote::kNone : ReadoutNote::kNoGenerator);
  if (!generator) {
    // X_C = 1/(omega C) and with it X and |Z| grow without bound as f -> 0; the current leads by
    // 90 degrees in that limit.
    setInfinite(ReadoutId::kXC);
    set(ReadoutId::kX, -X{1} / X{}, ReadoutNote::kInfiniteInTheLimit);
    setInfinite(ReadoutId::kZ);
    set(ReadoutId::kPhi, X{-90}, ReadoutNote::kNoGenerator);
  } else {
    const X xc = X{1} / (omega * C);
    // With R = L = C = 1 and omega about 1.257, this is 1.257 - 0.796 = 0.461, so Z is about 1.101
    // and phi about 24.7 degrees. A positive phi means that the current lags.
    const X reactance = omega * L - xc;
    set(ReadoutId::kXC, xc);
    set(ReadoutId::kX, reactance);
    set(ReadoutId::kZ, Sqrt(R * R + reactance * reactance));
    set(ReadoutId::kPhi, Atan2(reactance, R) * X{180} / kPi);
  }
  // The steady amplitudes from |Z| omega C = sqrt((R omega C)^2 + (omega^2 L C - 1)^2), which
  // stays finite as omega -> 0. Without a generator the steady state is zero.
  X current{};
  X uc{};
  if (driven) {
    const X w = omega * C;
    const X y = omega * omega * L * C - X{1};
    // For the same values and U0 = 2, w is 1.257, y is 0.579 and zw is 1.384, so current is about
    // 1.816, the same as 2 / 1.101, and uc about 1.445.
    const X zw = Sqrt(R * w * R * w + y * y);
    const X U0{v.U0};
    current = U0 * w / zw;
    uc = U0 / zw;
  }
  const X rms = current / Sqrt(X{2});
  // With R = 0 and omega^2 L C = 1, zw is zero and the division leaves no finite current. Close to
  // resonance the current is large but finite and takes the ordinary branch.
  const bool resonantLossless = driven && !IsFinite(current);
  if (resonantLossless) {
    for (ReadoutId id : {ReadoutId::kI, ReadoutId::kIrms, ReadoutId::kUR, ReadoutId::kUL,
                         ReadoutId::kUC, ReadoutId::kWL, ReadoutId::kWC})
      setInfinite(id);
    set(ReadoutId::kP, X{}, ReadoutNote::kInfiniteInTheLimit);
  } else {
    set(ReadoutId::kI, Abs(current), steadyNote);
    set(ReadoutId::kIrms, Abs(rms), steadyNote);
    set(ReadoutId::kUR, Abs(current * R), steadyNote);
    set(ReadoutId::kUL, Abs(current * omega * L), steadyNote);
    set(ReadoutId::kUC, Abs(uc), steadyNote);
    set(ReadoutId::kP, rms * rms * R, steadyNote);
    set(ReadoutId::kWL, L * current * current / X{2}, steadyNote);
    set(ReadoutId::kWC, C * uc * uc / X{2}, steadyNote);
  }
  // cos(phi) = R/|Z| = R omega C / (|Z| omega C): 0 as f -> 0, 1 at a lossless resonance.
  if (!generator) {
    set(ReadoutId::kPowerFactor, X{}, ReadoutNote::kNoGenerator);
  } else {
    // Worked out again because the block above is skipped for U0 = 0, where the power factor still
    // has a value.
    const X w = omega * C;
    const X y = omega * omega * L * C - X{1};
    const X zw = Sqrt(R * w * R * w + y * y);
    set(ReadoutId::kPowerFactor, zw == X{} ? X{1} : R * w / zw);
  }

  // The readouts above come from the closed form and stay; only those measured in the run are
  // given up.
  if (run.Diverged) {
    set(ReadoutId::kPeak, X{}, ReadoutNote::kDiverged);
    set(ReadoutId::kStepError, X{}, ReadoutNote::kDiverged);
    set(ReadoutId::kStepErrorRelative, X{}, ReadoutNote::kDiverged);
    return r;
  }
  // At f = 0 there is no steady oscillation whose peak could be taken.
  if (!generator) {
    set(ReadoutId::kPeak, X{}, ReadoutNote::kNoGenerator);
  } else {
    set(ReadoutId::kPeak, X{run.Peak},
        run.PeakTaken ? ReadoutNote::kNone : ReadoutNote::kRunTooShort);
  }
  set(ReadoutId::kStepError, X{run.StepError});
  // The error is measured against the steady amplitude, or the exact solution's peak where there
  // is none: 0.001 A beside 2 A gives 0.0005. A scale of zero gives 0 instead of a division by
  // zero.
  const X scale = driven && IsFinite(current) ? Abs(current) : X{run.ExactPeak};
  set(ReadoutId::kStepErrorRelative, scale == X{} ? X{} : X{run.StepError} / scale);
  return r;
}

}  // namespace rlc
