#include <benchmark/benchmark.h>

#include <QMetaObject>
#include <QScrollBar>

#include "ui/main_form.h"

namespace {

// One time-span command as the window runs it on a change of the scroll bar: the five field
// conversions, the run drawing on the paint box, the label. Compare with BM_RunSimulation.
void BM_WindowCommand(benchmark::State& state) {
  rlc::TMainForm form;
  form.findChild<QScrollBar*>("scrT")->setValue(30);
  for (auto _ : state) QMetaObject::invokeMethod(&form, "scrTChange", Qt::DirectConnection);
}
BENCHMARK(BM_WindowCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
