/*
 * Formats the closing placement and derives the scroll bar's range.
 */
#include "window/Placement.h"

#include <algorithm>

namespace placement {

namespace {
int32_t edgeOrDefault(int32_t v) { return v < 0 || v > 1000 ? 50 : v; }
}  // namespace

platform::String closingText(int32_t left, int32_t top, int32_t width, int32_t height) {
  using platform::Str;
  return Str(edgeOrDefault(left)) + "," + Str(edgeOrDefault(top)) + "," + Str(std::max(width, 700)) + "," +
         Str(std::max(height, 500));
}

// A canvas of 1000 in a window of 834 gives 166; a canvas shorter than the window gives 0.
int32_t scrollMaximum(int32_t canvasHeight, int32_t windowHeight) { return std::max(0, canvasHeight - windowHeight); }

}  // namespace placement
