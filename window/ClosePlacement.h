#pragma once
// The placement that the window stores when it closes: left and top are
// kept within 0 to 1000 (50 otherwise), width is at least 700 and height at
// least 500, with no upper limit. Written as four decimal numbers joined by
// "," with no line end.
#include <cstdint>

#include "platform/text/Text.h"

class ClosePlacement {
 public:
  static platform::String Text(int32_t left, int32_t top, int32_t width, int32_t height);
};
