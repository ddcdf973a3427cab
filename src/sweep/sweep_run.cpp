#include "sweep/sweep_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "common/program_figures.h"
#include "plot/canvas.h"
#include "run/simulation_run.h"
#include "simulation/integration.h"
#include "sweep/resonance.h"

namespace rlc {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// The canvas is reused from point to point: a run clears it first.
void RunPoint(Canvas& canvas, CircuitParams params, double finalTime, SweepPoint& point) {
  params.Period = point.period;
  try {
    point.peakCurrent = RunSimulation(canvas, params);
    point.outcome = PeakIsTaken(finalTime, point.period) ? SweepPoint::Outcome::Peak
                                                         : SweepPoint::Outcome::NoPeak;
  } catch (const Exception& fault) {
    point.fault = ErrorReportMessage(fault.Message());
    point.outcome = SweepPoint::Outcome::Fault;
  }
}

// The workers' shared state: the next point to take, the points done, and who is still at work.
class Workers {
 public:
  Workers(const CircuitParams& circuit, std::span<SweepPoint> points)
      : circuit_(circuit), points_(points), finalTime_(FinalTime(circuit.TimeSpan)) {}

  // Where the system grants fewer threads than asked, the sweep goes on with those it has, or
  // with the calling thread alone.
  void Start(int count) {
    threads_.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      running_.fetch_add(1);
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        running_.fetch_sub(1);
        break;
      }
    }
  }

  // Waits for every worker; their stores to the points are visible once they are joined.
  void Finish(const std::function<void(std::size_t)>& progress) {
    if (threads_.empty()) {
      running_.fetch_add(1);
      Work();
    }
    {
      std::unique_lock lock(mutex_);
      while (!finished_.wait_for(lock, kProgressInterval, [this] { return running_ == 0; }))
        if (progress) progress(done_.load(std::memory_order_relaxed));
    }
    for (std::thread& thread : threads_) thread.join();
    if (progress) progress(done_.load());
  }

 private:
  void Work() {
    Canvas canvas(kPlotWidth, kPlotHeight, kWhite);
    for (;;) {
      const std::size_t k = next_.fetch_add(1, std::memory_order_relaxed);
      if (k >= points_.size()) break;
      RunPoint(canvas, circuit_, finalTime_, points_[k]);
      done_.fetch_add(1, std::memory_order_relaxed);
    }
    {
      // Under the lock, so the waiting thread cannot miss the notice between test and wait.
      const std::lock_guard lock(mutex_);
      running_.fetch_sub(1);
    }
    finished_.notify_one();
  }

  const CircuitParams& circuit_;
  std::span<SweepPoint> points_;
  const double finalTime_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
  std::condition_variable finished_;
  std::atomic<int> running_{0};
  std::vector<std::thread> threads_;
};

}  // namespace

std::vector<SweepPoint> SweepPoints(const CircuitParams& params, double from, double to, int count,
                                    bool logarithmic) {
  std::vector<SweepPoint> points(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    SweepPoint& point = points[static_cast<std::size_t>(k)];
    point.frequency = SweepFrequency(from, to, count, k, logarithmic);
    point.period = 1 / point.frequency;
    point.steadyAmplitude = SteadyAmplitude(params, point.frequency);
  }
  return points;
}

void RunSweep(const CircuitParams& circuit, std::span<SweepPoint> points, int threads,
              const std::function<void(std::size_t)>& progress) {
  Workers workers(circuit, points);
  // A worker beyond the points would only set up a canvas for nothing.
  const std::size_t useful =
      std::min(points.size(), static_cast<std::size_t>(std::max(threads, 1)));
  workers.Start(static_cast<int>(std::max<std::size_t>(useful, 1)));
  workers.Finish(progress);
}

}  // namespace rlc
