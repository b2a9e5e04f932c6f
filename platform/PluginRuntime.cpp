#include "platform/PluginRuntime.h"

#include "platform/ShellPlugin.h"

namespace platform {

namespace {

// A plug-in linked into the program: its name and its look-up by entry name.
struct LinkedPlugin {
  const char* name;
  void* (*entry)(const String&);
};

const std::array<LinkedPlugin, 1>& LinkedPlugins() {
  static const std::array<LinkedPlugin, 1> plugins = {{{ShellPlugin::Name(), &ShellPlugin::Entry}}};
  return plugins;
}

std::array<PluginRuntime::Entry, PluginRuntime::kEntryCount>& Table() {
  static std::array<PluginRuntime::Entry, PluginRuntime::kEntryCount> table{};
  return table;
}

}  // namespace

const std::array<const char*, PluginRuntime::kEntryCount>& PluginRuntime::EntryNames() {
  static const std::array<const char*, kEntryCount> names = {
      "Shell.__init",
      "Shell.__exit",
      "Shell.Execute(command as String)",
      "Shell.Execute(command as String, parameters as String)",
      "Shell.ReadAll() as String",
      "Shell.Write(s as String)",
      "Shell.WriteLine(s as String)",
      "Shell.Close",
      "Shell.Poll",
      "Shell.Result.Get",
      "Shell.Mode.Set",
      "Shell.Canonical.Get",
      "Shell.Canonical.Set",
  };
  return names;
}

// The name may carry a ":index" suffix, which picks the plug-in's one part.
void* PluginRuntime::RuntimeLoadPlugin(const String& name) {
  const String base = name.substr(0, name.rfind(':'));
  for (const LinkedPlugin& plugin : LinkedPlugins()) {
    if (base == plugin.name) return const_cast<LinkedPlugin*>(&plugin);
  }
  return nullptr;
}

// The program has one table of kEntryCount entries; another count gives nil.
std::array<PluginRuntime::Entry, PluginRuntime::kEntryCount>*
PluginRuntime::RuntimeAllocatePluginEntrypointsTable(int count) {
  if (count != kEntryCount) return nullptr;
  Table().fill(nullptr);
  return &Table();
}

PluginRuntime::Entry PluginRuntime::RuntimeLookupPluginEntrypoint(void* plugin, const String& name) {
  if (LookupObserver()) LookupObserver()(name);
  if (plugin == nullptr) return nullptr;
  return static_cast<const LinkedPlugin*>(plugin)->entry(name);
}

// Tests nothing: an entry that is not found stays nullptr, and a call
// through it raises FunctionNotFoundException.
void PluginRuntime::InitPluginEntrypoints() {
  void* plugin = RuntimeLoadPlugin("RBShell.xojo_plugin:0");
  std::array<Entry, kEntryCount>* table = RuntimeAllocatePluginEntrypointsTable(kEntryCount);
  for (int i = 0; i < kEntryCount; ++i) {
    (*table)[i] = RuntimeLookupPluginEntrypoint(plugin, EntryNames()[i]);
  }
}

std::array<PluginRuntime::Entry, PluginRuntime::kEntryCount>& PluginRuntime::Entrypoints() {
  return Table();
}

void PluginRuntime::Reset() { Table().fill(nullptr); }

std::function<void(const String&)>& PluginRuntime::LookupObserver() {
  static std::function<void(const String&)> observer;
  return observer;
}

}  // namespace platform
