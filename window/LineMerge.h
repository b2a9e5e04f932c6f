#pragma once
// Puts changed lines into a file's lines.
//
// The lines are the file's text split at LF: a text ending with LF has an
// empty last piece, which is no line of its own, so joining them at LF gives
// the text back with its final LF or its absence, its CRs and every byte as
// read. Every edit is checked against the lines as read before any is
// applied: an edit whose line is below 1, past the file's last line, or no
// longer holds an accepted text leaves every line as it was and is reported.
// Edits are applied in order, so a later edit of one line wins.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Text.h"

class LineMerge {
 public:
  struct Edit {
    int32_t index;  // 0-based line index (line number - 1)
    platform::String text;
  };
  // Empty when every edit was applied; otherwise why the first bad edit
  // failed, naming its line number.
  using Accepts = std::function<bool(int32_t index, const platform::String& current)>;
  static platform::String Apply(platform::StringList& lines, const std::vector<Edit>& edits, const Accepts& accepts);
};
