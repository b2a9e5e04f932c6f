/*
 * For "a.tex:12:x:y" the parts are "a.tex", "12" and "x:y"; only the first two colons cut.
 */
#include "window/MatchLine.h"

MatchLine MatchLine::Split(std::string_view line) {
  MatchLine m;
  std::size_t p = line.find(':');
  if (p != std::string_view::npos) {
    m.fileName = line.substr(0, p);
    line.remove_prefix(p + 1);
  }
  p = line.find(':');
  if (p != std::string_view::npos) {
    m.lineNumber = line.substr(0, p);
    line.remove_prefix(p + 1);
  }
  m.text = line;
  return m;
}
