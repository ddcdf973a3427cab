#pragma once

#include <string>

#include "common/program_figures.h"
#include "plot/canvas.h"
#include "run/simulation_run.h"
#include "run/state_record.h"
#include "simulation/circuit_params.h"

namespace rlc {

// The seven inputs of a run command as the form holds them: the five field texts as typed and the
// positions of the scroll bar and the up-down.
struct FormInputs {
  std::string U0;
  std::string R;
  std::string L;
  std::string C;
  std::string Period;
  int TimeSpan = kStartValues.TimeSpan;
  int Imax = kStartValues.Imax;
};

// RUN reads R, L, C and the period as magnitudes; the position commands take them as typed.
enum class FieldSign { AsTyped, Magnitude };

// RUN and the time span show the peak current; the scale command leaves the label alone.
enum class PeakDisplay { Label, None };

// The fields in the order U, R, L, C, T, so the first bad one is the one reported (EConvertError,
// EOverflow); U is always taken as typed.
CircuitParams ReadCircuitParams(const FormInputs& inputs, FieldSign sign, char decimalSeparator);

// What a run command needs of the window that runs it, the desktop's or the page's. As a
// RunObserver it hears the run: RunStarted swaps the circuit picture for the legend and starts a
// new record.
class FormCommandView : public RunObserver {
 public:
  // The plot's canvas, made as the paint box makes it when the first command reaches a run.
  virtual Canvas& DrawingCanvas() = 0;
  virtual void ShowPeakCurrent(const std::string& caption) = 0;
  // The plot's description for assistive technology.
  virtual void DescribePlot(const std::string& description) = 0;

 protected:
  ~FormCommandView() = default;
};

// The work of the three run commands: read the inputs, run unless L or C is zero, show the peak
// and describe the plot. record is the one the view fills, to tell whether a run that faulted drew.
// A fault propagates to the caller, which reports it; what the run drew stays.
void RunFormCommand(const FormInputs& inputs, FieldSign sign, PeakDisplay display,
                    char decimalSeparator, const StateRecord& record, FormCommandView& view);

// The tip for the pointer over this column of a plot width pixels wide; empty where there is none.
std::string PlotTipAt(const StateRecord& record, int column, int width, char decimalSeparator);

}  // namespace rlc
