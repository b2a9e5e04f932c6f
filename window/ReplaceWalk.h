#pragma once
// The walk of "Replace All" over the rows, and the replacement in one row.
//
// The walk enters every group at its first row. A group whose box is ticked
// is skipped whole, whatever its rows' own boxes say; otherwise a row whose
// box is ticked is skipped. Rows are visited in ascending order, each at
// most once, and the walk never reads past the last row.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/text/Text.h"

class ReplaceWalk {
 public:
  // The rows to replace in, ascending. `lastRow` is the index of the last
  // row (below 0: no rows).
  static std::vector<int32_t> Rows(int32_t lastRow, const std::vector<int32_t>& fileforitem,
                                   const std::vector<int32_t>& linecount,
                                   const std::function<bool(int32_t group)>& groupExcluded,
                                   const std::function<bool(int32_t row)>& rowExcluded);

  // Ignoring case: every occurrence found regardless of case. Exactly: cut at
  // every byte-exact occurrence, left to right without overlap, and joined
  // with the replacement; the replacement is never searched again. An empty
  // search text gives the text back unchanged in both modes.
  static platform::String Replace(const platform::String& text, const platform::String& find,
                                  const platform::String& replacement, bool ignoreCase);
};
