#pragma once
// Keeps a window where the user can reach it: its top edge (title and menu
// bar) on a screen's available area, and no larger than that area.
//
// A window whose top edge shows on some screen and that fits that screen
// keeps its bounds exactly. One larger than the screen that shows its top
// edge is shrunk to that screen's area, never below its minimum size, and
// moved as little as keeps it inside. One whose top edge shows on no screen
// is moved (and shrunk if need be) onto the screen nearest to the middle of
// its top edge. With no screens nothing changes.
#include <cstdint>
#include <vector>

namespace platform {

class Window;

// A rectangle in screen pixels: the content area of a window (its menu bar
// and title lie above it), or a screen's available area.
struct ScreenRect {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct SizeLimits {
  int32_t minWidth = 0, minHeight = 0;
};

// How much of the top edge must show for a window to count as on a screen:
// enough to grab it (or the whole edge of a narrower window).
constexpr int32_t kReachableEdge = 100;

// The bounds the window takes. `above` is the height of what lies above the
// content area (menu bar and title), which must show too.
ScreenRect fitOnScreen(const ScreenRect& bounds, int32_t above, const SizeLimits& limits,
                       const std::vector<ScreenRect>& screens);

// Applies fitOnScreen to the window against the screens' available areas;
// the title's height is the style's estimate when the window has no frame
// yet.
void keepOnScreen(Window& window);

}  // namespace platform
