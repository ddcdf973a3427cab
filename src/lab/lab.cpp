/*
 * Holds the inputs, the last run and what is derived from it, and answers a page that asks for
 * numbers and texts by string key. SetInput changes values_ and shareTexts_ alone; the traces,
 * readouts and phasors stay those of the previous run until Update is called. An unknown key or
 * name gets a neutral answer, such as -1, 0, an empty text or an empty span. UR and UL are filled
 * in late, on first demand, from the values the run was made with.
 */
#include "lab/lab.h"

#include "lab/lab_csv.h"
#include "lab/lab_sliders.h"
#include "lab/si_text.h"
#include "lab/ticks.h"

namespace rlc {
namespace {

std::string_view UnitOf(LabKey key) {
  switch (key) {
    case LabKey::kU0:
    case LabKey::kUc0:
      return "V";
    case LabKey::kR:
      // The UTF-8 bytes of a capital omega, so texts built with this unit are UTF-8.
      return "\xCE\xA9";
    case LabKey::kL:
      return "H";
    case LabKey::kC:
      return "F";
    case LabKey::kF:
      return "Hz";
    case LabKey::kSpan:
      return "s";
    case LabKey::kSteps:
      return "";
  }
  return "";
}

}  // namespace

Lab::Lab() {
  // The share texts start empty, so they are filled here to match the defaults in values_.
  for (int k = 0; k < kLabKeyCount; ++k)
    shareTexts_[static_cast<std::size_t>(k)] = DefaultShareText(static_cast<LabKey>(k));
  Update();
}

void Lab::SetDecimalSymbol(char symbol) {
  decimalSymbol_ = symbol == ',' ? ',' : '.';
}

int Lab::SetInput(std::string_view key, std::string_view text) {
  const std::optional<LabKey> k = LabKeyNamed(key);
  if (!k) return -1;
  const InputError error = ReadLabInput(*k, text, decimalSymbol_, values_);
  // Text and value change together or not at all, so a refused text leaves the last usable pair in
  // force.
  if (error == InputError::kNone)
    shareTexts_[static_cast<std::size_t>(*k)] = ShareFromField(text, decimalSymbol_);
  return static_cast<int>(error);
}

std::string Lab::InputText(std::string_view key) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  return k ? FieldFromShare(shareTexts_[static_cast<std::size_t>(*k)], decimalSymbol_) : "";
}

std::string Lab::DefaultText(std::string_view key) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  return k ? FieldFromShare(DefaultShareText(*k), decimalSymbol_) : "";
}

int Lab::SliderMax(std::string_view key) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  // Inside the class the bare name would find this member; the qualifier reaches the free
  // function.
  return k ? rlc::SliderMax(*k) : 0;
}

int Lab::SliderPosition(std::string_view key) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  if (!k) return 0;
  // In the order of LabKey, so the key is the index, from kU0 at 0 to kF at 4. The other keys, 5
  // to 7, lie beyond the array and give 0.
  const double values[] = {values_.U0, values_.R, values_.L, values_.C, values_.F};
  if (static_cast<int>(*k) >= static_cast<int>(std::size(values))) return 0;
  return rlc::SliderPosition(*k, values[static_cast<std::size_t>(*k)]);
}

std::string Lab::SliderText(std::string_view key, int position) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  return k ? rlc::SliderText(*k, position, decimalSymbol_) : "";
}

std::string Lab::SliderValueText(std::string_view key, int position) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  if (!k) return "";
  const std::string text = rlc::SliderText(*k, position, decimalSymbol_);
  if (text.empty()) return text;
  // "4,7m" -> "4,7 mH": the number, a space, then the prefix with the unit.
  const std::size_t number = text.find_last_of("0123456789") + 1;
  // In "4,7m" the last digit is at index 2, so number is 3 and "m" is left to stand before the
  // unit.
  return text.substr(0, number) + " " + text.substr(number) + std::string(UnitOf(*k));
}

