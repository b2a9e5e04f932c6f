#pragma once
// The shell plug-in, linked into the program: its name and its exported
// entries, found by name. Each entry works on the state of one Shell object.
#include <cstdint>
#include <optional>
#include <variant>

#include "platform/text/Text.h"

namespace platform {

// What one Shell object holds for the plug-in between calls.
struct ShellState {
  int32_t timeOutMs = 10000;  // below 1: no time-out
  int32_t mode = 0;
  int32_t errorCode = 0;
  String result;
  bool outputCut = false;  // the last command's standard output passed the runner's limit
  bool canonical = false;
};

// The shapes of the plug-in's exports; entries of one shape share a type.
using ShellActionFn = void (*)(ShellState*);                                  // __init, __exit, Close, Poll
using ShellTextFn = void (*)(ShellState*, const String&);                     // Execute, Write, WriteLine
using ShellTextPairFn = void (*)(ShellState*, const String&, const String&);  // Execute with parameters
using ShellReadFn = String (*)(ShellState*);                                  // ReadAll
using ShellResultGetFn = String (*)(const ShellState*);                       // Result.Get
using ShellModeSetFn = void (*)(ShellState*, int32_t);                        // Mode.Set
using ShellCanonicalGetFn = bool (*)(const ShellState*);                      // Canonical.Get
using ShellCanonicalSetFn = void (*)(ShellState*, bool);                      // Canonical.Set

// One export, in its own shape.
using ShellExport = std::variant<ShellActionFn, ShellTextFn, ShellTextPairFn, ShellReadFn, ShellResultGetFn,
                                 ShellModeSetFn, ShellCanonicalGetFn, ShellCanonicalSetFn>;

class ShellPlugin {
 public:
  // The name the plug-in is loaded by, without its ":index" suffix.
  static const char* Name();
  // The entry exported under `name`; nothing when the plug-in has none.
  static std::optional<ShellExport> entry(const String& name);
};

}  // namespace platform
