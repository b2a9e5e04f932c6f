#include "window/MatchLine.h"

using platform::InStr;
using platform::Left;
using platform::Mid;

MatchLine MatchLine::Split(const platform::String& line) {
  MatchLine m;
  int32_t p = InStr(line, ":");
  m.fileName = Left(line, p - 1);
  platform::String rest = Mid(line, p + 1);
  p = InStr(rest, ":");
  m.lineNumber = Left(rest, p - 1);
  m.text = Mid(rest, p + 1);
  return m;
}
