#pragma once

class QScrollBar;

namespace rlc {

// Makes the arrow keys of a horizontal scroll bar step along its axis, as the web page's bar
// does: Right and Down towards the maximum, Left and Up towards the minimum. Qt's scroll bar
// inverts its controls so that Up and Page Up scroll towards the top, which turns Right towards
// the minimum as well; the filter this installs, a child of bar, sets Left and Right straight.
void StepArrowKeysAlongTheBar(QScrollBar& bar);

}  // namespace rlc
