// The page's module: the form for JavaScript as the class PageForm, with the inputs and results as
// plain objects and the bytes as Uint8Arrays.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

#include "form/form_model.h"
#include "form/rgba_pixels.h"
#include "window_text/window_title.h"

namespace {

using emscripten::val;

// The desktop names its error box after its executable.
constexpr std::string_view kExecutable = "rlc-circuit";

// The form with the room for its pixels as the page paints them.
struct PageForm {
  explicit PageForm(const std::string& decimalSymbol) : form(rlc::DecimalOfSymbol(decimalSymbol)) {}

  rlc::FormModel form;
  std::vector<std::uint8_t> rgba;
};

// A Uint8Array of its own, which stays valid when the module's memory grows.
val CopiedBytes(const std::string& bytes) {
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(),
                                          reinterpret_cast<const std::uint8_t*>(bytes.data())));
}

}  // namespace

EMSCRIPTEN_BINDINGS(rlc_page) {
  using namespace emscripten;

  value_object<rlc::FormInputs>("FormInputs")
      .field("U0", &rlc::FormInputs::U0)
      .field("R", &rlc::FormInputs::R)
      .field("L", &rlc::FormInputs::L)
      .field("C", &rlc::FormInputs::C)
      .field("Period", &rlc::FormInputs::Period)
      .field("TimeSpan", &rlc::FormInputs::TimeSpan)
      .field("Imax", &rlc::FormInputs::Imax);

  // The page shows every result in full; what a command set anew matters only to the desktop's
  // accessibility events.
  value_object<rlc::CommandResult>("CommandResult")
      .field("error", &rlc::CommandResult::Error)
      .field("label", &rlc::CommandResult::Label)
      .field("legendVisible", &rlc::CommandResult::LegendVisible)
      .field("plotDescription", &rlc::CommandResult::PlotDescription)
      .field("canvasChanged", &rlc::CommandResult::CanvasChanged);

  class_<PageForm>("PageForm")
      .constructor<std::string>()
      .function("setDecimalSymbol",
                optional_override([](PageForm& page, const std::string& symbol) {
                  page.form.SetDecimal(rlc::DecimalOfSymbol(symbol));
                }))
      .function("filterKey", optional_override([](const PageForm& page, const std::string& key) {
                  return page.form.FilterKey(std::string_view(key));
                }))
      .function("btnRunClick", optional_override([](PageForm& page, const rlc::FormInputs& inputs) {
                  return page.form.BtnRunClick(inputs);
                }))
      .function("scrTChange", optional_override([](PageForm& page, const rlc::FormInputs& inputs) {
                  return page.form.ScrTChange(inputs);
                }))
      .function("udImaxClick", optional_override([](PageForm& page, const rlc::FormInputs& inputs) {
                  return page.form.UdImaxClick(inputs);
                }))
      .function("hasCanvas", optional_override([](const PageForm& page) {
                  return page.form.ShownCanvas() != nullptr;
                }))
      // A view into the module's memory, not a copy, valid until the next call: the page paints
      // it at once. Empty before the canvas exists.
      .function("pixels", optional_override([](PageForm& page) {
                  if (const rlc::Canvas* canvas = page.form.ShownCanvas())
                    rlc::RgbaPixels(*canvas, page.rgba);
                  return val(typed_memory_view(page.rgba.size(), page.rgba.data()));
                }))
      .function("hasRun",
                optional_override([](const PageForm& page) { return page.form.HasRun(); }))
      .function("tipAt", optional_override([](const PageForm& page, int column) {
                  return page.form.TipAt(column);
                }))
      .function("pngBytes", optional_override([](const PageForm& page) {
                  return CopiedBytes(page.form.PngBytes());
                }))
      .function("csvBytes", optional_override([](const PageForm& page) {
                  return CopiedBytes(page.form.CsvBytes());
                }))
      .function("fileName",
                optional_override([](const PageForm& page, const std::string& extension) {
                  return page.form.FileName(extension);
                }))
      .function("errorTitle", optional_override([](const PageForm&) {
                  return rlc::ApplicationTitle(kExecutable);
                }));
}
