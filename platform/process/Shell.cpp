#include "platform/process/Shell.h"

#include <utility>

#include "platform/process/CommandRunner.h"
#include "platform/runtime/FunctionNotFoundException.h"
#include "platform/process/PluginRuntime.h"

namespace platform {

namespace {

// The bound entry in `slot` (number: its 1-based place in the table).
template <auto Slot>
auto BoundEntry(int number) {
  auto entry = PluginRuntime::entrypoints().*Slot;
  if (entry == nullptr) {
    throw FunctionNotFoundException(String("The shell plug-in entry \"") + PluginRuntime::entryNames()[number - 1] +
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
  if (ShellActionFn exitEntry = PluginRuntime::entrypoints().exit) exitEntry(&state_);
}

void Shell::setMode(int32_t mode) { BoundEntry<&ShellEntries::modeSet>(11)(&state_, mode); }

void Shell::Execute(const String& command) {
  state_.timeOutMs = TimeOut;
  BoundEntry<&ShellEntries::execute>(3)(&state_, command);
}

String Shell::Result() const { return BoundEntry<&ShellEntries::resultGet>(10)(&state_); }

// Fails as Result does when its entry is missing.
String Shell::takeResult() {
  BoundEntry<&ShellEntries::resultGet>(10);
  return std::exchange(state_.result, String());
}

String Shell::outputLimitText() { return byteCountText(CommandRunner::outputCap()); }

String Shell::quotedWord(const String& text, const String& quote) {
  return quote + Join(SplitB(text, quote), quote + "\\" + quote + quote) + quote;
}

String Shell::changeFolderCommand(const String& folder, const String& quote) {
  return "cd " + quotedWord(folder.empty() ? "/" : folder, quote);
}

}  // namespace platform