std::string Lab::ShareText(std::string_view key) const {
  const std::optional<LabKey> k = LabKeyNamed(key);
  // The value decides, not the text, so a different spelling of the default value also gives "".
  if (!k || IsDefault(*k, values_)) return "";
  return shareTexts_[static_cast<std::size_t>(*k)];
}

std::string Lab::FieldTextFromShare(std::string_view share) const {
  return FieldFromShare(share, decimalSymbol_);
}

int Lab::Update() {
  run_ = RunLab(values_, traces_);
  // The inputs may be edited before UR and UL are asked for; this copy keeps the values that
  // belong to the traces.
  ranWith_ = values_;
  voltagesFilled_ = false;
  // The readouts come before the phasors, which are worked out from them.
  readouts_ = ComputeReadouts(values_, run_);
  phasors_ = ComputePhasors(values_, run_.Omega, readouts_);
  return run_.Diverged ? 1 : 0;
}

double Lab::DivergedAt() const {
  // 0 stands for a whole run as well as for empty traces; Update's result tells whether the run
  // diverged.
  return run_.Diverged && !traces_.T.empty() ? traces_.T.back() : 0;
}

void Lab::FillVoltagesOnce() {
  if (voltagesFilled_) return;
  FillComponentVoltages(ranWith_, traces_);
  voltagesFilled_ = true;
}

std::span<const double> Lab::Trace(std::string_view name) {
  if (name == "UR" || name == "UL") FillVoltagesOnce();
  struct Named {
    std::string_view Name;
    const std::vector<double>* Values;
  };
  const Named traces[] = {{"t", &traces_.T},           {"i", &traces_.I},
                          {"U", &traces_.U},           {"Uc", &traces_.Uc},
                          {"UR", &traces_.UR},         {"UL", &traces_.UL},
                          {"iExact", &traces_.IExact}, {"error", &traces_.Error}};
  // The span points into the trace's own vector, so it must not be used after the next Update.
  for (const Named& t : traces)
    if (t.Name == name) return *t.Values;
  return {};
}

double Lab::ReadoutValue(std::string_view id) const {
  const std::optional<ReadoutId> r = ReadoutNamed(id);
  return r ? readouts_[static_cast<std::size_t>(*r)].Value : 0;
}

std::string Lab::ReadoutText(std::string_view id) const {
  const std::optional<ReadoutId> r = ReadoutNamed(id);
  if (!r) return "";
  const Readout& readout = readouts_[static_cast<std::size_t>(*r)];
  // The mode is stored as the number of its DampingMode, so kModes must keep that enum's order.
  if (*r == ReadoutId::kMode) {
    constexpr std::string_view kModes[] = {"under", "critical", "over"};
    return std::string(kModes[static_cast<std::size_t>(readout.Value)]);
  }
  return rlc::FormatSi(readout.Value, ReadoutUnit(*r), decimalSymbol_);
}

int Lab::ReadoutNote(std::string_view id) const {
  const std::optional<ReadoutId> r = ReadoutNamed(id);
  return r ? static_cast<int>(readouts_[static_cast<std::size_t>(*r)].Note) : 0;
}

std::string Lab::FormatSi(double value, std::string_view unit) const {
  return rlc::FormatSi(value, unit, decimalSymbol_);
}

std::vector<double> Lab::Ticks(double low, double high, int count) const {
  return TickValues(low, high, count);
}

std::string Lab::TickText(double value, double step, std::string_view unit) const {
  return rlc::TickText(value, step, unit, decimalSymbol_);
}

std::string Lab::Csv() {
  // The table has UR and UL columns, which would otherwise be missing or left from an earlier run.
  FillVoltagesOnce();
  return LabCsv(traces_);
}

PhasorPicture Lab::PhasorArrowsAt(std::optional<double> moment) const {
  return PhasorArrows(phasors_, run_.Omega, moment);
}

double Lab::PlayedMoment(double moment, double seconds) const {
  // Uses the frequency of the last run, not an edited one, so that it fits the span beside it.
  return rlc::PlayedMoment(moment, seconds, ranWith_.F, run_.Span);
}

}  // namespace rlc
