#pragma once
// A window class's table: the runtime's class table with the handlers that
// the window's six events run and the question asked before it closes.
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/ClassTable.h"

namespace platform {

class Window;

enum class WindowEvent { Layout, CreateControls, Open, Resized, Resizing, Close };

struct WindowClass : ClassTable {
  // Run in this order when the event is raised; one that throws is reported
  // and the rest still run.
  std::vector<std::pair<WindowEvent, std::function<void(Window&)>>> windowEvents;
  // The window's CancelClose event, asked before it closes: true keeps it
  // open. Empty: the window always closes.
  std::function<bool(Window&)> cancelClose = nullptr;

  // The window class registered under that name, or nil when none is or the
  // class is no window class.
  static const WindowClass* lookup(const String& name);
};

}  // namespace platform
