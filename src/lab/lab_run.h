#pragma once

// One lab run: the window's Heun steps over the lab's values, with the states kept as traces
// beside the exact solution at the same times.

#include <vector>

#include "lab/lab_inputs.h"

namespace rlc {

struct LabTraces {
  // UR and UL are filled by FillComponentVoltages only, when asked for: a drag that does not show
  // them need not pay for them.
  std::vector<double> T, I, DIDt, U, Uc, UR, UL, IExact, Error;
};

struct LabRunResult {
  bool Diverged = false;
  // The largest |i| after a step past four generator periods, or 0 (none taken).
  double Peak = 0;
  // Whether some step's time exceeded four generator periods, so that the peak was taken.
  bool PeakTaken = false;
  // The largest |i - iExact| over the states kept.
  double StepError = 0;
  // The largest |iExact|.
  double ExactPeak = 0;
  double Span = 0;
  double H = 0;
  double Omega = 0;
};

// The span an "auto" span stands for: the larger of ten generator periods (natural ones without a
// generator) and five envelope time constants 2L/R, but not beyond what keeps 25 steps in the
// shortest of the periods and 2 pi L/R; rounded to 1, 2 or 5 times a power of ten.
double AutoSpan(const LabValues& values);

// The capacitor's voltage at 0: Uc0 as typed, or "auto": U0, or 2 V when U0 is 0.
double InitialCapacitorVoltage(const LabValues& values);

// Runs values.Steps steps (fewer when a step faults) into traces, which keep their room; UR and
// UL are left empty.
LabRunResult RunLab(const LabValues& values, LabTraces& traces);

// The span of a resonance curve's point: as AutoSpan, with 14 envelope time constants for its 5,
// after which the switch-on has died away below the step method's error (e^-14 < 1e-6); a typed
// span does not count.
double SettledSpan(const LabValues& values);

// A resonance curve's point: the values' run over SettledSpan, its peak taken over the last four
// generator periods, so that it is the steady amplitude as the step method gives it. No states are
// kept and no exact solution worked out: StepError and ExactPeak stay 0.
LabRunResult RunSettledPeak(const LabValues& values);

// UR = R i and UL = L di/dt at each state of the run in traces.
void FillComponentVoltages(const LabValues& values, LabTraces& traces);

}  // namespace rlc
