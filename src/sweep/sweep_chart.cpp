#include "sweep/sweep_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "elementary/logarithm.h"
#include "numbers/decimal_text.h"
#include "plot/coverage_mask.h"
#include "sweep/resonance.h"

namespace rlc {
namespace {

// The plot's frame in canvas pixels, 704 wide and 402 high; the labels go in the margins around
// it.
constexpr int kLeft = 76;
constexpr int kTop = 44;
constexpr int kRight = 780;
constexpr int kBottom = 446;
constexpr int kMostTicks = 8;
constexpr Color kGridColor = MakeColor(228, 228, 228);
constexpr Color kMinorGridColor = MakeColor(243, 243, 243);
constexpr Color kMarkerColor = MakeColor(110, 110, 110);
constexpr double kSteadyStroke = 4;
constexpr double kSimulatedStroke = 1.6;

// floor(log10 x) and ceil(log10 x) for a positive x, of the logarithm rounded to a double: a value
// such as 1e-4, whose double lies a little beside the power of ten, counts as that power.
int FloorLog10(double x) {
  return static_cast<int>(std::floor(Log10(Extended{x}).ToDouble()));
}

int CeilLog10(double x) {
  return static_cast<int>(std::ceil(Log10(Extended{x}).ToDouble()));
}

double PowerOfTen(int exponent) {
  return Pow10(exponent).ToDouble();
}

// A step of 1, 2 or 5 times a power of ten that cuts span into at most kMostTicks parts.
double NiceStep(double span) {
  const double rough = span / kMostTicks;
  const double decade = PowerOfTen(FloorLog10(rough));
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * decade >= rough) return factor * decade;
  return 10 * decade;
}

struct Tick {
  double value;
  bool labelled;
};

// Multiples of the step inside the range: 100 to 1000 gives a step of 200 and ticks at 200, 400,
// 600, 800 and 1000.
std::vector<Tick> LinearTicks(double low, double high) {
  std::vector<Tick> ticks;
  const double step = NiceStep(high - low);
  // Counted, as a step far below the values' own precision would never move a sum.
  const double first = std::ceil(low / step);
  // Eight parts have at most nine ends, so ten candidates are enough, and the count bounds the
  // loop whatever the values are.
  for (int k = 0; k <= kMostTicks + 1; ++k) {
    const double value = (first + k) * step;
    // The tolerance keeps a last tick that rounding pushed just above high; the negated test also
    // stops at a NaN.
    if (!(value <= high * (1 + 1e-12))) break;
    ticks.push_back({value, true});
  }
  return ticks;
}

// Decades, with 2 and 5 labelled and the other multiples as finer lines while the sweep spans
// few decades; only every so many decades when it spans many. A sweep within one decade that
// holds too few of these gets the linear ticks.
std::vector<Tick> LogTicks(double low, double high) {
  const int first = FloorLog10(low);
  const int last = CeilLog10(high);
  const int decades = last - first;
  const int every = std::max(1, (decades + kMostTicks - 1) / kMostTicks);
  std::vector<Tick> ticks;
  int labelled = 0;
  for (int e = first; e <= last; ++e) {
    const double decade = PowerOfTen(e);
    for (int m = 1; m <= 9; ++m) {
      if (m > 1 && decades > 3) break;
      if (m == 1 && (e - first) % every != 0) continue;
      const double value = m * decade;
      if (value < low * (1 - 1e-12) || value > high * (1 + 1e-12)) continue;
      const bool label = m == 1 || ((m == 2 || m == 5) && decades <= 2);
      labelled += label;
      ticks.push_back({value, label});
    }
  }
  if (labelled < 2) return LinearTicks(low, high);
  return ticks;
}

class FrequencyAxis {
 public:
  FrequencyAxis(double low, double high, bool logarithmic)
      : logarithmic_(logarithmic), low_(Scale(low)), high_(Scale(high)) {}
  double X(double frequency) const {
    return kLeft + (Scale(frequency) - low_) / (high_ - low_) * (kRight - kLeft);
  }

 private:
  double Scale(double frequency) const {
    return logarithmic_ ? Log(Extended{frequency}).ToDouble() : frequency;
  }
  bool logarithmic_;
  double low_;
  double high_;
};

// Maps a current to a vertical pixel position. Pixels count downwards, so 0 is at kBottom and top
// at kTop; top must not be 0, as it divides.
class CurrentAxis {
 public:
  explicit CurrentAxis(double top) : top_(top) {}
  double Y(double current) const { return kBottom - current / top_ * (kBottom - kTop); }

