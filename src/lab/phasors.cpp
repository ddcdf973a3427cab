#include "lab/phasors.h"

#include <algorithm>
#include <cmath>

#include "elementary/trigonometric.h"
#include "lab/ticks.h"
#include "simulation/constants.h"

namespace rlc {
namespace {

using X = Extended;

constexpr std::string_view kNames[kPhasorCount] = {"U", "UR", "UL", "UC", "I"};

double ValueOf(const Readouts& r, ReadoutId id) {
  return r[static_cast<std::size_t>(id)].Value;
}

X Floor(X x) {
  const X k = RoundToIntegral(x);
  return k > x ? k - X{1} : k;
}

// The diagram's circles: a whole number of the tick step that five ticks up to the reach take,
// at or above the reach.
constexpr int kScaleTicks = 5;

double RoundScale(double reach) {
  const X step{TickStep(0, reach, kScaleTicks)};
  return (-Floor(-X{reach} / step) * step).ToDouble();
}

struct Point {
  X Re;
  X Im;
};

}  // namespace

std::optional<PhasorId> PhasorNamed(std::string_view name) {
  for (int k = 0; k < kPhasorCount; ++k)
    if (kNames[k] == name) return static_cast<PhasorId>(k);
  return std::nullopt;
}

PhasorDiagram ComputePhasors(const LabValues& v, double omega, const Readouts& r) {
  PhasorDiagram d;
  const bool generator = v.F > 0;
  d.R = v.R;
  d.X = ValueOf(r, ReadoutId::kX);
  d.Z = ValueOf(r, ReadoutId::kZ);
  d.Phi = ValueOf(r, ReadoutId::kPhi);
  d.PhiRadians = (X{d.Phi} * kPi / X{180}).ToDouble();
  if (!generator) {
    d.TriangleState = PhasorState::kNoGenerator;
  } else if (!std::isfinite(d.R) || !std::isfinite(d.X) || !std::isfinite(d.Z)) {
    d.TriangleState = PhasorState::kBeyondRange;
  } else {
    d.TriangleState = d.Z == 0 ? PhasorState::kUnbounded : PhasorState::kDrawn;
  }

  // The current's direction against U, (cos phi, -sin phi), from |Z| omega C as the readouts
  // take it: R omega C and omega^2 L C - 1 over their root, which stays finite as f -> 0 (where
  // the current leads by 90 degrees) and is (1, 0) at a lossless resonance, where phi is 0.
  const X R{v.R};
  const X w = X{omega} * X{v.C};
  const X y = X{omega} * X{omega} * X{v.L} * X{v.C} - X{1};
  const X zw = Sqrt(R * w * R * w + y * y);
  const X c = zw == X{} ? X{1} : R * w / zw;
  const X s = zw == X{} ? X{} : -y / zw;
  const X phi{d.Phi};
  const double u0 = generator ? v.U0 : 0;
  // An infinite amplitude (R = 0 at resonance) has no arrow to draw.
  const auto set = [&d](PhasorId id, double amplitude, X degrees, X re, X im) {
    const X a = std::isfinite(amplitude) ? X{amplitude} : X{};
    d.Phasors[static_cast<std::size_t>(id)] = {amplitude, degrees.ToDouble(), a * re, a * im};
  };
  set(PhasorId::kU, u0, X{}, X{1}, X{});
  set(PhasorId::kUR, ValueOf(r, ReadoutId::kUR), -phi, c, s);
  set(PhasorId::kUL, ValueOf(r, ReadoutId::kUL), X{90} - phi, -s, c);
  set(PhasorId::kUC, ValueOf(r, ReadoutId::kUC), X{-90} - phi, s, -c);
  set(PhasorId::kI, ValueOf(r, ReadoutId::kI), -phi, c, s);

  // U_R and U_L stand at right angles; the chain's farthest tip is U_R + U_L or U itself.
  const X ur{ValueOf(r, ReadoutId::kUR)};
  const X ul{ValueOf(r, ReadoutId::kUL)};
  const double reach = std::max(X{u0}, Sqrt(ur * ur + ul * ul)).ToDouble();
  const double current = ValueOf(r, ReadoutId::kI);
  bool finite = std::isfinite(reach);
  for (const Phasor& p : d.Phasors) finite = finite && std::isfinite(p.Amplitude);
  if (!generator || v.U0 == 0) {
    d.State = PhasorState::kNoGenerator;
  } else if (r[static_cast<std::size_t>(ReadoutId::kI)].Note == ReadoutNote::kInfiniteInTheLimit) {
    d.State = PhasorState::kUnbounded;
  } else if (!finite) {
    d.State = PhasorState::kBeyondRange;
  } else {
    d.State = PhasorState::kDrawn;
    d.VoltageScale = RoundScale(reach);
    d.CurrentScale = RoundScale(current);
  }
  return d;
}

PhasorPicture PhasorArrows(const PhasorDiagram& d, double omega, std::optional<double> moment) {
  // (cos, sin) of the turn: 0 at rest, omega t + pi at a moment.
  X cosine{1};
  X sine{};
  if (moment) {
    const ExtendedSineCosine sc = SinCos(X{omega} * X{*moment});
    cosine = -sc.Cosine;
    sine = -sc.Sine;
  }
  const auto turned = [&](PhasorId id) {
    const Phasor& p = d.Phasors[static_cast<std::size_t>(id)];
    return Point{p.Real * cosine - p.Imaginary * sine, p.Real * sine + p.Imaginary * cosine};
  };
  PhasorPicture picture;
  std::array<PhasorArrow, kPhasorCount>& arrows = picture.Arrows;
  const auto place = [&](PhasorId id, Point tail) {
    const Point own = turned(id);
    const Point head{tail.Re + own.Re, tail.Im + own.Im};
    arrows[static_cast<std::size_t>(id)] = {own.Im.ToDouble(),  tail.Re.ToDouble(),
                                            tail.Im.ToDouble(), head.Re.ToDouble(),
                                            head.Im.ToDouble(), Atan2(own.Im, own.Re).ToDouble()};
    return head;
  };
  const Point origin{X{}, X{}};
  place(PhasorId::kU, origin);
  place(PhasorId::kI, origin);
  const Point afterR = place(PhasorId::kUR, origin);
  const Point afterL = place(PhasorId::kUL, afterR);
  place(PhasorId::kUC, afterL);
  const X turn = moment ? Atan2(sine, cosine) : X{};
  picture.PhiMiddle = (turn - X{d.Phi} * kPi / X{360}).ToDouble();
  return picture;
}

double PlayedMoment(double moment, double seconds, double frequency, double span) {
  if (!(frequency > 0)) return moment;
  const X period = X{1} / X{frequency};
  const X played = std::clamp(X{seconds}, X{}, X{kLongestPlayStep});
  X t = X{moment} + played * period / X{kSecondsPerPeriod};
  const X end{span};
  if (t > end) {
    const X periods = Floor(end / period);
    const X wrap = periods >= X{1} ? periods * period : end;
    t = t - wrap * (Floor((t - end) / wrap) + X{1});
  }
  return t.ToDouble();
}

}  // namespace rlc
