/*
 * Writes the closing placement, passing left and top through EdgeOrDefault and raising width and
 * height to 700 and 500.
 */
#include "window/ClosePlacement.h"

#include <algorithm>

namespace {
int32_t EdgeOrDefault(int32_t v) { return v < 0 || v > 1000 ? 50 : v; }
}  // namespace

platform::String ClosePlacement::Text(int32_t left, int32_t top, int32_t width, int32_t height) {
  using platform::Str;
  return Str(EdgeOrDefault(left)) + "," + Str(EdgeOrDefault(top)) + "," + Str(std::max(width, 700)) + "," +
         Str(std::max(height, 500));
}