 private:
  double top_;
};

void Line(Canvas& canvas, int x0, int y0, int x1, int y1, Color color) {
  canvas.SetPenColor(color);
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
  canvas.SetPixel(x1, y1, color);  // LineTo leaves the end open
}

// Leaves its font size set on the canvas, so callers set the size again before they measure a
// text.
void Text(Canvas& canvas, int x, int y, const std::string& text, int points = 8) {
  canvas.SetFontSize(points);
  canvas.TextOut(x, y, text);
}

// Beyond this the axis's margin and its step would overflow; such values stay off the chart.
constexpr double kHighestShown = 1e300;

// What a curve shows at a point: nothing where it has no value, or one the axis cannot show.
using CurveValue = std::optional<double> (*)(const SweepPoint&);

std::optional<double> Shown(double value) {
  // A NaN fails this comparison too, so it becomes a gap like a value that is too large.
  if (value <= kHighestShown) return value;
  return std::nullopt;
}

std::optional<double> SteadyValue(const SweepPoint& point) {
  return Shown(point.steadyAmplitude);
}

std::optional<double> SimulatedValue(const SweepPoint& point) {
  if (point.outcome != SweepPoint::Outcome::Peak) return std::nullopt;
  return Shown(point.peakCurrent);
}

// True for an empty span as well.
bool NothingToDraw(std::span<const SweepPoint> points, CurveValue valueOf) {
  return std::none_of(points.begin(), points.end(),
                      [valueOf](const SweepPoint& point) { return valueOf(point).has_value(); });
}

// The largest value either curve reaches that the axis can show, 0 when there is none.
double HighestCurrent(std::span<const SweepPoint> points) {
  double highest = 0;
  for (const SweepPoint& point : points)
    for (const CurveValue valueOf : {SteadyValue, SimulatedValue})
      if (const std::optional<double> value = valueOf(point)) highest = std::max(highest, *value);
  return highest;
}

// Joins neighbouring points that have values, gathering the whole curve in one mask that is
// blended once at the end.
void DrawCurve(Canvas& canvas, std::span<const SweepPoint> points, const FrequencyAxis& across,
               const CurrentAxis& up, CurveValue valueOf, double stroke, Color color) {
  CoverageMask mask(canvas.Width(), canvas.Height(), kLeft, kTop, kRight + 1, kBottom + 1);
  bool havePrevious = false;
  double previousX = 0;
  double previousY = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::optional<double> value = valueOf(points[k]);
    if (!value) {
      // Forgetting the previous point keeps a segment from bridging the gap.
      havePrevious = false;
      continue;
    }
    const double x = across.X(points[k].frequency);
    const double y = up.Y(*value);
    // A point between two gaps shows as a dot.
    if (havePrevious)
      mask.AddSegment(previousX, previousY, x, y, stroke);
    else
      mask.AddSegment(x, y, x, y, stroke + 1);
    havePrevious = true;
    previousX = x;
    previousY = y;
  }
  mask.BlendOnto(canvas, color);
}

void DrawLegend(Canvas& canvas) {
  const std::string simulated = "simulated peak current";
  const std::string steady = "steady-state amplitude";
  canvas.SetFontSize(8);
  // The text starts 38 pixels in, which leaves 6 to the right of the longer one.
  const int width = 44 + std::max(canvas.TextWidth(simulated), canvas.TextWidth(steady));
  const int left = kRight - 12 - width;
  const int top = kTop + 12;
  canvas.SetPenColor(kMarkerColor);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(left, top, left + width, top + 44);
  CoverageMask mask(canvas.Width(), canvas.Height(), 0, 0, canvas.Width(), canvas.Height());
  mask.AddSegment(left + 10, top + 14.5, left + 32, top + 14.5, kSimulatedStroke);
  mask.BlendOnto(canvas, kSimulatedColor);
  // Using the mask again relies on the blend above having emptied it; otherwise the first sample
  // would be painted over in this colour.
  mask.AddSegment(left + 10, top + 30.5, left + 32, top + 30.5, kSteadyStroke);
  mask.BlendOnto(canvas, kSteadyColor);
  Text(canvas, left + 38, top + 9, simulated);
  Text(canvas, left + 38, top + 25, steady);
}

void DrawResonance(Canvas& canvas, const FrequencyAxis& across, double resonance) {
  const int x = static_cast<int>(std::lround(across.X(resonance) - 0.5));
  constexpr int kDash = 5;
  for (int y = kTop + 1; y < kBottom; y += 2 * kDash)
    Line(canvas, x, y, x, std::min(y + kDash - 1, kBottom - 1), kMarkerColor);
  const std::string label = "f0 = " + GeneralText(resonance, 3) + " Hz";
  canvas.SetFontSize(8);
  const int width = canvas.TextWidth(label);
  const int textLeft = x + 5 + width < kRight - 2 ? x + 5 : x - 5 - width;
  Text(canvas, textLeft, kTop + 4, label);
}

}  // namespace

