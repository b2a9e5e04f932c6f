#include "window/LineMerge.h"

using platform::Str;

platform::String LineMerge::Apply(platform::StringList& lines, const std::vector<Edit>& edits,
                                  const Accepts& accepts) {
  // A final empty piece is what follows a final LF (or an empty file), not a
  // line.
  const int64_t lineCount = static_cast<int64_t>(lines.size()) - (!lines.empty() && lines.back().empty() ? 1 : 0);
  for (const auto& e : edits) {
    const int64_t number = int64_t{e.index} + 1;
    if (number < 1) return "line " + Str(number) + " is not a line number";
    if (number > lineCount) return "line " + Str(number) + " is past the file's end (" + Str(lineCount) +
                                   (lineCount == 1 ? " line)" : " lines)");
    if (!accepts(e.index, lines[static_cast<std::size_t>(e.index)]))
      return "line " + Str(number) + " no longer holds the text found by the search";
  }
  for (const auto& e : edits) lines[static_cast<std::size_t>(e.index)] = e.text;
  return {};
}
