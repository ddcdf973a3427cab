#pragma once

#include <cstdio>

#include "simulation/simulation_run.h"

namespace rlc {

// Writes every plotted state as a row "t,I,Uc,U" with 17 significant digits, whatever the locale.
class TraceCsv : public StateObserver {
 public:
  explicit TraceCsv(std::FILE* out);
  void OnState(double t, double i, double uc, double u) override;

 private:
  std::FILE* out_;
};

}  // namespace rlc
