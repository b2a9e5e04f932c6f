/*
 * Turns the line search's output into row data, touching no control. splitMatchLine cuts one
 * output line into its parts, and planDisplay groups adjacent rows by file name and gives each
 * header and row its top. The plan's fileforitem and linecount are what replaceRows walks, so
 * "Replace All" sees the same groups as the display. replaceText does the substitution within one
 * row. The functions share no state.
 */
#include "window/Rows.h"

namespace rows {

// For "a.tex:12:x:y": the first colon is at 5, giving "a.tex", and the rest is "12:x:y". Its colon
// at 2 gives "12", leaving "x:y" as the text. A line with no colon keeps both names empty.
MatchLine splitMatchLine(std::string_view line) {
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

// For names a, a, b and a first further top of 197: row 1 joins group 0 at 197. Row 2 opens group
// 1 with its header at 268 and its row at 295, so canvasGrowth is 71 + 27 + 71 = 169.
DisplayPlan planDisplay(const platform::TextList& fileNames, int32_t firstFurtherTop) {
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
      plan.canvasGrowth += DisplayPlan::kHeaderPitch;
      y += DisplayPlan::kHeaderPitch;
    } else {
      ++plan.linecount.back();
    }
    // The row belongs to the group pushed last, whether it opened that group or joined it.
    plan.fileforitem[i] = static_cast<int32_t>(plan.strtndx.size()) - 1;
    plan.rowTop[i] = y;
    plan.canvasGrowth += DisplayPlan::kRowPitch;
    y += DisplayPlan::kRowPitch;
  }
  return plan;
}

// i is the row and k is its group. Since every group is entered at its first row, jumping by
// linecount lands on the next group's first row. For linecount {2,1}, fileforitem {0,0,1} and
// lastRow 2 with group 0 ticked, the walk jumps from 0 to 2, and gives {2} if row 2's box is
// clear.
std::vector<int32_t> replaceRows(int32_t lastRow, const std::vector<int32_t>& fileforitem,
                                 const std::vector<int32_t>& linecount, const std::function<bool(int32_t)>& groupExcluded,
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
    // Stops before fileforitem is read at an index past the last row.
    if (i > lastRow) break;
    k = fileforitem.at(static_cast<std::size_t>(i));
  }
  return rows;
}

platform::String replaceText(std::string_view text, const platform::String& find, const platform::String& replacement,
                             bool ignoreCase) {
  if (ignoreCase) return platform::ReplaceAll(platform::String(text), find, replacement);
  // What Join(SplitB(text, find), replacement) gives, in one pass.
  if (find.empty()) return platform::String(text);
  std::size_t at = text.find(find);
  if (at == std::string_view::npos) return platform::String(text);
  platform::String out;
  out.reserve(text.size() + replacement.size());  // enough for one occurrence
  std::size_t copied = 0;
  // Searching resumes after the replaced occurrence, so matches never overlap. For "aaa" with "aa"
  // replaced by "b", the loop appends "b", copied becomes 2, no further match is found, and "a" is
  // appended, giving "ba".
  for (; at != std::string_view::npos; at = text.find(find, copied)) {
    out.append(text, copied, at - copied);
    out.append(replacement);
    copied = at + find.size();
  }
  out.append(text, copied);
  return out;
}

}  // namespace rows
