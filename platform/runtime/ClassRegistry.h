#pragma once
// The runtime's classes by name. A table is registered once, when the
// initialiser step builds it (or on the spot at its first lookup).
#include <memory>

#include "platform/runtime/ClassTable.h"

namespace platform {

class ClassRegistry {
 public:
  // Registers the table under its name; a second table of one name replaces
  // the first (tests).
  static void registerTable(std::shared_ptr<const ClassTable> table);
  // The table of that name, or nullptr.
  static const ClassTable* lookup(const String& name);
  // A new object from the table's maker; NilObjectException when the class
  // is unknown or has no maker.
  static std::unique_ptr<Object> RuntimeNewObject(const String& name);
  // Forgets every table (tests).
  static void clear();
};

}  // namespace platform
