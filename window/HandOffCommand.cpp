#include "window/HandOffCommand.h"

platform::String HandOffCommand::Quoted(const platform::String& text) {
  return platform::Join(platform::SplitB(text, "'"), "'\\''");
}

platform::String HandOffCommand::Build(const platform::String& folder, const platform::StringList& names) {
  platform::String command = "cd '" + Quoted(folder) + "';open -a TeXShop ";
  for (const auto& name : names) command += " '" + Quoted(name) + "'";
  return command;
}
