#include "simulation/integration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"

namespace rlc {
namespace {

// Writes down what the integration reports, one letter an event: S started, I a current, P a
// whole state.
class EventLog : public RunListener {
 public:
  std::string events;
  std::vector<PlottedState> states;
  int statesUnlikeTheirCurrent = 0;
  double lastCurrentT = -1;
  double lastCurrent = 0;

  void Started() override { events += 'S'; }
  void CurrentReached(double t, double i) override {
    events += 'I';
    lastCurrentT = t;
    lastCurrent = i;
  }
  void StateReached(const PlottedState& state) override {
    events += 'P';
    states.push_back(state);
    if (state.T != lastCurrentT || state.I != lastCurrent) ++statesUnlikeTheirCurrent;
  }
};

constexpr CircuitParams kStart{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};

std::string Repeated(const std::string& unit, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += unit;
  return text;
}

TEST(Integrate, ReportsEachStateAsTheRunPlotsIt) {
  EventLog log;
  const double peak = Integrate(kStart, log);
  EXPECT_EQ(peak, 0);  // no state reaches four periods, 20 s
  std::string expected = "S";
  expected += Repeated("IP", kStepCount);
  EXPECT_EQ(log.events, expected);
  EXPECT_EQ(log.statesUnlikeTheirCurrent, 0);
  ASSERT_EQ(log.states.size(), static_cast<std::size_t>(kStepCount));
  // The capacitor starts charged to U0; the generator starts at 0.
  EXPECT_EQ(log.states.front().T, 0);
  EXPECT_EQ(log.states.front().I, 0);
  EXPECT_NEAR(log.states.front().Uc, 2, 1e-15);
  EXPECT_NEAR(log.states.front().U, 0, 1e-15);
  EXPECT_NEAR(log.states.back().T, 10 - 10.0 / kStepCount, 1e-9);
}

TEST(Integrate, ReturnsThePeakAfterFourPeriods) {
  CircuitParams p = kStart;
  p.TimeSpan = 30;
  EventLog log;
  EXPECT_NEAR(Integrate(p, log), 1.81639, 0.5e-5);
}

TEST(Integrate, AnInitialSlopeBeyondTheDoublesFaultsBeforeItStarts) {
  CircuitParams p = kStart;
  p.L = 1e-310;
  EventLog log;
  EXPECT_THROW(Integrate(p, log), EOverflow);
  EXPECT_EQ(log.events, "");
}

// A fault in a listener ends the integration there: nothing after it is reported.
TEST(Integrate, AFaultInTheListenerEndsIt) {
  class FaultAtThirdCurrent : public EventLog {
    void CurrentReached(double t, double i) override {
      EventLog::CurrentReached(t, i);
      if (events.size() == 6) throw EInvalidOp();
    }
  };
  FaultAtThirdCurrent log;
  EXPECT_THROW(Integrate(kStart, log), EInvalidOp);
  EXPECT_EQ(log.events, "SIPIPI");
}

}  // namespace
}  // namespace rlc
