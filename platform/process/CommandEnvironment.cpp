/*
 * Keeps the command folder and shell program in function-local statics, finds the command folder
 * beside the program when none is set, and builds a child's environment from this process's
 * environ. commandEnvironment calls commandFolder, so the setting and application object in place
 * at that moment decide the PATH it yields.
 */
#include "platform/process/CommandEnvironment.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <cctype>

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

bool IsFolder(const String& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Compares case-insensitively, so both "en_US.UTF-8" and "C.utf8" count, while an empty locale
// does not.
bool NamesUtf8(const String& locale) {
  String lower;
  for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("utf-8") != String::npos || lower.find("utf8") != String::npos;
}

}  // namespace

String commandFolder() {
  if (!CommandFolderSetting().empty()) return CommandFolderSetting();
  if (QCoreApplication::instance() == nullptr) return String();
  const String programFolder = QCoreApplication::applicationDirPath().toStdString();
  // Beside the program in a build tree (or the folder above, for the test
  // programs), or where an installation puts it.
  for (const String& candidate : {programFolder + "/commands", programFolder + "/../commands",
                                  programFolder + "/../libexec/quorvane/commands"}) {
    // The first existing candidate wins; cleanPath folds "<dir>/bin/../commands" into
    // "<dir>/commands".
    if (IsFolder(candidate)) return QDir::cleanPath(QString::fromStdString(candidate)).toStdString();
  }
  return String();
}

void setCommandFolder(const String& folder) { CommandFolderSetting() = folder; }

String shellProgram() { return ShellProgramSetting(); }

void setShellProgram(const String& program) { ShellProgramSetting() = program; }

StringList commandEnvironment() {
  StringList environment;
  String path;
  String locale;
  // Starts above every real rank, so the first locale variable seen is taken; a later one with a
  // lower rank (LC_ALL 0, LC_CTYPE 1, LANG 2) replaces it, so LANG then LC_ALL ends with LC_ALL's
  // value.
  int localeRank = 4;
  const char* const localeNames[] = {"LC_ALL=", "LC_CTYPE=", "LANG="};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const String text = *entry;
    if (text.rfind("PATH=", 0) == 0) {
      // PATH is kept out of the copy and appended once at the end, with the command folder first:
      // folder /opt/cmd and PATH /usr/bin give "PATH=/opt/cmd:/usr/bin".
      path = text.substr(5);
      continue;
    }
    if (text.rfind("CDPATH=", 0) == 0) continue;
    for (int rank = 0; rank < 3; ++rank) {
      const String prefix = localeNames[rank];
      // An empty value such as "LANG=" is still passed on but does not count as set.
      if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size() && rank < localeRank) {
        locale = text.substr(prefix.size());
        localeRank = rank;
      }
    }
    environment.push_back(text);
  }
  if (path.empty()) path = "/usr/bin:/bin";
  const String folder = commandFolder();
  environment.push_back("PATH=" + (folder.empty() ? path : folder + ":" + path));
  if (!NamesUtf8(locale)) {
    // Dropping every LC_ALL first leaves a single entry, which then overrides LC_CTYPE and LANG in
    // the child.
    std::erase_if(environment, [](const String& text) { return text.rfind("LC_ALL=", 0) == 0; });
    environment.push_back("LC_ALL=C.UTF-8");
  }
  return environment;
}

}  // namespace platform
