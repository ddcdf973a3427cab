#pragma once

#include "run/picture_switch.h"

namespace rlc::testing {

// Stands in for the window's two pictures and remembers what the run did to them.
class RecordingPictures : public PictureSwitch {
 public:
  bool legendVisible = false;
  bool circuitVisible = true;
  int switches = 0;

  void SetLegendVisible(bool visible) override {
    legendVisible = visible;
    ++switches;
  }
  void SetCircuitVisible(bool visible) override {
    circuitVisible = visible;
    ++switches;
  }
};

}  // namespace rlc::testing
