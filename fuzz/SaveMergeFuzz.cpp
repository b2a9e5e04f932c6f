// Fuzzes the save's line merge with its changed-file check, through the row
// table, against a file held in memory.
//
// The input drives a run: a file of a few lines, rows that show some of its
// lines in a few groups (lines shown twice, groups of one file), then edits
// (texts with and without line breaks), ticks of the "No" boxes, saves, and
// changes made outside (a line rewritten, lines cut off the end, a line
// added at the end). A model beside the table follows each original line
// through every write by identity while it is in the file (a line cut off
// the end keeps the place it would have). It aborts when
//  - a save writes although a line it covers does not hold what the window
//    knows (a line the check must refuse), or refuses although every line
//    it covers does;
//  - a save, with no change made outside since the start, is refused at all;
//  - the written file differs from the model's (anything but the covered
//    lines changed, or lines lost);
//  - a row's line number or its changed mark disagrees with the model (a row
//    that shows a line just written takes the text written there, unless a
//    later group of the same save still writes it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/text/Text.h"
#include "window/Saving.h"
#include "window/RowTable.h"

using platform::String;
using platform::StringList;

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int pick(int n) { return n <= 0 ? 0 : byte() % n; }
  String text() {
    static const char* const kWords[] = {"a", "b", "ab", "", "a\r", "\xE9", "x\ny", "a\n", "\nb", "q\n\nq"};
    return kWords[pick(10)];
  }
  String lineText() {  // no line break: what a file line can hold
    static const char* const kWords[] = {"a", "b", "ab", "", "a\r", "\xE9"};
    return kWords[pick(6)];
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// The file as the model sees it: its pieces (the text split at LF), each
// with the original line it descends from (-1 for a piece that a written
// text added, or that came from outside).
struct Piece {
  String text;
  int32_t anchor;
};

String Content(const std::vector<Piece>& file) {
  StringList texts;
  for (const auto& p : file) texts.push_back(p.text);
  return platform::Join(texts, "\n");
}

int32_t LineCount(const std::vector<Piece>& file) {
  return static_cast<int32_t>(file.size()) - (!file.empty() && file.back().text.empty() ? 1 : 0);
}

int32_t Find(const std::vector<Piece>& file, int32_t anchor) {
  for (size_t p = 0; p < file.size(); ++p)
    if (file[p].anchor == anchor) return static_cast<int32_t>(p);
  return -1;
}

// Whether the file holds `known` from piece p on, as whole lines.
bool Holds(const std::vector<Piece>& file, int32_t p, const String& known) {
  if (p < 0 || (p >= LineCount(file) && !known.empty())) return false;
  const size_t span = static_cast<size_t>(saving::lineBreaks(known)) + 1;
  if (static_cast<size_t>(p) + span > file.size()) return false;
  StringList texts;
  for (size_t k = 0; k < span; ++k) texts.push_back(file[static_cast<size_t>(p) + k].text);
  return platform::Join(texts, "\n") == known;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);

  // The file, with a final LF or without.
  std::vector<Piece> file;
  for (int32_t i = 0, n = 1 + in.pick(8); i < n; ++i) file.push_back({in.lineText(), i});
  if (in.pick(2)) file.push_back({"", -1});
  // An empty last piece is what follows a final LF, never a line of its own.
  const int32_t lineCount = LineCount(file);
  if (lineCount == 0) return 0;
  file.back().anchor = static_cast<int32_t>(file.size()) - 1 < lineCount ? file.back().anchor : -1;

  // Rows: each shows an original line (or names line 0, which is none);
  // groups are runs of rows, all of this one file.
  const int32_t rowCount = 1 + in.pick(8);
  std::vector<int32_t> anchors, rowLines, strtndx, linecount;
  StringList rowTexts;
  for (int32_t r = 0; r < rowCount; ++r) {
    const bool bogus = in.pick(16) == 0;
    const int32_t anchor = bogus ? -1 : in.pick(lineCount);
    anchors.push_back(anchor);
    rowLines.push_back(anchor);
    rowTexts.push_back(bogus ? String("a") : file[static_cast<size_t>(anchor)].text);
    if (r == 0 || in.pick(3) == 0) {
      strtndx.push_back(r);
      linecount.push_back(0);
    }
    ++linecount.back();
  }
  RowTable table(strtndx, linecount, StringList(strtndx.size(), "/the/file.tex"), rowLines,
                 std::vector<std::string_view>(rowTexts.begin(), rowTexts.end()));

  // What the file holds as far as the window should know, per original line.
  StringList known;
  for (int32_t i = 0; i < lineCount; ++i) known.push_back(file[static_cast<size_t>(i)].text);
  StringList shown = rowTexts;
  const auto textOf = [&shown](int32_t r) -> const String& { return shown[static_cast<size_t>(r)]; };
  std::vector<bool> rowExcluded(static_cast<size_t>(rowCount), false);
  std::vector<bool> groupExcluded(strtndx.size(), false);
  bool changedOutside = false;
  // Per original line, where it stands: followed by identity while it is in
  // the file; a line cut off the end keeps the place it would have.
  std::vector<int32_t> where;
  for (int32_t i = 0; i < lineCount; ++i) where.push_back(i);

  for (int steps = 0; !in.done() && steps < 64; ++steps) {
    switch (in.pick(7)) {
      case 0:
      case 1: {  // an edit
        const int32_t r = in.pick(rowCount);
        shown[static_cast<size_t>(r)] = in.text();
        table.noteText(r, shown[static_cast<size_t>(r)]);
        break;
      }
      case 2: {  // a tick
        if (in.pick(2)) {
          const int32_t r = in.pick(rowCount);
          rowExcluded[static_cast<size_t>(r)] = !rowExcluded[static_cast<size_t>(r)];
          table.setExcluded(r, rowExcluded[static_cast<size_t>(r)]);
        } else {
          const int32_t g = in.pick(static_cast<int32_t>(strtndx.size()));
          groupExcluded[static_cast<size_t>(g)] = !groupExcluded[static_cast<size_t>(g)];
          table.setGroupExcluded(g, groupExcluded[static_cast<size_t>(g)]);
        }
        break;
      }
      case 3: {  // a line rewritten outside
        const int32_t lines = LineCount(file);
        if (lines == 0) break;
        Piece& p = file[static_cast<size_t>(in.pick(lines))];
        p.text = in.lineText();
        changedOutside = true;
        break;
      }
      case 4: {  // lines cut off the end, or a line added there, outside
        if (in.pick(2) && file.size() > 1) {
          file.erase(file.end() - 1 - in.pick(static_cast<int32_t>(file.size()) - 1), file.end());
          file.push_back({"", -1});
        } else {
          if (!file.empty() && file.back().text.empty()) file.pop_back();
          file.push_back({in.lineText(), -1});
          file.push_back({"", -1});
        }
        changedOutside = true;
        break;
      }
      default: {  // "Save changes"
        const std::vector<int32_t> chosen = table.chosenGroups();
        std::vector<std::vector<int32_t>> rowsOf;
        for (int32_t g : chosen) rowsOf.push_back(table.rowsToWrite(g));
        // As the window does: a row that a later group of this save writes
        // keeps its text until then.
        std::vector<size_t> writtenBy(static_cast<size_t>(rowCount), 0);  // chosen index + 1
        for (size_t c = 0; c < chosen.size(); ++c)
          for (int32_t r : rowsOf[c]) writtenBy[static_cast<size_t>(r)] = c + 1;
        for (size_t c = 0; c < chosen.size(); ++c) {
          const std::vector<int32_t>& rows = rowsOf[c];
          for (int32_t r : rows)
            Check(!rowExcluded[static_cast<size_t>(r)] && !groupExcluded[static_cast<size_t>(chosen[c])],
                  "an excluded row is written");
          // The model's verdict: every row's original line still holds what
          // the window knows, where the model followed it.
          bool holds = true;
          for (int32_t r : rows) {
            const int32_t a = anchors[static_cast<size_t>(r)];
            holds = holds && a >= 0 && Holds(file, where[static_cast<size_t>(a)], known[static_cast<size_t>(a)]);
          }
          String merged;
          const String problem = table.merge(rows, textOf, Content(file), merged).reason();
          Check(problem.empty() == holds, problem.empty() ? "wrote over a line the check must refuse"
                                                          : "refused lines that hold what the window knows");
          if (!changedOutside) {
            bool valid = true;
            for (int32_t r : rows) valid = valid && anchors[static_cast<size_t>(r)] >= 0;
            Check(!valid || problem.empty(), "refused a save with no change made outside");
          }
          if (!problem.empty()) continue;

          // The model's write: each original line's span replaced by the
          // text of the last row that shows it; the first new piece carries
          // the line on.
          std::vector<int32_t> text(static_cast<size_t>(lineCount), -1);  // the row whose text is written
          for (int32_t r : rows) text[static_cast<size_t>(anchors[static_cast<size_t>(r)])] = r;
          std::vector<int32_t> byPlace;
          for (int32_t a = 0; a < lineCount; ++a) byPlace.push_back(a);
          std::sort(byPlace.begin(), byPlace.end(), [&](int32_t x, int32_t y) {
            return where[static_cast<size_t>(x)] < where[static_cast<size_t>(y)];
          });
          std::vector<Piece> after;
          size_t next = 0;
          int32_t shift = 0;
          for (int32_t a : byPlace) {
            auto& at = where[static_cast<size_t>(a)];
            const int32_t r = text[static_cast<size_t>(a)];
            if (r < 0) {
              at += shift;
              continue;
            }
            for (; next < static_cast<size_t>(at); ++next) after.push_back(file[next]);
            const String& written = shown[static_cast<size_t>(r)];
            const StringList pieces = platform::SplitB(written, "\n");
            for (size_t k = 0; k < pieces.size(); ++k) after.push_back({pieces[k], k == 0 ? a : -1});
            next += static_cast<size_t>(saving::lineBreaks(known[static_cast<size_t>(a)])) + 1;
            at += shift;
            shift += saving::lineBreaks(written) - saving::lineBreaks(known[static_cast<size_t>(a)]);
            known[static_cast<size_t>(a)] = written;
          }
          for (; next < file.size(); ++next) after.push_back(file[next]);
          Check(merged == Content(after), "the written file differs from the model's");
          file = std::move(after);
          // Every other row that shows a written line takes the text written
          // there, as the window sets it.
          const RowTable::Changes changes = table.noteWritten(
              rows, textOf, [&writtenBy, c](int32_t r) { return writtenBy[static_cast<size_t>(r)] > c + 1; });
          for (int32_t r : changes.retexted) {
            shown[static_cast<size_t>(r)] = String(table.known(r));
            table.noteText(r, shown[static_cast<size_t>(r)]);
          }
        }
        break;
      }
    }
    // Every row: its line where the model's line went, and its mark.
    for (int32_t r = 0; r < rowCount; ++r) {
      const int32_t a = anchors[static_cast<size_t>(r)];
      if (a < 0) continue;
      const int32_t p = Find(file, a);
      if (p >= 0) Check(where[static_cast<size_t>(a)] == p, "the model lost a line");
      Check(table.line(r) == where[static_cast<size_t>(a)], "a row's line number is not where its line went");
      Check(table.known(r) == known[static_cast<size_t>(a)], "a row expects another text than the model");
      Check(table.differs(r) == (shown[static_cast<size_t>(r)] != known[static_cast<size_t>(a)]),
            "a row's changed mark is wrong");
    }
  }
  return 0;
}
