#pragma once
// A class's table as the runtime keeps it: the name it is looked up by, the
// name its objects are found by, and the maker that RuntimeNewObject calls.
// A kind of class with entries of its own extends it (a window class's, in
// platform/ui/WindowClass.h), so a table is handled through this base and
// copied or destroyed as its own kind.
#include <functional>
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/text/Text.h"

namespace platform {

struct ClassTable {
  ClassTable() = default;
  ClassTable(const ClassTable&) = default;
  ClassTable& operator=(const ClassTable&) = default;
  virtual ~ClassTable() = default;

  String name;            // e.g. "Window2"
  String registeredName;  // e.g. "Window2.Window2", the name its objects are found by
  std::function<std::unique_ptr<Object>()> make;  // nullptr for classes not made by the runtime
};

}  // namespace platform
