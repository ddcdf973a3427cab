#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <version>

#include "numbers/decimal_text.h"
#include "numbers/field_conversion.h"

namespace {

// What a field typically holds.
const char* const kFieldTexts[] = {"0.001", "1e-4", "220", "6.283185307179586"};

void BM_StrToFloat(benchmark::State& state) {
  const std::string text = kFieldTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(rlc::StrToFloat(text, '.'));
  state.SetLabel(text);
}
BENCHMARK(BM_StrToFloat)->DenseRange(0, 3);

// A pasted page of 11600 digits just above the smallest subnormal: the most exact arithmetic a
// field can ask for.
void BM_StrToFloatLongestText(benchmark::State& state) {
  const std::string text = "0." + std::string(4950, '0') + std::string(11600, '7');
  for (auto _ : state) benchmark::DoNotOptimize(rlc::StrToFloat(text, '.'));
}
BENCHMARK(BM_StrToFloatLongestText)->Unit(benchmark::kMicrosecond);

// Values of the texts the programs write: labels, file names, a peak, and a CSV trace's values
// outside the quick 17-digit range (tiny, huge, subnormal).
const double kValues[] = {0.1, 1.0 / 3, 2.5e-9, 6.02214076e23, 1.5e-300, 4.9406564584124654e-324};

void BM_ShortestChars(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  char text[32];
  for (auto _ : state)
    benchmark::DoNotOptimize(rlc::ShortestChars(text, text + sizeof text, value));
}
BENCHMARK(BM_ShortestChars)->DenseRange(0, 5);

void BM_GeneralChars17(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  char text[32];
  for (auto _ : state)
    benchmark::DoNotOptimize(rlc::GeneralChars(text, text + sizeof text, value, 17));
}
BENCHMARK(BM_GeneralChars17)->DenseRange(0, 5);

// The same texts by the standard library where it has them, for comparison.
#if defined(__cpp_lib_to_chars)
void BM_ToCharsShortest(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  char text[32];
  for (auto _ : state) benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, value));
}
BENCHMARK(BM_ToCharsShortest)->DenseRange(0, 5);

void BM_ToCharsGeneral17(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  char text[32];
  for (auto _ : state)
    benchmark::DoNotOptimize(
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17));
}
BENCHMARK(BM_ToCharsGeneral17)->DenseRange(0, 5);
#endif

}  // namespace
