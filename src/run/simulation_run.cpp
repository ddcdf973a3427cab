#include "run/simulation_run.h"

#include <cstdint>

#include "plot/plot_area.h"

namespace rlc {
namespace {

constexpr Color kCurrentColor = MakeColor(255, 0, 0);
constexpr Color kCapacitorColor = MakeColor(0, 255, 0);
constexpr Color kGeneratorColor = MakeColor(0, 0, 255);

// Draws what the integration reports: the axes once it has started, then three points a state, as
// PlotPoint draws them in the run's window.
class PlottingListener final : public RunListener {
 public:
  PlottingListener(Canvas& pb, const CircuitParams& params, const RunCompanions& companions)
      : pb_(pb), params_(params), companions_(companions) {}

  void Started() override {
    PlotWindow window;
    MakePlotWindow(window, 0, params_.Imax, params_.TimeSpan, -params_.Imax);
    mapping_ = MapPoints(pb_, window);
    DrawAxes(pb_, params_.TimeSpan, params_.Imax);
    if (companions_.Observer != nullptr) companions_.Observer->RunStarted(params_);
  }

  void CurrentReached(double t, double i) override {
    columnSettled_ = QuickPixel(mapping_.across, t, column_);
    PlotAtTime(t, i, kCurrentColor);
  }

  void StateReached(const PlottedState& state) override {
    PlotAtTime(state.T, state.Uc, kCapacitorColor);
    PlotAtTime(state.T, state.U, kGeneratorColor);
    if (companions_.Observer != nullptr) companions_.Observer->OnState(state);
  }

 private:
  // The three points of a state share its time, so a column the estimate settled serves all three;
  // anything the estimates leave open goes to PlotPoint, which decides it as ever.
  void PlotAtTime(double t, double value, Color color) {
    std::int64_t row = 0;
    if (columnSettled_ && QuickPixel(mapping_.down, value, row)) {
      if (OnCanvasScale(column_, row))
        pb_.SetPixel(static_cast<int>(column_), static_cast<int>(row), color);
      return;
    }
    PlotPoint(pb_, mapping_, t, value, color);
  }

  Canvas& pb_;
  const CircuitParams& params_;
  const RunCompanions& companions_;
  PointMapping mapping_;  // the window's, worked out once for every point
  bool columnSettled_ = false;
  std::int64_t column_ = 0;
};

}  // namespace

double RunSimulation(Canvas& pb, CircuitParams params, const RunCompanions& companions) {
  PlottingListener plotting(pb, params, companions);
  return Integrate(params, plotting, companions.Arithmetic);
}

}  // namespace rlc
