#pragma once
// A class's table as the runtime uses it: its name and base, its own
// operations in order with their attributes, the window-event entries (for a
// window class), and the maker that RuntimeNewObject calls.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/text/Text.h"

namespace platform {

class Window;

enum class WindowEvent { Layout, CreateControls, Open, Resized, Resizing, Close };

struct OperationEntry {
  String name;
  String signature;
  std::vector<std::pair<String, String>> attributes;  // e.g. {"__Scope", "Public"}
};

struct ClassTable {
  String name;         // e.g. "Window2"
  String registeredName;  // e.g. "Window2.Window2", the name windows are found by
  String base;         // e.g. "Window"
  std::vector<OperationEntry> operations;
  std::vector<std::pair<WindowEvent, std::function<void(Window&)>>> windowEvents;
  std::function<std::unique_ptr<Object>()> make;  // nullptr for classes not made by the runtime
  // The window's CancelClose event, asked before it closes: true keeps it
  // open. Empty: the window always closes.
  std::function<bool(Window&)> cancelClose = nullptr;
};

}  // namespace platform
