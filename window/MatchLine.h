#pragma once
// One output line of the line search, cut at its first two colons.
//
// Positions count characters. A file name that holds a colon is cut at that
// colon, and the line number and text then come out shifted; a line with
// fewer than two colons gives an empty file name or line number (the first
// -1 characters of a text are the empty text). Nothing is rejected.
#include "platform/text/Text.h"

class MatchLine {
 public:
  platform::String fileName;
  platform::String lineNumber;  // as printed, never converted here
  platform::String text;        // everything after the second colon

  static MatchLine Split(const platform::String& line);
};
