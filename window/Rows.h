#pragma once
// The rows of the review window, as data: the search's output lines cut into
// their parts, where each header and row goes, which rows "Replace All"
// visits, and the replacement in one row's text. Nothing here touches a
// control.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"
#include "platform/text/TextList.h"

namespace rows {

// One output line of the line search, cut at its first two colons.
//
// The parts refer into the line given, which must outlive them. A colon is
// one byte that never lies inside another character, so cutting at the
// first colon byte is cutting at the first colon character. A file name
// that holds a colon is cut at that colon, and the line number and text then
// come out shifted; a line with fewer than two colons gives an empty file
// name or line number (the first -1 characters of a text are the empty
// text). Nothing is rejected.
struct MatchLine {
  std::string_view fileName;
  std::string_view lineNumber;  // as printed, never converted here
  std::string_view text;        // everything after the second colon
};
MatchLine splitMatchLine(std::string_view line);

// Where the headers and rows go.
//
// Adjacent rows whose file names are equal (byte for byte) form one file
// group; a file whose rows are not adjacent gets a group per run. Row 0 and
// the header of group 0 are the layout's design members; every further
// header and row is placed below the one before it, and the canvas grows by
// exactly the pitch of what was added, so every row lies inside it.
struct DisplayPlan {
  static constexpr int32_t kFirstFurtherTop = 197;  // row 0's text area: top 126, height 66, then 5
  static constexpr int32_t kGap = 5;                // below row 0's text area
  static constexpr int32_t kRowPitch = 71;
  static constexpr int32_t kHeaderPitch = 27;
  static constexpr int32_t kBoxOffset = 23;      // the "No" box below its row's top
  static constexpr int32_t kCaptionOffset = 42;  // the "changes" caption below its row's top

  std::vector<int32_t> fileforitem;  // per row, its group
  std::vector<int32_t> strtndx;      // per group, its first row
  std::vector<int32_t> linecount;    // per group, its number of rows
  platform::StringList filelist;     // per group, its file name
  std::vector<int32_t> rowTop;       // per row; entry 0 is unused (layout's)
  std::vector<int32_t> headerTop;    // per group; entry 0 is unused (layout's)
  int32_t canvasGrowth = 0;          // added to the canvas's design height
};
// One entry per row, in row order; an empty list gives an empty plan. The
// first further header or row goes at `firstFurtherTop`.
DisplayPlan planDisplay(const platform::TextList& fileNames,
                        int32_t firstFurtherTop = DisplayPlan::kFirstFurtherTop);

// The walk of "Replace All": the rows to replace in, ascending. It enters
// every group at its first row; a group whose box is ticked is skipped whole,
// whatever its rows' own boxes say; otherwise a row whose box is ticked is
// skipped. Each row is visited at most once and the walk never reads past
// `lastRow`, the index of the last row (below 0: no rows).
std::vector<int32_t> replaceRows(int32_t lastRow, const std::vector<int32_t>& fileforitem,
                                 const std::vector<int32_t>& linecount,
                                 const std::function<bool(int32_t group)>& groupExcluded,
                                 const std::function<bool(int32_t row)>& rowExcluded);

// The replacement in one row. Ignoring case: every occurrence found
// regardless of case. Exactly: cut at every byte-exact occurrence, left to
// right without overlap, and joined with the replacement; the replacement is
// never searched again. An empty search text gives the text back unchanged
// in both modes.
platform::String replaceText(std::string_view text, const platform::String& find,
                             const platform::String& replacement, bool ignoreCase);

}  // namespace rows
