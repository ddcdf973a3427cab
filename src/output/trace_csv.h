#pragma once

#include <span>
#include <string>

#include "output/output_file.h"
#include "run/simulation_run.h"
#include "simulation/integration.h"

namespace rlc {

// Writes every plotted state as a row "t,I,Uc,U" with 17 significant digits, whatever the locale.
class TraceCsv : public RunObserver {
 public:
  explicit TraceCsv(OutputFile& out);
  void OnState(const PlottedState& state) override;

 private:
  OutputFile& out_;
};

// The bytes TraceCsv writes for these states, in memory, for a caller that keeps them (the page).
std::string TraceCsvText(std::span<const PlottedState> states);

}  // namespace rlc
