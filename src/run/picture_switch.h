#pragma once

namespace rlc {

// The window's two pictures as a run sees them; the window implements it.
class PictureSwitch {
 public:
  virtual void SetLegendVisible(bool visible) = 0;
  virtual void SetCircuitVisible(bool visible) = 0;

 protected:
  ~PictureSwitch() = default;
};

}  // namespace rlc
