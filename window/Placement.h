#pragma once
// The window's placement, as data: what it stores when it closes, and the
// scroll bar's range.
#include <cstdint>

#include "platform/text/Text.h"

namespace placement {

// The placement that the window stores when it closes: left and top are
// kept within 0 to 1000 (50 otherwise), width is at least 700 and height at
// least 500, with no upper limit. Written as four decimal numbers joined by
// "," with no line end.
platform::String closingText(int32_t left, int32_t top, int32_t width, int32_t height);

// The scroll bar's maximum: it brings the canvas's lower edge exactly to
// the window's lower edge, and is never below 0.
int32_t scrollMaximum(int32_t canvasHeight, int32_t windowHeight);

}  // namespace placement
