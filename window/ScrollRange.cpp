/*
 * The canvas height beyond the window, floored at 0.
 */
#include "window/ScrollRange.h"

#include <algorithm>

int32_t ScrollRange::Maximum(int32_t canvasHeight, int32_t windowHeight) {
  return std::max(0, canvasHeight - windowHeight);
}
