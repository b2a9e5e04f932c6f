#pragma once
// The shell plug-in's entry table.
//
// The plug-in is linked into the program and found by its name; the binding
// step looks each entry up by name, in table order, and tests nothing. A call
// through an entry that was not found raises FunctionNotFoundException.
#include <array>
#include <functional>

#include "platform/Text.h"

namespace platform {

class PluginRuntime {
 public:
  static constexpr int kEntryCount = 13;
  // The names looked up, in table order.
  static const std::array<const char*, kEntryCount>& EntryNames();

  using Entry = void*;  // opaque entry address; nullptr when not found
  // Gives a handle for the plug-in of that name, or nullptr.
  static void* RuntimeLoadPlugin(const String& name);
  // Makes the table of `count` empty entries and gives it.
  static std::array<Entry, kEntryCount>* RuntimeAllocatePluginEntrypointsTable(int count);
  // The entry of that name in the plug-in, or nullptr.
  static Entry RuntimeLookupPluginEntrypoint(void* plugin, const String& name);
  // Loads "RBShell.xojo_plugin:0" and fills the table by name, in order.
  static void InitPluginEntrypoints();
  // The bound table (all entries nullptr before the binding).
  static std::array<Entry, kEntryCount>& Entrypoints();
  // Forgets the binding (tests).
  static void Reset();
  // Called once per name looked up, in order (tests record the trace).
  static std::function<void(const String&)>& LookupObserver();
};

}  // namespace platform
