#pragma once

class QWidget;

namespace rlc {

// The form stores its fonts in points, meant for 96 dots per inch. Every font set on root or on
// one of its descendants is pinned to that pixel height whatever the screen's density, and falls
// back to a sans-serif face of similar widths where the named family is missing.
void PinFormFonts(QWidget& root);

}  // namespace rlc
