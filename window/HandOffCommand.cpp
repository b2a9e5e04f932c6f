/*
 * Builds the command from Shell's folder change and one Shell-quoted name per file, each after a
 * blank.
 */
#include "window/HandOffCommand.h"

#include "platform/process/Shell.h"

platform::String HandOffCommand::Build(const platform::String& folder, const platform::StringList& names) {
  platform::String command = platform::Shell::changeFolderCommand(folder) + ";open -a TeXShop ";
  for (const auto& name : names) command += " " + platform::Shell::quotedWord(name);
  return command;
}
