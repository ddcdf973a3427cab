// The lab for JavaScript: Lab with strings in and out, the traces as views into the module's
// memory and the ticks as a Float64Array of their own; the QR code of a text.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/qr_code.h"

// Lab takes string_view, while embind turns JavaScript strings into std::string, so the methods
// with text arguments are wrapped in lambdas. Those with numbers alone, or with no arguments, are
// bound directly.
EMSCRIPTEN_BINDINGS(rlc_lab) {
  using namespace emscripten;
  using rlc::Lab;
  using S = const std::string&;

  // An object made from JavaScript lives in the module's memory until its delete() is called; the
  // garbage collector alone is not to be relied on for that.
  class_<Lab>("Lab")
      .constructor<>()
      .function("setDecimalSymbol", optional_override([](Lab& lab, S symbol) {
                  // The symbol arrives as a string, not a char. Anything but exactly "," selects
                  // the point, also an empty string.
                  lab.SetDecimalSymbol(symbol == "," ? ',' : '.');
                }))
      .function("setInput",
                optional_override([](Lab& lab, S key, S text) { return lab.SetInput(key, text); }))
      .function("inputText",
                optional_override([](const Lab& lab, S key) { return lab.InputText(key); }))
      .function("defaultText",
                optional_override([](const Lab& lab, S key) { return lab.DefaultText(key); }))
      .function("sliderMax",
                optional_override([](const Lab& lab, S key) { return lab.SliderMax(key); }))
      .function("sliderPosition",
                optional_override([](const Lab& lab, S key) { return lab.SliderPosition(key); }))
      .function("sliderText", optional_override([](const Lab& lab, S key, int position) {
                  return lab.SliderText(key, position);
                }))
      .function("sliderValueText", optional_override([](const Lab& lab, S key, int position) {
                  return lab.SliderValueText(key, position);
                }))
      .function("shareText",
                optional_override([](const Lab& lab, S key) { return lab.ShareText(key); }))
      .function("fieldTextFromShare", optional_override([](const Lab& lab, S text) {
                  return lab.FieldTextFromShare(text);
                }))
      .function("update", &Lab::Update)
      .function("pointCount", &Lab::PointCount)
      .function("divergedAt", &Lab::DivergedAt)
      .function("spanInForce", &Lab::SpanInForce)
      .function("stepWidth", &Lab::StepWidth)
      // A view into the module's memory, valid until the next update.
      .function("trace", optional_override([](Lab& lab, S name) {
                  // The lab is not const here, because asking for UR or UL may first fill them in.
                  const std::span<const double> values = lab.Trace(name);
                  // Nothing is copied: the view shows the vector inside lab. A growth of the
                  // module's memory detaches such views too, so a caller that keeps the numbers
                  // has to copy them.
                  return val(typed_memory_view(values.size(), values.data()));
                }))
      .function("readoutValue",
                optional_override([](const Lab& lab, S id) { return lab.ReadoutValue(id); }))
      .function("readoutText",
                optional_override([](const Lab& lab, S id) { return lab.ReadoutText(id); }))
      .function("readoutNote",
                optional_override([](const Lab& lab, S id) { return lab.ReadoutNote(id); }))
      .function("formatSi", optional_override([](const Lab& lab, double value, S unit) {
                  return lab.FormatSi(value, unit);
                }))
      .function(
          "ticks", optional_override([](const Lab& lab, double low, double high, int count) {
            const std::vector<double> ticks = lab.Ticks(low, high, count);
            // The vector is gone when the lambda returns, so a bare view would dangle.
            // Constructing a Float64Array from the view copies the numbers into memory that
            // JavaScript owns.
            return val::global("Float64Array").new_(typed_memory_view(ticks.size(), ticks.data()));
          }))
      .function("tickText",
                optional_override([](const Lab& lab, double value, double step, S unit) {
                  return lab.TickText(value, step, unit);
                }))
      .function("csv", &Lab::Csv)
      // The phasors: 0 drawn, 1 no generator, 2 unbounded, 3 beyond range (PhasorState).
      .function("phasorState", optional_override([](const Lab& lab) {
                  // Handed over as a plain number, so the enum needs no registration with embind.
                  return static_cast<int>(lab.Phasors().State);
                }))
      .function("phasorAmplitude", optional_override([](const Lab& lab, S name) {
                  const std::optional<rlc::PhasorId> id = rlc::PhasorNamed(name);
                  // An unknown name gives 0, which a caller cannot tell from a phasor whose
                  // amplitude is zero.
                  return id ? lab.Phasors().Phasors[static_cast<std::size_t>(*id)].Amplitude : 0.0;
                }))
      .function("phasorDegrees", optional_override([](const Lab& lab, S name) {
                  const std::optional<rlc::PhasorId> id = rlc::PhasorNamed(name);
                  return id ? lab.Phasors().Phasors[static_cast<std::size_t>(*id)].Degrees : 0.0;
                }))
      .function("phasorScale", optional_override([](const Lab& lab, S unit) {
                  // Any unit other than "A" gets the voltage scale.
                  return unit == "A" ? lab.Phasors().CurrentScale : lab.Phasors().VoltageScale;
                }))
      // Per arrow in the order U, UR, UL, UC, I: its value, tail x and y, head x and y, angle;
      // then the angle halfway from U to I.
      .function(
          "phasorArrows", optional_override([](const Lab& lab, bool atMoment, double moment) {
            // The flag decides whether moment counts. When it is false, moment is ignored and the
            // arrows are those at rest, so 0 remains usable as a real moment.
            const rlc::PhasorPicture picture =
                lab.PhasorArrowsAt(atMoment ? std::optional<double>(moment) : std::nullopt);
            std::vector<double> numbers;
            for (const rlc::PhasorArrow& a : picture.Arrows)
              numbers.insert(numbers.end(), {a.Value, a.TailX, a.TailY, a.HeadX, a.HeadY, a.Angle});
            numbers.push_back(picture.PhiMiddle);
            // Copied for the same reason as the ticks: numbers ends with this call.
            return val::global("Float64Array")
                .new_(typed_memory_view(numbers.size(), numbers.data()));
          }))
      .function("triangleState", optional_override([](const Lab& lab) {
                  return static_cast<int>(lab.Phasors().TriangleState);
                }))
      // "R", "X", "Z" in ohms, "phi" in degrees, "phiRadians".
      .function("triangleValue", optional_override([](const Lab& lab, S name) {
                  const rlc::PhasorDiagram& d = lab.Phasors();
                  // The names are tried in turn, and one that matches none of the first four gets
                  // the angle in radians, so a misspelt name is not reported.
                  return name == "R"     ? d.R
                         : name == "X"   ? d.X
                         : name == "Z"   ? d.Z
                         : name == "phi" ? d.Phi
                                         : d.PhiRadians;
                }))
      .function("playedMoment", &Lab::PlayedMoment);

  // { size, modules }: the modules row after row, 1 for dark; size 0 for a text too long.
  function("qrCode", optional_override([](S text) {
             const rlc::QrCode code = rlc::EncodeQr(text);
             // A Uint8Array is made from bytes lying side by side, so the modules are first
             // brought into that form, whatever type the code keeps them in.
             const std::vector<unsigned char> modules(code.Modules.begin(), code.Modules.end());
             // A plain JavaScript object with its own copy of the modules, so it needs no delete()
             // and outlives code and modules here.
             val result = val::object();
             result.set("size", code.Size);
             result.set(
                 "modules",
                 val::global("Uint8Array").new_(typed_memory_view(modules.size(), modules.data())));
             return result;
           }));
}
