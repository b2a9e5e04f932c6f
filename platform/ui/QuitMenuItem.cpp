#include "platform/ui/QuitMenuItem.h"

#include <algorithm>

#include "platform/ui/Interaction.h"
#include "platform/ui/Window.h"

namespace platform {

void QuitMenuItem::quitAction() {
  // Closing a window drops it from the open windows: work on a copy. A
  // window that stays open (its CancelClose kept it) cancels the quit.
  const std::vector<Window*> open = Window::openWindows();
  for (Window* w : open) {
    const auto& now = Window::openWindows();
    if (std::find(now.begin(), now.end(), w) != now.end() && !w->Close()) return;
  }
  Interaction::Quit(0);
}

}  // namespace platform
