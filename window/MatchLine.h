#pragma once
// One output line of the line search, cut at its first two colons.
//
// The parts refer into the line given, which must outlive them. A colon is
// one byte that never lies inside another character, so cutting at the
// first colon byte is cutting at the first colon character. A file name
// that holds a colon is cut at that colon, and the line number and text then
// come out shifted; a line with fewer than two colons gives an empty file
// name or line number (the first -1 characters of a text are the empty
// text). Nothing is rejected.
#include <string_view>

class MatchLine {
 public:
  std::string_view fileName;
  std::string_view lineNumber;  // as printed, never converted here
  std::string_view text;        // everything after the second colon

  static MatchLine Split(std::string_view line);
};
