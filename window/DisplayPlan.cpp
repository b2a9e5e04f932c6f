/*
 * Walks the names once, keeping the next free top in y; a name unlike the previous one opens a
 * group whose 27-pixel header goes before its row. For a, a, b from 197: row 1 at 197, header at
 * 268, row 2 at 295, growth 169.
 */
#include "window/DisplayPlan.h"

DisplayPlan DisplayPlan::Build(const platform::TextList& fileNames, int32_t firstFurtherTop) {
  DisplayPlan plan;
  if (fileNames.empty()) return plan;
  const std::size_t n = fileNames.size();
  plan.fileforitem.assign(n, 0);
  plan.rowTop.assign(n, 0);
  plan.strtndx = {0};
  plan.linecount = {1};
  plan.filelist = {platform::String(fileNames[0])};
  plan.headerTop = {0};
  int32_t y = firstFurtherTop;
  for (std::size_t i = 1; i < n; ++i) {
    // Byte for byte, as RuntimeStringCompare compares.
    if (fileNames[i] != fileNames[i - 1]) {
      plan.filelist.emplace_back(fileNames[i]);
      plan.strtndx.push_back(static_cast<int32_t>(i));
      plan.linecount.push_back(1);
      plan.headerTop.push_back(y);
      plan.canvasGrowth += kHeaderPitch;
      y += kHeaderPitch;
    } else {
      ++plan.linecount.back();
    }
    plan.fileforitem[i] = static_cast<int32_t>(plan.strtndx.size()) - 1;
    plan.rowTop[i] = y;
    plan.canvasGrowth += kRowPitch;
    y += kRowPitch;
  }
  return plan;
}
