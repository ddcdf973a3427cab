#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "headless/sweep_run.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Out of line, as in run_allocation_test.cpp: inlined, GCC with the sanitizers took free() for a
// mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace rlc {
namespace {

long AllocationsOfASweep(int count) {
  const CircuitParams circuit{
      .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 0, .TimeSpan = 30, .Imax = 10};
  std::vector<SweepPoint> points = SweepPoints(circuit, 0.1, 0.5, count, false);
  const std::atomic<int> never{0};
  const long before = allocations.load();
  EXPECT_TRUE(RunSweep(circuit, points, 2, never));
  return allocations.load() - before;
}

// The workers and their canvases are set up once a sweep; a point adds nothing.
TEST(RunSweep, AllocatesNothingPerPoint) {
  EXPECT_EQ(AllocationsOfASweep(40), AllocationsOfASweep(4));
}

}  // namespace
}  // namespace rlc
