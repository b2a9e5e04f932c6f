#include "window/LineMerge.h"

#include <algorithm>

using platform::Str;

int32_t LineBreaks(const platform::String& text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
}

namespace {

bool SpanHolds(const platform::StringList& lines, std::size_t first, const platform::String& expected) {
  std::size_t at = 0;
  for (std::size_t i = first;; ++i) {
    const platform::String& line = lines[i];
    if (expected.compare(at, line.size(), line) != 0) return false;
    at += line.size();
    if (at == expected.size()) return true;
    if (expected[at] != '\n') return false;
    ++at;
  }
}

}  // namespace

platform::String LineMerge::Apply(platform::StringList& lines, const std::vector<Edit>& edits) {
  // A final empty piece is what follows a final LF (or an empty file), not a
  // line.
  const int64_t lineCount = static_cast<int64_t>(lines.size()) - (!lines.empty() && lines.back().empty() ? 1 : 0);
  for (const auto& e : edits) {
    const int64_t number = int64_t{e.index} + 1;
    const int64_t lastNumber = number + LineBreaks(e.expected);
    if (number < 1) return "line " + Str(number) + " is not a line number";
    // A span may end on the empty piece after the final LF (a text ending
    // with LF, written at the last line), and an empty text may stand there
    // (what remains after an empty text was written over such a span).
    if (lastNumber > static_cast<int64_t>(lines.size()) || (number > lineCount && !e.expected.empty()))
      return "line " + Str(std::max(number, lastNumber)) + " is past the file's end (" + Str(lineCount) +
             (lineCount == 1 ? " line)" : " lines)");
    if (!SpanHolds(lines, static_cast<std::size_t>(e.index), e.expected))
      return "line " + Str(number) + " no longer holds the text found by the search";
  }

  // Apply by ascending index; of edits with one index the later one wins.
  std::vector<std::size_t> order(edits.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return edits[a].index < edits[b].index; });
  platform::StringList merged;
  merged.reserve(lines.size());
  std::size_t next = 0;  // the first line not yet copied or covered
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Edit& e = edits[order[k]];
    if (k + 1 < order.size() && edits[order[k + 1]].index == e.index) continue;
    const auto first = static_cast<std::size_t>(e.index);
    for (; next < first; ++next) merged.push_back(std::move(lines[next]));
    for (auto& piece : platform::SplitB(e.text, "\n")) merged.push_back(std::move(piece));
    next = first + static_cast<std::size_t>(LineBreaks(e.expected)) + 1;
  }
  for (; next < lines.size(); ++next) merged.push_back(std::move(lines[next]));
  lines = std::move(merged);
  return {};
}
