#pragma once
// Puts rows' texts into a file's lines, after checking that the file still
// holds what the window expects there.
//
// The lines are the file's text split at LF: a text ending with LF has an
// empty last piece, which is no line of its own, so joining them at LF gives
// the text back with its final LF or its absence, its CRs and every byte as
// read. An edit covers the lines that its expected text spans (one, plus one
// per LF in it) from its 0-based index on, and puts its new text there, split
// at LF, so a text with k LFs stands on k + 1 lines.
//
// Every edit is checked against the lines as read before any is applied: an
// edit whose first line is below 1, whose span passes the file's last line,
// or whose span no longer holds its expected text leaves every line as it was
// and is reported. Edits of one index give the later edit's text; edits of
// different indices must not cover each other's lines.
#include <cstdint>
#include <vector>

#include "platform/text/Text.h"

class LineMerge {
 public:
  struct Edit {
    int32_t index;              // 0-based index of the first line covered
    platform::String expected;  // what the covered lines hold, joined at LF
    platform::String text;      // what replaces them
  };
  // Empty when every edit was applied; otherwise why the first bad edit (in
  // the order given) failed, naming its line number.
  static platform::String Apply(platform::StringList& lines, const std::vector<Edit>& edits);
};

// The number of LFs in a text: the lines it adds when written as a line.
int32_t LineBreaks(const platform::String& text);
