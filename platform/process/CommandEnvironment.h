#pragma once
// Where and how shell commands run: the shell program, the platform's own
// command folder (found ahead of the user's PATH), and the environment a
// command gets.
#include "platform/text/Text.h"

namespace platform {

// The platform's own commands. By default the first existing of
// <program folder>/commands, <program folder>/../commands and
// <program folder>/../libexec/quorvane/commands (an installation); ""
// when none exists or no application object has been made. Setting ""
// goes back to that default.
String commandFolder();
void setCommandFolder(const String& folder);
// The shell program run, /bin/sh by default (tests change it).
String shellProgram();
void setShellProgram(const String& program);

// The user's environment with the command folder ahead of PATH and, where
// the locale that decides the character type (LC_ALL, then LC_CTYPE, then
// LANG, the first one set) is not UTF-8, LC_ALL=C.UTF-8. CDPATH is left
// out: with it, "cd" to a relative or empty folder may land in another
// folder and prints that folder's path, which would pass for output.
StringList commandEnvironment();

}  // namespace platform
