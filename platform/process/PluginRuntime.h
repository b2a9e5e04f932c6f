#pragma once
// The shell plug-in's entry table.
//
// The plug-in is linked into the program and found by its name; the binding
// step looks each entry up by name, in table order, and tests nothing. An
// entry that the plug-in does not export, or exports in another shape,
// stays empty, and a call through it raises FunctionNotFoundException.
#include <array>
#include <functional>
#include <optional>

#include "platform/process/ShellPlugin.h"
#include "platform/text/Text.h"

namespace platform {

// The bound entries, in table order; each empty until bound.
struct ShellEntries {
  ShellActionFn init = nullptr;
  ShellActionFn exit = nullptr;
  ShellTextFn execute = nullptr;
  ShellTextPairFn executeWithParameters = nullptr;
  ShellReadFn readAll = nullptr;
  ShellTextFn write = nullptr;
  ShellTextFn writeLine = nullptr;
  ShellActionFn close = nullptr;
  ShellActionFn poll = nullptr;
  ShellResultGetFn resultGet = nullptr;
  ShellModeSetFn modeSet = nullptr;
  ShellCanonicalGetFn canonicalGet = nullptr;
  ShellCanonicalSetFn canonicalSet = nullptr;
};

// A plug-in linked into the program, as the loader gives it.
struct LinkedPlugin;

class PluginRuntime {
 public:
  static constexpr int kEntryCount = 13;
  // The names looked up, in table order.
  static const std::array<const char*, kEntryCount>& entryNames();

  // The plug-in of that name (a ":index" suffix picks its one part), or
  // nullptr.
  static const LinkedPlugin* RuntimeLoadPlugin(const String& name);
  // Makes the table of `count` empty entries and gives it; nullptr for any
  // count but kEntryCount.
  static ShellEntries* RuntimeAllocatePluginEntrypointsTable(int count);
  // The entry of that name in the plug-in; nothing when there is none.
  static std::optional<ShellExport> RuntimeLookupPluginEntrypoint(const LinkedPlugin* plugin, const String& name);
  // Loads "RBShell.xojo_plugin:0" and fills the table by name, in order.
  static void InitPluginEntrypoints();
  // The bound table.
  static ShellEntries& entrypoints();
  // Whether entry `index` (0-based, table order) is bound.
  static bool isBound(int index);
  // Empties entry `index`, or the whole table (tests).
  static void unbind(int index);
  static void reset();
  // Called once per name looked up, in order (tests record the trace).
  static std::function<void(const String&)>& lookupObserver();
};

}  // namespace platform
