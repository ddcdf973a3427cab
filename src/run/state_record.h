#pragma once

#include <optional>
#include <span>
#include <vector>

#include "run/simulation_run.h"
#include "simulation/circuit_params.h"
#include "simulation/integration.h"

namespace rlc {

// The plotted states of the latest run that drew, with its inputs as the run used them: what the
// plot shows now. Room for a whole run is taken once, so recording allocates nothing.
class StateRecord final : public RunObserver {
 public:
  StateRecord();

  void RunStarted(const CircuitParams& params) override;
  void OnState(const PlottedState& state) override;

  bool HasRun() const { return params_.has_value(); }
  // Only after a run.
  const CircuitParams& Params() const { return *params_; }
  // Fewer than a run's 12000 after a fault: those drawn before it.
  std::span<const PlottedState> States() const { return states_; }
  // The recorded state whose time is nearest t; none before time 0, or beyond half a step past the
  // last recorded state.
  const PlottedState* NearestState(double t) const;

 private:
  std::vector<PlottedState> states_;
  std::optional<CircuitParams> params_;
};

}  // namespace rlc
