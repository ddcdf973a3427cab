#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <random>
#include <vector>

#include "extended/hard_extended.h"
#include "extended/soft_extended.h"

namespace {

using rlc::HardExtended;
using rlc::SoftExtended;

// The lines of a Heun step of the series circuit, each worked out in extended precision from
// doubles and stored as a double, as a run takes them: 10 sums and differences, 6 products,
// 6 quotients and 8 stores. The state restarts every 12000 steps, as a run does, so it never
// decays towards the subnormals.
constexpr int kOperationsPerStep = 30;

template <class T>
void BM_HeunLikeChain(benchmark::State& state) {
  // The circuit's values come at run time, as a run's do; only the halving of a mean is known.
  double u = 2;
  double r = 1;
  double l = 1;
  double c = 1;
  double h = 30.0 / 12000;
  benchmark::DoNotOptimize(u);
  benchmark::DoNotOptimize(r);
  benchmark::DoNotOptimize(l);
  benchmark::DoNotOptimize(c);
  benchmark::DoNotOptimize(h);
  double i = 0.5;
  double v = -2;
  int step = 0;
  for (auto _ : state) {
    const double a1 = (((T(u) - r * T(i)) - v) / l).ToDouble();
    const double b1 = (T(i) / c).ToDouble();
    const double ip = (T(i) + h * T(a1)).ToDouble();
    const double vp = (T(v) + h * T(b1)).ToDouble();
    const double a2 = (((T(u) - r * T(ip)) - vp) / l).ToDouble();
    const double b2 = (T(ip) / c).ToDouble();
    i = (T(i) + h * ((T(a1) + a2) / 2.0)).ToDouble();
    v = (T(v) + h * ((T(b1) + b2) / 2.0)).ToDouble();
    if (++step == 12000) {
      step = 0;
      i = 0.5;
      v = -2;
    }
    benchmark::DoNotOptimize(i);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * kOperationsPerStep);
}
BENCHMARK(BM_HeunLikeChain<HardExtended>);
BENCHMARK(BM_HeunLikeChain<SoftExtended>);

// One operation over 1024 pairs of operands with full 64-bit significands, around 1 within 2^±20.
template <class T, class Operation>
void BM_Operation(benchmark::State& state) {
  constexpr std::size_t kCount = 1024;
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> value(0x1p-20, 0x1p20);
  std::vector<T> a;
  std::vector<T> b;
  for (std::size_t k = 0; k < kCount; ++k) {
    a.push_back(T(value(random)) / T(3.0));
    b.push_back(T(value(random)) / T(7.0));
  }
  for (auto _ : state)
    for (std::size_t k = 0; k < kCount; ++k) benchmark::DoNotOptimize(Operation()(a[k], b[k]));
  state.SetItemsProcessed(state.iterations() * kCount);
}

struct ToDouble {
  template <class T>
  double operator()(T a, T) const {
    return a.ToDouble();
  }
};

BENCHMARK(BM_Operation<HardExtended, std::plus<>>);
BENCHMARK(BM_Operation<SoftExtended, std::plus<>>);
BENCHMARK(BM_Operation<HardExtended, std::multiplies<>>);
BENCHMARK(BM_Operation<SoftExtended, std::multiplies<>>);
BENCHMARK(BM_Operation<HardExtended, std::divides<>>);
BENCHMARK(BM_Operation<SoftExtended, std::divides<>>);
BENCHMARK(BM_Operation<HardExtended, ToDouble>);
BENCHMARK(BM_Operation<SoftExtended, ToDouble>);

}  // namespace
