// The review window's rows: building them from the search's output,
// change tracking, and "Replace All".
#include <algorithm>
#include <string_view>

#include "platform/text/Lists.h"
#include "startup/Module1.h"
#include "window/Rows.h"
#include "window/Saving.h"
#include "window/Window2.h"
#include "window/Window2Sets.h"

using platform::String;
using rows::DisplayPlan;

namespace {

// The 0-based line index that a line-number text names, as Val reads it.
// grep's line numbers are plain digits and are read directly; any other
// text goes through Val.
int32_t lineIndex(std::string_view lineNumber) {
  // Up to nine digits cannot overflow an int32 (999999999 fits), so the digits are summed
  // directly; "12" gives 12 and then 11.
  if (!lineNumber.empty() && lineNumber.size() <= 9 &&
      std::all_of(lineNumber.begin(), lineNumber.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int32_t n = 0;
    for (char c : lineNumber) n = n * 10 + (c - '0');
    // Line numbers count from 1 and the result counts from 0, so "1" gives 0.
    return n - 1;
  }
  // Text that is not plain digits, or has ten or more of them, is read by Val and converted with
  // CInt32.
  return platform::CInt32(platform::Val(String(lineNumber)) - 1.0);
}

}  // namespace

// Change tracking.

void Window2::TextArea1_TextChange(platform::TextArea& sender) {
  // The row index comes from the sending control's place in its set.
  const int32_t i = sender.Index();
  // Until Event_Open has built the row table, edits are not tracked.
  if (!activated) return;
  // An index outside the table is ignored rather than looked up.
  if (i < 0 || i >= table_.rowCount()) return;
  platform::TextField* lineNumber = rowNumbers_[static_cast<std::size_t>(i)];
  // noteText records the new text and tells whether the row now differs from its file's line,
  // which picks red or black for the line number.
  lineNumber->setTextColor(table_.noteText(i, sender.textView()) ? kChangedColor : kUnchangedColor);
}

// An edit of "Search for" or "Replace with" enables "Replace All" again.
void Window2::TextField3_TextChange(platform::TextField&) {
  // PushButton1_Action disables the button when it finishes, so an edit to either search field is
  // what enables it again.
  platform::PushButton* replaceAll = PushButton1();
  replaceAll->setEnabled(true);
}

void Window2::TextField4_TextChange(platform::TextField&) {
  platform::PushButton* replaceAll = PushButton1();
  replaceAll->setEnabled(true);
}

// Group boxes are read first, then row boxes, each by the same index as the table's groups and
// rows.
void Window2::readExclusions() {
  for (int32_t k = 0; k < table_.groupCount(); ++k)
    table_.setGroupExcluded(k, groupBoxes_[static_cast<std::size_t>(k)]->Value());
  for (int32_t i = 0; i < table_.rowCount(); ++i)
    table_.setExcluded(i, rowBoxes_[static_cast<std::size_t>(i)]->Value());
}

// Replace All.

void Window2::PushButton1_Action(platform::PushButton&) {
  platform::TextField* searchFor = TextField3();
  platform::TextField* replaceWith = TextField4();
  platform::CheckBox* ignoreCaseBox = CheckBox1();
  platform::PushButton* replaceAll = PushButton1();
  // Without a built display the click only disables the button and refreshes.
  if (activated) {
    const String find = searchFor->Text();
    const String replacement = replaceWith->Text();
    const bool ignoreCase = ignoreCaseBox->Value();
    // The boxes are read just before choosing rows, so ticks set since the last read take effect.
    readExclusions();
    // rows::replaceRows picks the rows to rewrite, given the group and row exclusion tests passed
    // in.
    const std::vector<int32_t> visited = rows::replaceRows(
        num_items, fileforitem, linecount, [this](int32_t k) { return table_.group(k).excluded; },
        [this](int32_t i) { return table_.excluded(i); });
    for (int32_t i : visited) {
      // Each chosen row's text is replaced in place from the current find, replacement and
      // ignore-case values.
      platform::TextArea* rowText = rowTexts_[static_cast<std::size_t>(i)];
      // A row that is not replaced keeps referring to the search's output.
      rowText->setText(rows::replaceText(rowText->textView(), find, replacement, ignoreCase));
    }
  }
  // Disabled even when nothing was replaced; it stays disabled until a search field changes.
  replaceAll->setEnabled(false);
  Refresh(true);
}

// Building the display.

void Window2::Event_Open() {
  // With nothing to show, the window keeps only its design controls and activated stays false, so
  // the handlers above do nothing.
  if (Module1::quitnow || Module1::lines.empty()) return;
  // Ubound gives the last index: with five matched lines, n is 4 and rowCount is 5.
  const int32_t n = platform::Ubound(Module1::lines);
  const auto rowCount = static_cast<std::size_t>(n) + 1;
  platform::Redim(fileforitem, n);
  // Each row's parts refer into the search's output; nothing is copied.
  Module1::filename = platform::TextList::sharing(Module1::lines, rowCount);
  Module1::lineno = platform::TextList::sharing(Module1::lines, rowCount);
  for (std::size_t i = 0; i < rowCount; ++i) {
    // Each output line is split into file name, line number and text, and the output list is left
    // holding only the text part.
    const rows::MatchLine m = rows::splitMatchLine(Module1::lines[i]);
    Module1::filename.set(i, m.fileName);
    Module1::lineno.set(i, m.lineNumber);
    Module1::lines.set(i, m.text);
  }
  // The row texts refer into the same output until they are set or edited.
  const std::shared_ptr<const void> output = Module1::lines.storage();
  // Row 0 and group 0 use the set members that the layout made, so they are filled here rather
  // than made.
  TextField1(0)->setText(String(Module1::filename[0]));
  TextField2(0)->setText(String(Module1::lineno[0]));
  platform::TextArea* firstRow = TextArea1(0);
  firstRow->setTextView(Module1::lines[0], output);
  // The first free y is below row 0's text area: with its design top 126 and height 66, that is
  // 192 plus the gap.
  DisplayPlan plan =
      rows::planDisplay(Module1::filename, firstRow->Top() + firstRow->Height() + DisplayPlan::kGap);
  Refresh(true);

  rowNumbers_ = membersAs<platform::TextField>(Window2TextField2::kSetName);
  rowTexts_ = membersAs<platform::TextArea>(Window2TextArea1::kSetName);
  rowBoxes_ = membersAs<platform::CheckBox>(Window2CheckBox4::kSetName);
  groupBoxes_ = membersAs<platform::CheckBox>(Window2CheckBox3::kSetName);
  // Group 0 and row 0 already have controls, so only the rest are made: with three files and seven
  // rows, two more headers and boxes and six more of each row control.
  const std::size_t moreGroups = plan.strtndx.empty() ? 0 : plan.strtndx.size() - 1;
  const std::size_t moreRows = rowCount - 1;
  const std::pair<String, std::size_t> more[] = {
      {Window2TextField1::kSetName, moreGroups}, {Window2CheckBox3::kSetName, moreGroups},
      {Window2TextField2::kSetName, moreRows},   {Window2TextArea1::kSetName, moreRows},
      {Window2CheckBox4::kSetName, moreRows},    {Window2Label3::kSetName, moreRows},
  };
  reserveControls(more);
  int32_t group = 0;
  // Rows start at 1; a header and its box are made whenever a row's group differs from the
  // previous row's.
  for (int32_t i = 1; i <= n; ++i) {
    const auto row = static_cast<std::size_t>(i);
    if (plan.fileforitem[row] != group) {
      group = plan.fileforitem[row];
      const int32_t y = plan.headerTop[static_cast<std::size_t>(group)];
      Window2TextField1* name = Window2TextField1::New(*this);
      name->setTop(y);
      Window2CheckBox3* box = Window2CheckBox3::New(*this);
      box->setTop(y);
      name->setText(plan.filelist[static_cast<std::size_t>(group)]);
    }
    // The plan gives every row's top; the box and caption sit at fixed offsets below it.
    const int32_t y = plan.rowTop[row];
    Window2TextField2* number = Window2TextField2::New(*this);
    number->setTop(y);
    number->setTextColor(kUnchangedColor);
    number->setText(String(Module1::lineno[row]));
    Window2TextArea1* text = Window2TextArea1::New(*this);
    text->setTop(y);
    text->setTextView(Module1::lines[row], output);
    Window2CheckBox4* box = Window2CheckBox4::New(*this);
    box->setTop(y + DisplayPlan::kBoxOffset);
    Window2Label3::New(*this)->setTop(y + DisplayPlan::kCaptionOffset);
  }
  platform::Canvas* canvas = Canvas1();
  // The canvas grows by the plan's amount, and fitScrollBar below sets the scroll range from this
  // new height.
  canvas->setHeight(canvas->Height() + plan.canvasGrowth);

  // The last row index, not a count, matching the header's rule.
  num_items = n;
  fileforitem = std::move(plan.fileforitem);
  strtndx = std::move(plan.strtndx);
  linecount = std::move(plan.linecount);
  // Likewise the last group index.
  lastindex = platform::Ubound(strtndx);
  Module1::filelist = std::move(plan.filelist);
  // The texts as first shown, which the row table keeps as the base for change detection.
  Module1::origlines = Module1::lines;
  std::vector<int32_t> rowLines(rowCount);
  // Each row's 0-based line in its file, read from its line-number text.
  for (std::size_t i = 0; i < rowCount; ++i) rowLines[i] = lineIndex(Module1::lineno[i]);
  platform::StringList fileKeys;
  fileKeys.reserve(Module1::filelist.size());
  // One key per group, from the path it would be saved to; groups that name one file by different
  // names can be recognised by their keys.
  for (const String& name : Module1::filelist) fileKeys.push_back(saving::fileKey(saving::savePath(Module1::pdir, name)));
  table_ = RowTable(strtndx, linecount, fileKeys, rowLines,
                    std::span<const std::string_view>(Module1::origlines.begin(), Module1::origlines.end()),
                    Module1::origlines.storage());
  // The window is open by now, so instance() finds this window.
  fitScrollBar(instance()->Height());
  // Set last, so change tracking starts only after every row and the table exist.
  activated = true;
}
