#include "platform/Shell.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <cctype>

#include "platform/CommandRunner.h"
#include "platform/FunctionNotFoundException.h"
#include "platform/PluginRuntime.h"
#include "platform/ShellPlugin.h"

extern char** environ;

namespace platform {

namespace {

String& CommandFolderSetting() {
  static String folder;
  return folder;
}

String& ShellProgramSetting() {
  static String program = "/bin/sh";
  return program;
}

// The bound entry with that 1-based number, in its shape.
template <typename Fn>
Fn EntryAt(int number) {
  PluginRuntime::Entry entry = PluginRuntime::Entrypoints()[number - 1];
  if (entry == nullptr) {
    throw FunctionNotFoundException(String("The shell plug-in entry \"") +
                                    PluginRuntime::EntryNames()[number - 1] +
                                    "\" was not found (RBShell.xojo_plugin)");
  }
  return reinterpret_cast<Fn>(entry);
}

bool IsFolder(const String& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool NamesUtf8(const String& locale) {
  String lower;
  for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("utf-8") != String::npos || lower.find("utf8") != String::npos;
}

// The user's environment with the command folder ahead of PATH and, where
// the locale that decides the character type (LC_ALL, then LC_CTYPE, then
// LANG, the first one set) is not UTF-8, LC_ALL=C.UTF-8. CDPATH is left
// out: with it, "cd" to a relative or empty folder may land in another
// folder and prints that folder's path, which would pass for output.
StringList CommandEnvironment() {
  StringList environment;
  String path;
  String locale;
  int localeRank = 4;
  const char* const localeNames[] = {"LC_ALL=", "LC_CTYPE=", "LANG="};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const String text = *entry;
    if (text.rfind("PATH=", 0) == 0) {
      path = text.substr(5);
      continue;
    }
    if (text.rfind("CDPATH=", 0) == 0) continue;
    for (int rank = 0; rank < 3; ++rank) {
      const String prefix = localeNames[rank];
      if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size() && rank < localeRank) {
        locale = text.substr(prefix.size());
        localeRank = rank;
      }
    }
    environment.push_back(text);
  }
  if (path.empty()) path = "/usr/bin:/bin";
  const String folder = Shell::commandFolder();
  environment.push_back("PATH=" + (folder.empty() ? path : folder + ":" + path));
  if (!NamesUtf8(locale)) {
    std::erase_if(environment, [](const String& text) { return text.rfind("LC_ALL=", 0) == 0; });
    environment.push_back("LC_ALL=C.UTF-8");
  }
  return environment;
}

}  // namespace

// Making a Shell needs its release entry as well, so that releasing it never
// meets a missing entry: a destructor cannot raise.
Shell::Shell() {
  EntryAt<ShellPlugin::ExitFn>(2);
  EntryAt<ShellPlugin::InitFn>(1)(this);
}

Shell::~Shell() {
  PluginRuntime::Entry exitEntry = PluginRuntime::Entrypoints()[1];
  if (exitEntry != nullptr) reinterpret_cast<ShellPlugin::ExitFn>(exitEntry)(this);
}

void Shell::setMode(int32_t mode) { EntryAt<ShellPlugin::ModeSetFn>(11)(this, mode); }

void Shell::Execute(const String& command) { EntryAt<ShellPlugin::ExecuteFn>(3)(this, command); }

String Shell::Result() const { return EntryAt<ShellPlugin::ResultGetFn>(10)(this); }

String Shell::commandFolder() {
  if (!CommandFolderSetting().empty()) return CommandFolderSetting();
  if (QCoreApplication::instance() == nullptr) return String();
  const String programFolder = QCoreApplication::applicationDirPath().toStdString();
  // Beside the program in a build tree (or the folder above, for the test
  // programs), or where an installation puts it.
  for (const String& candidate : {programFolder + "/commands", programFolder + "/../commands",
                                  programFolder + "/../libexec/quorvane/commands"}) {
    if (IsFolder(candidate)) return QDir::cleanPath(QString::fromStdString(candidate)).toStdString();
  }
  return String();
}

String Shell::QuotedWord(const String& text) { return "'" + Join(SplitB(text, "'"), "'\\''") + "'"; }

String Shell::ChangeFolderCommand(const String& folder) { return "cd " + QuotedWord(folder.empty() ? "/" : folder); }

void Shell::setCommandFolder(const String& folder) { CommandFolderSetting() = folder; }

String Shell::shellProgram() { return ShellProgramSetting(); }

void Shell::setShellProgram(const String& program) { ShellProgramSetting() = program; }

// The shell reads the command from its standard input into a variable and
// evaluates it, so that the command's length is bound only by memory, and
// commands that read their standard input find it at its end rather than
// in the middle of the command text.
void Shell::doExecute(const String& command) {
  const String program = shellProgram();
  const CommandRunner::Outcome outcome = CommandRunner::Run(
      program, {"sh", "-c", "eval \"$(/bin/cat)\""}, CommandEnvironment(), command, TimeOut);
  if (!outcome.started) {
    errorCode_ = 127;
    result_ = "Cannot run " + program + ": " + outcome.startError + "\n";
    return;
  }
  errorCode_ = outcome.exitStatus;
  result_ = outcome.output + outcome.errors;
  if (outcome.timedOut) {
    if (!result_.empty() && result_.back() != '\n') result_ += '\n';
    result_ += "The command timed out after " + std::to_string(TimeOut) + " ms and was stopped.\n";
  }
}

}  // namespace platform
