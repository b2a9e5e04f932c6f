/*
 * Looks up a registered class table by name and keeps it only when it is a window class.
 */
#include "platform/ui/WindowClass.h"

#include "platform/runtime/ClassRegistry.h"

namespace platform {

const WindowClass* WindowClass::lookup(const String& name) {
  return dynamic_cast<const WindowClass*>(ClassRegistry::lookup(name));
}

}  // namespace platform
