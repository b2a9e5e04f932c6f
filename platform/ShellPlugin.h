#pragma once
// The shell plug-in, linked into the program: its name and its exported
// entries, found by name. Each entry takes the Shell object it works on.
#include <cstdint>

#include "platform/Text.h"

namespace platform {

class Shell;

class ShellPlugin {
 public:
  // The entries' shapes, by the names they are exported under.
  using InitFn = void (*)(Shell*);                                           // "Shell.__init"
  using ExitFn = void (*)(Shell*);                                           // "Shell.__exit"
  using ExecuteFn = void (*)(Shell*, const String&);                         // "Shell.Execute(command as String)"
  using ExecuteWithParametersFn = void (*)(Shell*, const String&, const String&);
  using ReadAllFn = String (*)(Shell*);                                      // "Shell.ReadAll() as String"
  using WriteFn = void (*)(Shell*, const String&);                           // Write, WriteLine
  using ActionFn = void (*)(Shell*);                                         // Close, Poll
  using ResultGetFn = String (*)(const Shell*);                              // "Shell.Result.Get"
  using ModeSetFn = void (*)(Shell*, int32_t);                               // "Shell.Mode.Set"
  using CanonicalGetFn = bool (*)(const Shell*);                             // "Shell.Canonical.Get"
  using CanonicalSetFn = void (*)(Shell*, bool);                             // "Shell.Canonical.Set"

  // The name the plug-in is loaded by, without its ":index" suffix.
  static const char* Name();
  // The address of the entry exported under `name`, or nullptr.
  static void* Entry(const String& name);
};

}  // namespace platform
