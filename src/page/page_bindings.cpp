// The page's module: PageForm for JavaScript, with the inputs and results as plain objects and the
// bytes as Uint8Arrays.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <span>
#include <string>

#include "page/page_form.h"

namespace {

using emscripten::val;

// A Uint8Array of its own, which stays valid when the module's memory grows.
val CopiedBytes(const std::string& bytes) {
  // The typed_memory_view only points at the string's bytes in the module's memory. Constructing a
  // Uint8Array from it copies them, which the callers need because their strings are temporaries
  // that end with the call.
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(),
                                          reinterpret_cast<const std::uint8_t*>(bytes.data())));
}

}  // namespace

EMSCRIPTEN_BINDINGS(rlc_page) {
  using namespace emscripten;
  using rlc::PageForm;

  // Passed by value: embind reads these properties from a plain JavaScript object and throws a
  // TypeError when one is missing, so a field added here must also be supplied by the page.
  value_object<rlc::FormInputs>("FormInputs")
      .field("U0", &rlc::FormInputs::U0)
      .field("R", &rlc::FormInputs::R)
      .field("L", &rlc::FormInputs::L)
      .field("C", &rlc::FormInputs::C)
      .field("Period", &rlc::FormInputs::Period)
      .field("TimeSpan", &rlc::FormInputs::TimeSpan)
      .field("Imax", &rlc::FormInputs::Imax);

  // The result arrives as a plain object with nothing to free. Its property names start in lower
  // case, unlike the C++ members.
  value_object<rlc::CommandResult>("CommandResult")
      .field("error", &rlc::CommandResult::Error)
      .field("label", &rlc::CommandResult::Label)
      .field("legendVisible", &rlc::CommandResult::LegendVisible)
      .field("plotDescription", &rlc::CommandResult::PlotDescription)
      .field("canvasChanged", &rlc::CommandResult::CanvasChanged);

  // JavaScript holds a handle to a C++ object, which lives until the page calls delete() on it.
  class_<PageForm>("PageForm")
      .constructor<std::string>()
      .function("setDecimalSymbol",
                optional_override([](PageForm& form, const std::string& symbol) {
                  // The std::string parameter holds the JavaScript text as UTF-8 and outlives the
                  // call that views it.
                  form.SetDecimalSymbol(symbol);
                }))
      .function("filterKey", optional_override([](const PageForm& form, const std::string& key) {
                  // Length counts UTF-8 bytes here: "5" is one byte and gets filtered, while "é"
                  // is two and comes back unchanged.
                  return form.FilterKey(key);
                }))
      .function("btnRunClick", &PageForm::BtnRunClick)
      .function("scrTChange", &PageForm::ScrTChange)
      .function("udImaxClick", &PageForm::UdImaxClick)
      .function("hasCanvas", &PageForm::HasCanvas)
      // A view into the module's memory, not a copy: the page paints it at once.
      .function("pixels", optional_override([](PageForm& form) {
                  // The bytes belong to the form's own buffer: the next call rewrites them, and
                  // memory growth detaches the view, so the page must not keep it.
                  const std::span<const std::uint8_t> rgba = form.Pixels();
                  return val(typed_memory_view(rgba.size(), rgba.data()));
                }))
      .function("hasRun", &PageForm::HasRun)
      .function("tipAt", &PageForm::TipAt)
      .function("pngBytes", optional_override(
                                [](const PageForm& form) { return CopiedBytes(form.PngBytes()); }))
      .function("csvBytes", optional_override(
                                [](const PageForm& form) { return CopiedBytes(form.CsvBytes()); }))
      .function("fileName",
                optional_override([](const PageForm& form, const std::string& extension) {
                  return form.FileName(extension);
                }))
      .function("errorTitle", &PageForm::ErrorTitle);
}
