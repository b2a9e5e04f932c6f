#pragma once
// Puts rows' texts into a file's text, after checking that the file still
// holds what the window expects there.
//
// The file's lines are its text split at LF: a text ending with LF has an
// empty last piece, which is no line of its own, so the merged text keeps
// the final LF or its absence, its CRs and every byte not covered as read.
// An edit covers the lines that its expected text spans (one, plus one per
// LF in it) from its 0-based index on, and puts its new text there, so a
// text with k LFs stands on k + 1 lines.
//
// Every edit is checked against the text as read before any is applied: an
// edit whose first line is below 1, whose span passes the file's last line,
// or whose span no longer holds its expected text leaves the result
// untouched and is reported. Edits of one index give the later edit's text;
// edits of different indices must not cover each other's lines (the row
// table never makes such edits; given them, the result is some text, never
// a read out of bounds).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

class LineMerge {
 public:
  struct Edit {
    int32_t index;               // 0-based index of the first line covered
    std::string_view expected;   // what the covered lines hold, joined at LF
    std::string_view text;       // what replaces them
  };
  // Checks every edit against `content` and, when all hold, sets `merged`
  // to the content with the edits in place (one pass, one copy). Empty when
  // every edit was applied; otherwise why the first bad edit (in the order
  // given) failed, naming its line number, `merged` then left as it was.
  static platform::String Apply(std::string_view content, const std::vector<Edit>& edits,
                                platform::String& merged);
};

// The number of LFs in a text: the lines it adds when written as a line.
int32_t LineBreaks(std::string_view text);
