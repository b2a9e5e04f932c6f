/*
 * Binds the shell plug-in's exports into one static ShellEntries table. InitPluginEntrypoints
 * finds the linked plug-in, empties the table, then for each index looks up entryNames()[i] and
 * hands the result to kSlots[i], whose Bind keeps it only when the variant holds that field's
 * exact function type. kSlots, entryNames and the ShellEntries fields must stay in the same order,
 * since one index pairs a name with a slot.
 */
#include "platform/process/PluginRuntime.h"

#include <type_traits>

namespace platform {

struct LinkedPlugin {
  const char* name;
  std::optional<ShellExport> (*entry)(const String&);
};

namespace {

// Holds the one linked plug-in; RuntimeLoadPlugin compares requested names against
// ShellPlugin::Name().
const std::array<LinkedPlugin, 1>& LinkedPlugins() {
  static const std::array<LinkedPlugin, 1> plugins = {{{ShellPlugin::Name(), &ShellPlugin::entry}}};
  return plugins;
}

ShellEntries& Table() {
  static ShellEntries table;
  return table;
}

// Puts the export into the slot when it has the slot's shape; empties the
// slot otherwise.
template <auto Slot>
void Bind(ShellEntries& table, const std::optional<ShellExport>& entry) {
  using Fn = std::remove_reference_t<decltype(table.*Slot)>;
  // std::get_if yields nullptr when the variant holds another alternative, so an export of the
  // wrong shape empties the slot just as a missing one does.
  const Fn* fn = entry ? std::get_if<Fn>(&*entry) : nullptr;
  table.*Slot = fn ? *fn : nullptr;
}

template <auto Slot>
bool Bound(const ShellEntries& table) {
  return table.*Slot != nullptr;
}

// A pair of plain function pointers per slot lets slots of different function types sit in one
// array indexed at run time.
struct SlotAccess {
  void (*bind)(ShellEntries&, const std::optional<ShellExport>&);
  bool (*bound)(const ShellEntries&);
};

template <auto Slot>
constexpr SlotAccess Access() {
  return {&Bind<Slot>, &Bound<Slot>};
}

// The slots in table order, matching entryNames().
const std::array<SlotAccess, PluginRuntime::kEntryCount> kSlots = {
    Access<&ShellEntries::init>(),         Access<&ShellEntries::exit>(),
    Access<&ShellEntries::execute>(),      Access<&ShellEntries::executeWithParameters>(),
    Access<&ShellEntries::readAll>(),      Access<&ShellEntries::write>(),
    Access<&ShellEntries::writeLine>(),    Access<&ShellEntries::close>(),
    Access<&ShellEntries::poll>(),         Access<&ShellEntries::resultGet>(),
    Access<&ShellEntries::modeSet>(),      Access<&ShellEntries::canonicalGet>(),
    Access<&ShellEntries::canonicalSet>(),
};

}  // namespace

const std::array<const char*, PluginRuntime::kEntryCount>& PluginRuntime::entryNames() {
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

const LinkedPlugin* PluginRuntime::RuntimeLoadPlugin(const String& name) {
  // When there is no colon, rfind gives npos and substr(0, npos) keeps the whole name; "Name:0"
  // yields "Name". Only the text before the last colon is compared, and the index after it is not
  // checked.
  const String base = name.substr(0, name.rfind(':'));
  for (const LinkedPlugin& plugin : LinkedPlugins()) {
    if (base == plugin.name) return &plugin;
  }
  return nullptr;
}

ShellEntries* PluginRuntime::RuntimeAllocatePluginEntrypointsTable(int count) {
  if (count != kEntryCount) return nullptr;
  // Assigning a fresh ShellEntries empties every slot, so a repeated binding starts clean.
  Table() = ShellEntries{};
  return &Table();
}

std::optional<ShellExport> PluginRuntime::RuntimeLookupPluginEntrypoint(const LinkedPlugin* plugin,
                                                                        const String& name) {
  // The observer sees each name even when no plug-in was found.
  if (lookupObserver()) lookupObserver()(name);
  if (plugin == nullptr) return std::nullopt;
  return plugin->entry(name);
}

void PluginRuntime::InitPluginEntrypoints() {
  const LinkedPlugin* plugin = RuntimeLoadPlugin("RBShell.xojo_plugin:0");
  ShellEntries* table = RuntimeAllocatePluginEntrypointsTable(kEntryCount);
  // The table pointer is used without a check, which holds because the count passed is
  // kEntryCount, for which allocation gives the table.
  for (int i = 0; i < kEntryCount; ++i) {
    kSlots[static_cast<std::size_t>(i)].bind(*table, RuntimeLookupPluginEntrypoint(plugin, entryNames()[i]));
  }
}

ShellEntries& PluginRuntime::entrypoints() { return Table(); }

// at() throws std::out_of_range for any index outside 0 to 12.
bool PluginRuntime::isBound(int index) { return kSlots.at(static_cast<std::size_t>(index)).bound(Table()); }

void PluginRuntime::unbind(int index) { kSlots.at(static_cast<std::size_t>(index)).bind(Table(), std::nullopt); }

void PluginRuntime::reset() { Table() = ShellEntries{}; }

std::function<void(const String&)>& PluginRuntime::lookupObserver() {
  static std::function<void(const String&)> observer;
  return observer;
}

}  // namespace platform
