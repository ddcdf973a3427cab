#include "simulation/simulation_run.h"

#include <cmath>

#include "common/fp_checks.h"
#include "plot/plot_area.h"
#include "simulation/circuit_model.h"
#include "simulation/constants.h"

namespace rlc {
namespace {

constexpr double kMinimumPeriod = 0.001;
constexpr int kPeriodsBeforePeak = 4;

}  // namespace

void RunSimulation(Canvas& pb, CircuitParams params, double& peakCurrent, PictureSwitch& pictures,
                   StateObserver* observer) {
  using X = long double;
  double i = 0;
  double t = 0;
  // The capacitor starts charged to U0 (2 V when U0 is 0), so di/dt starts at -U0/L.
  double didt = StoreDouble(Divide(-X{params.U0}, params.L));
  if (params.U0 == 0) didt = StoreDouble(Divide(-2, X{params.L}));
  const double h = StoreDouble(static_cast<X>(params.TimeSpan) / kStepCount);
  double omega = 0;
  if (std::fabs(params.Period) >= kMinimumPeriod)
    omega = StoreDouble(Divide(2 * kPi, params.Period));

  PlotWindow window;
  MakePlotWindow(window, 0, params.Imax, params.TimeSpan, -params.Imax);
  DrawAxes(pb, params.TimeSpan, params.Imax);
  pictures.SetLegendVisible(true);
  pictures.SetCircuitVisible(false);

  peakCurrent = 0;
  const X peakAfter = X{kPeriodsBeforePeak} * params.Period;
  for (int step = 0; step < kStepCount; ++step) {
    PlotPoint(pb, window, t, i, 255, 0, 0);
    const double u = StoreDouble(params.U0 * X{BoundedSin(X{omega} * t + kPi)});
    const double uc = StoreDouble((X{u} - X{params.R} * i) - X{params.L} * didt);
    PlotPoint(pb, window, t, uc, 0, 255, 0);
    PlotPoint(pb, window, t, u, 0, 0, 255);
    if (observer != nullptr) observer->OnState(t, i, uc, u);
    const HeunResult next = HeunStep(params, omega, i, didt, t, h);
    i = next.I;
    didt = next.DIDt;
    t = next.T;
    if (std::fabs(i) > peakCurrent && t > peakAfter) peakCurrent = std::fabs(i);
  }
}

}  // namespace rlc
