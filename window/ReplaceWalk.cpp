/*
 * Selects the rows for Replace All and replaces text within one row.
 */
#include "window/ReplaceWalk.h"

std::vector<int32_t> ReplaceWalk::Rows(int32_t lastRow, const std::vector<int32_t>& fileforitem,
                                       const std::vector<int32_t>& linecount,
                                       const std::function<bool(int32_t)>& groupExcluded,
                                       const std::function<bool(int32_t)>& rowExcluded) {
  std::vector<int32_t> rows;
  int32_t i = 0;
  int32_t k = 0;
  // k starts at group 0 and is then row i's group; a group is first met at its first row, where an
  // excluded one is jumped whole. With counts 2, 1 and group 0 excluded, i goes 0, 2.
  while (i <= lastRow) {
    if (groupExcluded(k)) {
      i += linecount.at(static_cast<std::size_t>(k));
    } else {
      if (!rowExcluded(i)) rows.push_back(i);
      ++i;
    }
    // Stops before fileforitem is read at an index past lastRow.
    if (i > lastRow) break;
    k = fileforitem.at(static_cast<std::size_t>(i));
  }
  return rows;
}

platform::String ReplaceWalk::Replace(const platform::String& text, const platform::String& find,
                                      const platform::String& replacement, bool ignoreCase) {
  if (ignoreCase) return platform::ReplaceAll(text, find, replacement);
  // What Join(SplitB(text, find), replacement) gives, in one pass.
  if (find.empty()) return text;
  std::size_t at = text.find(find);
  if (at == platform::String::npos) return text;
  platform::String out;
  out.reserve(text.size() + replacement.size());  // enough for one occurrence
  std::size_t copied = 0;
  // Each search resumes after the last match, so "aaa" with "aa" replaced by "b" gives "ba".
  for (; at != platform::String::npos; at = text.find(find, copied)) {
    out.append(text, copied, at - copied);
    out.append(replacement);
    copied = at + find.size();
  }
  out.append(text, copied);
  return out;
}
