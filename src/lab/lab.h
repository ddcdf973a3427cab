#pragma once

// The lab page's whole state: the inputs in force, the last run's traces and readouts, and the
// texts the page shows. The page's module makes it the JavaScript class Lab.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lab/lab_inputs.h"
#include "lab/lab_readouts.h"
#include "lab/lab_run.h"
#include "lab/phasors.h"

namespace rlc {

class Lab {
 public:
  // The default inputs, already updated.
  Lab();

  // '.' or ','; the texts in force keep their values.
  void SetDecimalSymbol(char symbol);

  // An InputError code; an unusable text leaves the last usable value in force. -1 for an unknown
  // key.
  int SetInput(std::string_view key, std::string_view text);
  std::string InputText(std::string_view key) const;
  std::string DefaultText(std::string_view key) const;

  int SliderMax(std::string_view key) const;
  int SliderPosition(std::string_view key) const;
  std::string SliderText(std::string_view key, int position) const;
  std::string SliderValueText(std::string_view key, int position) const;

  // "" when the value in force is the default.
  std::string ShareText(std::string_view key) const;
  std::string FieldTextFromShare(std::string_view share) const;

  // 0 when the run is whole, 1 when it diverged.
  int Update();
  int PointCount() const { return static_cast<int>(traces_.T.size()); }
  double DivergedAt() const;
  double SpanInForce() const { return run_.Span; }
  double StepWidth() const { return run_.H; }
  // Empty for an unknown name. UR and UL are worked out at the first call for them after a run.
  std::span<const double> Trace(std::string_view name);

  double ReadoutValue(std::string_view id) const;
  std::string ReadoutText(std::string_view id) const;
  int ReadoutNote(std::string_view id) const;

  std::string FormatSi(double value, std::string_view unit) const;
  std::vector<double> Ticks(double low, double high, int count) const;
  std::string TickText(double value, double step, std::string_view unit) const;
  std::string Csv();

  // The last run's steady state as phasors; arrows at rest without a moment, else turned to it.
  const PhasorDiagram& Phasors() const { return phasors_; }
  PhasorPicture PhasorArrowsAt(std::optional<double> moment) const;
  // The moment that `seconds` of playing move on from `moment`, within the last run's span.
  double PlayedMoment(double moment, double seconds) const;

 private:
  void FillVoltagesOnce();

  char decimalSymbol_ = '.';
  LabValues values_;
  // The texts in force, language-neutral.
  std::array<std::string, kLabKeyCount> shareTexts_;
  LabTraces traces_;
  LabRunResult run_;
  // The values of the last run, and whether the traces' UR and UL are of that run.
  LabValues ranWith_;
  bool voltagesFilled_ = false;
  Readouts readouts_{};
  PhasorDiagram phasors_;
};

}  // namespace rlc
