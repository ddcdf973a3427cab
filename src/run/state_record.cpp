/*
 * Drops the previous run's states when a new one starts, appends each state as it arrives, and
 * finds the nearest by binary search, which relies on their rising times.
 */
#include "run/state_record.h"

#include <algorithm>
#include <iterator>

namespace rlc {

StateRecord::StateRecord() {
  states_.reserve(kStepCount);
}

void StateRecord::RunStarted(const CircuitParams& params) {
  params_ = params;
  // Keeps the room taken once.
  states_.clear();
}

void StateRecord::OnState(const PlottedState& state) {
  states_.push_back(state);
}

const PlottedState* StateRecord::NearestState(double t) const {
  // The negated test refuses a NaN time too. RunStarted precedes the first state, so params_ is
  // set below.
  if (states_.empty() || !(t >= 0)) return nullptr;
  // A span of 12 s gives 0.0005 s.
  const double halfStep = static_cast<double>(params_->TimeSpan) / kStepCount / 2;
  if (t > states_.back().T + halfStep) return nullptr;
  const auto later =
      std::lower_bound(states_.begin(), states_.end(), t,
                       [](const PlottedState& s, double time) { return s.T < time; });
  if (later == states_.end()) return &states_.back();
  // A tie goes to the later state: between times 1 and 2, 1.5 gives 2.
  if (later == states_.begin() || later->T - t <= t - std::prev(later)->T) return &*later;
  return &*std::prev(later);
}

}  // namespace rlc
