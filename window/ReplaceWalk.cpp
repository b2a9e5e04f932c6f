#include "window/ReplaceWalk.h"

std::vector<int32_t> ReplaceWalk::Rows(int32_t lastRow, const std::vector<int32_t>& fileforitem,
                                       const std::vector<int32_t>& linecount,
                                       const std::function<bool(int32_t)>& groupExcluded,
                                       const std::function<bool(int32_t)>& rowExcluded) {
  std::vector<int32_t> rows;
  int32_t i = 0;
  int32_t k = 0;
  while (i <= lastRow) {
    if (groupExcluded(k)) {
      i += linecount.at(static_cast<std::size_t>(k));
    } else {
      if (!rowExcluded(i)) rows.push_back(i);
      ++i;
    }
    if (i > lastRow) break;
    k = fileforitem.at(static_cast<std::size_t>(i));
  }
  return rows;
}

platform::String ReplaceWalk::Replace(const platform::String& text, const platform::String& find,
                                      const platform::String& replacement, bool ignoreCase) {
  if (ignoreCase) return platform::ReplaceAll(text, find, replacement);
  return platform::Join(platform::SplitB(text, find), replacement);
}
