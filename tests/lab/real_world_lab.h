#pragma once

#include "lab/lab.h"

namespace rlc {

// The lab's real-world circuit, R = 10 Ω, L = 10 mH, C = 1 µF, f = 1.6 kHz, U0 = 2 V, run once.
inline const Lab& RealWorldLab() {
  static const Lab lab = [] {
    Lab l;
    l.SetInput("R", "10");
    l.SetInput("L", "10m");
    l.SetInput("C", "1u");
    l.SetInput("f", "1.6k");
    l.Update();
    return l;
  }();
  return lab;
}

}  // namespace rlc
