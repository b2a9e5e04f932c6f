#pragma once
// The scroll bar's range: its maximum brings the canvas's lower edge exactly
// to the window's lower edge (never below 0), and a page is one window's
// height.
#include <cstdint>

class ScrollRange {
 public:
  static int32_t Maximum(int32_t canvasHeight, int32_t windowHeight);
};
