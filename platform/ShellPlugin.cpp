/*
 * Gives the shell plug-in's exported entries as free functions over a Shell, each paired with its
 * export name in a table that Entry searches. Most entries forward to a Shell member. Init, Exit,
 * Write, Close and Poll do nothing. ExecuteWithParameters joins the command and its parameters
 * before running them.
 */
#include "platform/ShellPlugin.h"

#include <utility>

#include "platform/Shell.h"

namespace platform {

namespace {

// Only Mode 0 exists: Execute runs the command to its end, so there is no
// running command to write to, close or poll.
void Init(Shell*) {}
void Exit(Shell*) {}
void Execute(Shell* shell, const String& command) { shell->doExecute(command); }
void ExecuteWithParameters(Shell* shell, const String& command, const String& parameters) {
  // Empty parameters run the command alone, with no trailing blank; "ls" with "-l" runs "ls -l".
  shell->doExecute(parameters.empty() ? command : command + " " + parameters);
}
String ReadAll(Shell* shell) { return shell->doResult(); }
void Write(Shell*, const String&) {}
void Close(Shell*) {}
void Poll(Shell*) {}
String ResultGet(const Shell* shell) { return shell->doResult(); }
void ModeSet(Shell* shell, int32_t mode) { shell->doSetMode(mode); }
bool CanonicalGet(const Shell* shell) { return shell->doCanonical(); }
void CanonicalSet(Shell* shell, bool canonical) { shell->doSetCanonical(canonical); }

// The explicit ShellPlugin type makes a function whose signature differs from its declared shape
// fail to compile before it is cast to void*.
template <typename Fn>
void* Address(Fn fn) {
  return reinterpret_cast<void*>(fn);
}

// Write and WriteLine share one entry, and Close and Poll share the action shape, so two names can
// give the same address.
const std::pair<const char*, void*> kExports[] = {
    {"Shell.__init", Address<ShellPlugin::InitFn>(&Init)},
    {"Shell.__exit", Address<ShellPlugin::ExitFn>(&Exit)},
    {"Shell.Execute(command as String)", Address<ShellPlugin::ExecuteFn>(&Execute)},
    {"Shell.Execute(command as String, parameters as String)",
     Address<ShellPlugin::ExecuteWithParametersFn>(&ExecuteWithParameters)},
    {"Shell.ReadAll() as String", Address<ShellPlugin::ReadAllFn>(&ReadAll)},
    {"Shell.Write(s as String)", Address<ShellPlugin::WriteFn>(&Write)},
    {"Shell.WriteLine(s as String)", Address<ShellPlugin::WriteFn>(&Write)},
    {"Shell.Close", Address<ShellPlugin::ActionFn>(&Close)},
    {"Shell.Poll", Address<ShellPlugin::ActionFn>(&Poll)},
    {"Shell.Result.Get", Address<ShellPlugin::ResultGetFn>(&ResultGet)},
    {"Shell.Mode.Set", Address<ShellPlugin::ModeSetFn>(&ModeSet)},
    {"Shell.Canonical.Get", Address<ShellPlugin::CanonicalGetFn>(&CanonicalGet)},
    {"Shell.Canonical.Set", Address<ShellPlugin::CanonicalSetFn>(&CanonicalSet)},
};

}  // namespace

const char* ShellPlugin::Name() { return "RBShell.xojo_plugin"; }

// Searches the table in order for an exact match of the whole name; an unknown or partial name
// gives nullptr.
void* ShellPlugin::Entry(const String& name) {
  for (const auto& [exported, address] : kExports) {
    if (name == exported) return address;
  }
  return nullptr;
}

}  // namespace platform
