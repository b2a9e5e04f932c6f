#include "platform/process/Shell.h"

#include "platform/process/CommandEnvironment.h"
#include "platform/runtime/FunctionNotFoundException.h"
#include "platform/process/PluginRuntime.h"

namespace platform {

namespace {

// The bound entry in `slot` (number: its 1-based place in the table).
template <auto Slot>
auto BoundEntry(int number) {
  auto entry = PluginRuntime::Entrypoints().*Slot;
  if (entry == nullptr) {
    throw FunctionNotFoundException(String("The shell plug-in entry \"") + PluginRuntime::EntryNames()[number - 1] +
                                    "\" was not found (RBShell.xojo_plugin)");
  }
  return entry;
}

}  // namespace

// Making a Shell needs its release entry as well, so that releasing it never
// meets a missing entry: a destructor cannot raise.
Shell::Shell() {
  BoundEntry<&ShellEntries::exit>(2);
  BoundEntry<&ShellEntries::init>(1)(&state_);
}

Shell::~Shell() {
  if (ShellActionFn exitEntry = PluginRuntime::Entrypoints().exit) exitEntry(&state_);
}

void Shell::setMode(int32_t mode) { BoundEntry<&ShellEntries::modeSet>(11)(&state_, mode); }

void Shell::Execute(const String& command) {
  state_.timeOutMs = TimeOut;
  BoundEntry<&ShellEntries::execute>(3)(&state_, command);
}

String Shell::Result() const { return BoundEntry<&ShellEntries::resultGet>(10)(&state_); }

String Shell::QuotedWord(const String& text) { return "'" + Join(SplitB(text, "'"), "'\\''") + "'"; }

String Shell::ChangeFolderCommand(const String& folder) { return "cd " + QuotedWord(folder.empty() ? "/" : folder); }

String Shell::commandFolder() { return CommandFolder(); }

void Shell::setCommandFolder(const String& folder) { SetCommandFolder(folder); }

String Shell::shellProgram() { return ShellProgram(); }

void Shell::setShellProgram(const String& program) { SetShellProgram(program); }

}  // namespace platform
