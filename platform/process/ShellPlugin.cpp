#include "platform/process/ShellPlugin.h"

#include <utility>

#include "platform/process/CommandEnvironment.h"
#include "platform/process/CommandRunner.h"

namespace platform {

namespace {

// The shell reads the command from its standard input into a variable and
// evaluates it, so that the command's length is bound only by memory, and
// commands that read their standard input find it at its end rather than
// in the middle of the command text.
void Execute(ShellState* shell, const String& command) {
  const String program = shellProgram();
  Result<CommandRunner::Outcome> ran = CommandRunner::run(
      program, {"sh", "-c", "eval \"$(/bin/cat)\""}, commandEnvironment(), command, shell->timeOutMs);
  shell->outputCut = false;
  if (!ran) {
    shell->errorCode = 127;
    shell->result = "Cannot run " + program + ": " + ran.reason() + "\n";
    return;
  }
  CommandRunner::Outcome& outcome = ran.value();
  shell->errorCode = outcome.exitStatus;
  shell->outputCut = outcome.outputCut;
  // The output is taken over, not copied: it may be many megabytes.
  shell->result = std::move(outcome.output);
  shell->result += outcome.errors;
  if (outcome.timedOut) {
    if (!shell->result.empty() && shell->result.back() != '\n') shell->result += '\n';
    shell->result += "The command timed out after " + std::to_string(shell->timeOutMs) + " ms and was stopped.\n";
  }
}

// Only Mode 0 exists: Execute runs the command to its end, so there is no
// running command to write to, close or poll.
void Init(ShellState*) {}
void Exit(ShellState*) {}
void ExecuteWithParameters(ShellState* shell, const String& command, const String& parameters) {
  Execute(shell, parameters.empty() ? command : command + " " + parameters);
}
String ReadAll(ShellState* shell) { return shell->result; }
void Write(ShellState*, const String&) {}
void Close(ShellState*) {}
void Poll(ShellState*) {}
String ResultGet(const ShellState* shell) { return shell->result; }
void ModeSet(ShellState* shell, int32_t mode) { shell->mode = mode; }
bool CanonicalGet(const ShellState* shell) { return shell->canonical; }
void CanonicalSet(ShellState* shell, bool canonical) { shell->canonical = canonical; }

const std::pair<const char*, ShellExport> kExports[] = {
    {"Shell.__init", ShellActionFn{&Init}},
    {"Shell.__exit", ShellActionFn{&Exit}},
    {"Shell.Execute(command as String)", ShellTextFn{&Execute}},
    {"Shell.Execute(command as String, parameters as String)", ShellTextPairFn{&ExecuteWithParameters}},
    {"Shell.ReadAll() as String", ShellReadFn{&ReadAll}},
    {"Shell.Write(s as String)", ShellTextFn{&Write}},
    {"Shell.WriteLine(s as String)", ShellTextFn{&Write}},
    {"Shell.Close", ShellActionFn{&Close}},
    {"Shell.Poll", ShellActionFn{&Poll}},
    {"Shell.Result.Get", ShellResultGetFn{&ResultGet}},
    {"Shell.Mode.Set", ShellModeSetFn{&ModeSet}},
    {"Shell.Canonical.Get", ShellCanonicalGetFn{&CanonicalGet}},
    {"Shell.Canonical.Set", ShellCanonicalSetFn{&CanonicalSet}},
};

}  // namespace

const char* ShellPlugin::Name() { return "RBShell.xojo_plugin"; }

std::optional<ShellExport> ShellPlugin::entry(const String& name) {
  for (const auto& [exported, entry] : kExports) {
    if (name == exported) return entry;
  }
  return std::nullopt;
}

}  // namespace platform
