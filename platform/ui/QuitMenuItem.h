#pragma once
// The platform's quit item. Choosing it, or pressing its shortcut, closes
// every open window (each one's Close event runs) and then asks the
// application to quit with 0. No handler of the program is involved.
#include "platform/ui/MenuItem.h"

namespace platform {

class QuitMenuItem : public MenuItem {
 public:
  bool isQuitItem() const override { return true; }

  // The quit action itself: closes every open window, then quits; a window
  // that stays open (its CancelClose kept it) stops the quit. Runs at once
  // (the menu defers it to the next turn of the event loop, so that the menu
  // is left before its window goes).
  static void quitAction();
};

}  // namespace platform
