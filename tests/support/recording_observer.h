#pragma once

#include "run/simulation_run.h"

namespace rlc::testing {

// Stands in for the window and remembers what the run told it.
class RecordingObserver : public RunObserver {
 public:
  int starts = 0;
  int states = 0;
  double lastT = 0;

  void RunStarted(const CircuitParams&) override { ++starts; }
  void OnState(const PlottedState& state) override {
    ++states;
    lastT = state.T;
  }
};

}  // namespace rlc::testing
