#pragma once
// Where the headers and rows of the review window go.
//
// Adjacent rows whose file names are equal (byte for byte) form one file
// group; a file whose rows are not adjacent gets a group per run. Row 0 and
// the header of group 0 are the layout's design members; every further
// header and row is placed below the one before it, and the canvas grows by
// exactly the pitch of what was added, so every row lies inside it.
#include <cstdint>
#include <vector>

#include "platform/text/Text.h"
#include "platform/text/TextList.h"

class DisplayPlan {
 public:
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

  // One entry per row, in row order; an empty list gives an empty plan. The
  // first further header or row goes at `firstFurtherTop`.
  static DisplayPlan Build(const platform::TextList& fileNames, int32_t firstFurtherTop = kFirstFurtherTop);
};
