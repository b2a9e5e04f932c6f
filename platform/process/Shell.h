#pragma once
// Runs one POSIX shell command line to completion.
//
// The object's making and release, Execute, Result and setting Mode go
// through the shell plug-in's entry table (PluginRuntime); a call through an
// entry that was not bound raises FunctionNotFoundException.
#include "platform/process/ShellPlugin.h"
#include "platform/text/Text.h"

namespace platform {

class Shell {
 public:
  Shell();
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Milliseconds; a command still running then is killed with its whole
  // process group and reports exit status 124, its output so far and a line
  // saying that it timed out. Below 1: no time-out.
  int32_t TimeOut = 10000;
  // 0: Execute returns when the command has ended (the only mode).
  void setMode(int32_t mode);
  int32_t Mode() const { return state_.mode; }

  // Runs the command with /bin/sh, handed to it on its standard input, so
  // that its length is bound only by the system's limits; commands in it
  // that read their standard input find it at its end. The command runs in
  // its own process group, in the user's environment less CDPATH, with the
  // command folder ahead of PATH; with no UTF-8 locale named there (LC_ALL, else
  // LC_CTYPE, else LANG) it runs with LC_ALL=C.UTF-8. A shell that cannot be
  // started reports 127 and the reason in Result. Blocks until the command
  // has ended, or the time-out.
  void Execute(const String& command);
  // The exit status of the last command.
  int32_t ErrorCode() const { return state_.errorCode; }
  // Standard output followed by the error output, each read apart.
  String Result() const;
  // Whether the last command's standard output passed the limit of what is
  // kept: Result then holds only its beginning, and a note saying so.
  bool outputCut() const { return state_.outputCut; }
  // That limit, as a person reads it ("64 MiB").
  static String outputLimitText();
  // The same bytes, taken over rather than copied (an output may be many
  // megabytes); Result is empty afterwards.
  String takeResult();

  // The text as one word of a shell command: between two `quote`s (the
  // apostrophe), each one inside written quote, backslash, quote, quote
  // ('\'') so that no text can end the quoting.
  static String quotedWord(const String& text, const String& quote);
  // "cd " and the folder as one word; the empty folder, which names the root
  // when a path's last part is cut off ("/main.tex"), is "/".
  static String changeFolderCommand(const String& folder, const String& quote);

  // What the plug-in's entries work on.
  ShellState& pluginState() { return state_; }

 private:
  ShellState state_;
};

}  // namespace platform
