#pragma once
// The command that hands the saved files to the TeX editor.
//
// "cd '<folder>';open -a TeXShop " followed, per file, by a blank and the
// quoted name: two blanks stand before the first name, nothing follows the
// last, and with no file the command ends with the blank after "TeXShop".
// The empty folder (the root's, as a path's folder part) is "/".
// Every apostrophe in the folder and the names is written '\'' so that no
// name can end the quoting early.
#include "platform/text/Text.h"

class HandOffCommand {
 public:
  static platform::String Build(const platform::String& folder, const platform::StringList& names);
};