std::vector<std::string> FrequencyTickLabels(std::span<const double> ticks) {
  // Fewer than six digits would shorten labels that already differ.
  for (int precision = 6;; ++precision) {
    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    for (const double tick : ticks) labels.push_back(GeneralText(tick, precision));
    // At 17 digits only equal ticks share a label, and more digits would not part them.
    if (precision == 17 || std::adjacent_find(labels.begin(), labels.end()) == labels.end())
      return labels;
  }
}

std::vector<std::string> SweepChartNotes(std::span<const SweepPoint> points) {
  std::vector<std::string> notes;
  if (NothingToDraw(points, SimulatedValue)) notes.emplace_back("No simulated peak to draw");
  if (NothingToDraw(points, SteadyValue)) notes.emplace_back("No steady-state amplitude to draw");
  return notes;
}

void DrawSweepChart(Canvas& canvas, std::span<const SweepPoint> points,
                    const CircuitParams& circuit, bool logarithmic) {
  const double low = points.front().frequency;
  const double high = points.back().frequency;
  const FrequencyAxis across(low, high, logarithmic);
  const double highest = HighestCurrent(points);
  const double step = highest > 0 ? NiceStep(highest * 1.05) : 0.2;
  const double top = highest > 0 ? std::ceil(highest * 1.05 / step) * step : 1.0;
  const CurrentAxis up(top);
  canvas.SetBrushColor(kWhite);

  const std::vector<Tick> ticks = logarithmic ? LogTicks(low, high) : LinearTicks(low, high);
  std::vector<double> labelled;
  for (const Tick& tick : ticks)
    if (tick.labelled) labelled.push_back(tick.value);
  const std::vector<std::string> labels = FrequencyTickLabels(labelled);
  auto nextLabel = labels.begin();
  for (const Tick& tick : ticks) {
    const int x = static_cast<int>(std::lround(across.X(tick.value) - 0.5));
    Line(canvas, x, kTop, x, kBottom, tick.labelled ? kGridColor : kMinorGridColor);
    if (!tick.labelled) continue;
    Line(canvas, x, kBottom, x, kBottom + 4, kBlack);
    const std::string& label = *nextLabel++;
    canvas.SetFontSize(8);
    // A long label under the last tick would run past the chart's edge; it moves in instead.
    const int width = canvas.TextWidth(label);
    Text(canvas, std::clamp(x - width / 2, 0, std::max(0, canvas.Width() - width)), kBottom + 7,
         label);
  }
  for (const Tick& tick : LinearTicks(0, top)) {
    const int y = static_cast<int>(std::lround(up.Y(tick.value) - 0.5));
    Line(canvas, kLeft, y, kRight, y, kGridColor);
    Line(canvas, kLeft - 4, y, kLeft, y, kBlack);
    const std::string label = GeneralText(tick.value, 6);
    canvas.SetFontSize(8);
    Text(canvas, kLeft - 7 - canvas.TextWidth(label), y - canvas.TextHeight() / 2, label);
  }
  canvas.SetPenColor(kBlack);
  canvas.SetBrushColor(kWhite);
  canvas.MoveTo(kLeft, kTop);
  canvas.LineTo(kRight, kTop);
  canvas.LineTo(kRight, kBottom);
  canvas.LineTo(kLeft, kBottom);
  canvas.LineTo(kLeft, kTop);

  const double resonance = ResonanceFrequency(circuit);
  if (resonance >= low && resonance <= high) DrawResonance(canvas, across, resonance);

  DrawCurve(canvas, points, across, up, SteadyValue, kSteadyStroke, kSteadyColor);
  DrawCurve(canvas, points, across, up, SimulatedValue, kSimulatedStroke, kSimulatedColor);
  DrawLegend(canvas);
  // Level with the legend's lines, at the left and below the resonance label.
  int noteTop = kTop + 21;
  for (const std::string& note : SweepChartNotes(points)) {
    Text(canvas, kLeft + 12, noteTop, note);
    noteTop += 16;
  }

  canvas.SetFontSize(12);
  const std::string title =
      "U0 = " + ShortestText(circuit.U0) + " V,  R = " + ShortestText(circuit.R) +
      " ohm,  L = " + ShortestText(circuit.L) + " H,  C = " + ShortestText(circuit.C) +
      " F,  span " + ShortestText(circuit.TimeSpan) + " s";
  Text(canvas, (kLeft + kRight - canvas.TextWidth(title)) / 2, 10, title, 12);
  Text(canvas, 12, kTop - 24, "I [A]", 12);
  canvas.SetFontSize(12);
  Text(canvas, (kLeft + kRight - canvas.TextWidth("f [Hz]")) / 2, kBottom + 24, "f [Hz]", 12);
}

}  // namespace rlc
