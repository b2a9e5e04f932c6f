// The review window's widget-free logic, tested directly.
#include <gtest/gtest.h>

#include "window/Placement.h"
#include "window/Rows.h"
#include "window/Saving.h"

using platform::String;
using platform::StringList;

TEST(DisplaySplit, CutsAtTheFirstTwoColons) {
  struct Case {
    String line, file, number, text;
  } cases[] = {
      {"main.tex:12:a:b", "main.tex", "12", "a:b"},
      {"main.tex:12:", "main.tex", "12", ""},
      {"ch1.tex:3:ends in CR\r", "ch1.tex", "3", "ends in CR\r"},
      {"x:y", "x", "", "y"},  // one colon: the line number is the first -1 characters of y
      {"no colon", "", "", "no colon"},
      {"caf\xE9.tex:7:na\xEFve", "caf\xE9.tex", "7", "na\xEFve"},
  };
  for (const auto& c : cases) {
    // The line is cut at the first two colons only, so "main.tex:12:a:b" keeps "a:b" as its text.
    // With one colon the number is empty; with none the whole line is text and the file is empty.
    rows::MatchLine m = rows::splitMatchLine(c.line);
    EXPECT_EQ(m.fileName, c.file) << c.line;
    EXPECT_EQ(m.lineNumber, c.number) << c.line;
    EXPECT_EQ(m.text, c.text) << c.line;
  }
}

TEST(DisplayPlanTest, GeometryOfTwoRowsOfAThenOneOfB) {
  // planDisplay takes one file name per row and returns tops and groups without any widgets. Row 1
  // sits at 126 + 71 = 197, B's header at 197 + 71 = 268, and row 2 at 268 + 27 = 295.
  rows::DisplayPlan p = rows::planDisplay({"A", "A", "B"});
  EXPECT_EQ(p.rowTop[1], 197);
  EXPECT_EQ(p.headerTop[1], 268);
  EXPECT_EQ(p.rowTop[2], 295);
  EXPECT_EQ(p.fileforitem, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(p.strtndx, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(p.linecount, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(p.filelist, (StringList{"A", "B"}));
  // Growth is 71 per row after the first plus 27 per file change: 142 + 27 = 169.
  EXPECT_EQ(p.canvasGrowth, 71 * 2 + 27);
}

TEST(DisplayPlanTest, NonAdjacentRowsOfOneFileMakeSeparateGroups) {
  rows::DisplayPlan p = rows::planDisplay({"A", "A", "B", "A", "A"});
  EXPECT_EQ(p.filelist, (StringList{"A", "B", "A"}));
  EXPECT_EQ(p.strtndx, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(p.linecount, (std::vector<int32_t>{2, 1, 2}));
  EXPECT_EQ(p.fileforitem, (std::vector<int32_t>{0, 0, 1, 2, 2}));
}

TEST(DisplayPlanTest, CanvasGrowsByTheRowPitchSoEveryRowLiesInside) {
  // Regression: growing by 67 per row left the 13th row and later outside.
  StringList names(40, "A");
  // 41 names: twenty A, one B, then twenty A, giving three groups and two file changes.
  names.insert(names.begin() + 20, "B");
  rows::DisplayPlan p = rows::planDisplay(names);
  const int32_t canvas = 238 + p.canvasGrowth;
  // Worked: the last row's top is 126 + 40 * 71 + 2 * 27 = 3020 and the canvas is 238 + 2894 =
  // 3132. That leaves 46 pixels below 3020 + 66, the same slack the single designed row has (238 -
  // 192).
  EXPECT_LE(p.rowTop.back() + 66, canvas);
  EXPECT_EQ(canvas - (p.rowTop.back() + 66), 238 - (126 + 66));
}

TEST(ReplaceAllWalk, VisitsRowsByTheirBoxes) {
  // Groups: rows 0-1, row 2, rows 3-4.
  const std::vector<int32_t> fileforitem{0, 0, 1, 2, 2};
  const std::vector<int32_t> linecount{2, 1, 2};
  struct Case {
    const char* what;
    std::vector<int32_t> groupsOff, rowsOff, expected;
  } cases[] = {
      {"nothing excluded", {}, {}, {0, 1, 2, 3, 4}},
      {"first group, its rows' boxes clear", {0}, {}, {2, 3, 4}},
      {"middle group", {1}, {}, {0, 1, 3, 4}},
      {"last group", {2}, {}, {0, 1, 2}},
      {"last row", {}, {4}, {0, 1, 2, 3}},
      {"a row box inside an excluded group counts for nothing", {0}, {1, 3}, {2, 4}},
      {"every group", {0, 1, 2}, {}, {}},
      {"every row", {}, {0, 1, 2, 3, 4}, {}},
  };
  for (const auto& c : cases) {
    auto has = [](const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    // A row is visited unless its group or its own box is excluded. 4 is passed as the last row
    // index, as num_items is in the display tests.
    auto rows = rows::replaceRows(
        4, fileforitem, linecount, [&](int32_t k) { return has(c.groupsOff, k); },
        [&](int32_t i) { return has(c.rowsOff, i); });
    EXPECT_EQ(rows, c.expected) << c.what;
  }
}

TEST(ReplaceAllText, BothModes) {
  struct Case {
    String text, find, replacement;
    bool ignoreCase;
    String expected;
  } cases[] = {
      {"foo Foo FOO", "Foo", "Bar", false, "foo Bar FOO"},
      {"foo Foo FOO", "Foo", "Bar", true, "Bar Bar Bar"},
      {"banana", "a", "aa", false, "baanaanaa"},
      {"aaa", "aa", "X", false, "Xa"},
      {"no match", "zz", "y", false, "no match"},
      {"empty search", "", "X", false, "empty search"},
      {"empty search", "", "X", true, "empty search"},
      {"caf\xE9 foo", "foo", "bar", true, "caf\xE9 bar"},
  };
  // Matches are replaced left to right without overlap, and inserted text is not searched again:
  // "aaa" gives "Xa", and "banana" has each a doubled once. An empty search leaves the text as it
  // was in both modes.
  for (const auto& c : cases)
    EXPECT_EQ(rows::replaceText(c.text, c.find, c.replacement, c.ignoreCase), c.expected) << c.text;
}

TEST(SaveMerge, PutsLinesInPlaceAndKeepsTheRestByteForByte) {
  // A LineEdit holds a 0-based line index, the text the search found there and the text to write.
  // The found text may span several lines when it holds LFs.
  struct Case {
    const char* what;
    String content;
    std::vector<saving::LineEdit> edits;
    String expected;
  } cases[] = {
      {"final LF kept", "a\nb\nc\n", {{1, "b", "B"}}, "a\nB\nc\n"},
      {"no final LF kept", "a\nb\nc", {{2, "c", "C"}}, "a\nb\nC"},
      {"CRLF kept", "a\r\nb\r\n", {{0, "a\r", "A\r"}}, "A\r\nb\r\n"},
      {"Latin-1 kept", "caf\xE9\nx\n", {{1, "x", "na\xEFve"}}, "caf\xE9\nna\xEFve\n"},
      {"later edit of one line wins", "a\nb\n", {{0, "a", "first"}, {0, "a", "second"}}, "second\nb\n"},
      {"a text with LFs stands on more lines", "a\nb\nc\n", {{1, "b", "b1\nb2\n"}, {2, "c", "C"}},
       "a\nb1\nb2\n\nC\n"},
      {"a span of lines is replaced whole", "a\nb1\nb2\nc", {{1, "b1\nb2", "B"}, {3, "c", "x\ny"}}, "a\nB\nx\ny"},
      {"a text ending in LF, written at the last line, written over again", "a\nb\n", {{1, "b\n", "B"}}, "a\nB"},
      {"an empty text written over a span ending the file, written over again", "a\n", {{1, "", "b"}}, "a\nb"},
      {"edits given out of line order", "a\nb\nc\n", {{2, "c", "C\nC"}, {0, "a", "A"}}, "A\nb\nC\nC\n"},
  };
  for (const auto& c : cases) {
    String merged;
    // An empty reason means the merge succeeded.
    EXPECT_EQ(saving::mergeLines(c.content, c.edits, merged).reason(), "") << c.what;
    EXPECT_EQ(merged, c.expected) << c.what;
  }
}

TEST(SaveMerge, RefusesLinesOutsideTheFileOrChangedAndChangesNothing) {
  struct Case {
    const char* what;
    String content;
    saving::LineEdit edit;
    String problem;
  } cases[] = {
      {"line 0", "a\n", {-1, "x", "new"}, "line 0 is not a line number"},
      {"past the end", "a\nb\n", {2, "b", "new"}, "line 3 is past the file's end (2 lines)"},
      {"past the end without final LF", "a\nb", {2, "b", "new"}, "line 3 is past the file's end (2 lines)"},
      {"empty file", "", {0, "x", "new"}, "line 1 is past the file's end (0 lines)"},
      {"one line, singular", "a\n", {1, "a", "new"}, "line 2 is past the file's end (1 line)"},
      {"span past the end", "a\nb", {1, "b\nc", "new"}, "line 3 is past the file's end (2 lines)"},
      {"changed", "a\nb\n", {1, "B", "new"}, "line 2 no longer holds the text found by the search"},
      {"span changed", "a\nb\nc\n", {1, "b\nC", "new"}, "line 2 no longer holds the text found by the search"},
      {"span shorter than the file's lines", "a\nbc\n", {1, "b", "new"},
       "line 2 no longer holds the text found by the search"},
  };
  for (const auto& c : cases) {
    String merged = "untouched";
    EXPECT_EQ(saving::mergeLines(c.content, {{0, "a", "ok"}, c.edit}, merged).reason(), c.problem) << c.what;
    EXPECT_EQ(merged, "untouched") << c.what;
  }
}

TEST(SaveHandOffCommand, ExactTextWithTwoBlanksBeforeTheFirstName) {
  // The command changes into the quoted folder, then adds each quoted name after a space, so the
  // first name follows two blanks. With no names the command ends in one blank.
  EXPECT_EQ(saving::handOffCommand("/docs/thesis", {"main.tex", "ch1.tex"}, "'"),
            "cd '/docs/thesis';open -a TeXShop  'main.tex' 'ch1.tex'");
  EXPECT_EQ(saving::handOffCommand("/docs/thesis", {}, "'"), "cd '/docs/thesis';open -a TeXShop ");
  // An empty folder becomes the root folder.
  EXPECT_EQ(saving::handOffCommand("", {"a.tex"}, "'"), "cd '/';open -a TeXShop  'a.tex'");
}

TEST(SaveHandOffCommand, ApostropheInFolderOrNameIsQuoted) {
  // Each apostrophe is closed, escaped and reopened as '\'' inside the quotes.
  EXPECT_EQ(saving::handOffCommand("/Bob's docs", {"it's.tex"}, "'"),
            "cd '/Bob'\\''s docs';open -a TeXShop  'it'\\''s.tex'");
}

TEST(ClosePlacementTest, ClampsAsTheTableSays) {
  struct Case {
    int32_t left, top, width, height;
    const char* expected;
  } cases[] = {
      {1200, 30, 650, 480, "50,30,700,500"},
      {0, 1000, 700, 500, "0,1000,700,500"},
      {1000, 0, 701, 501, "1000,0,701,501"},
      {-1, 1001, 699, 499, "50,50,700,500"},
      {1001, -1, 2560, 1600, "50,50,2560,1600"},
  };
  // Left and top outside 0..1000 become 50, and width and height are raised to at least 700 and
  // 500. For example, 1200,30,650,480 gives 50,30,700,500, while sizes above the minimum are kept.
  for (const auto& c : cases)
    EXPECT_EQ(placement::closingText(c.left, c.top, c.width, c.height), c.expected) << c.expected;
}

TEST(ScrollRangeTest, ReachesTheCanvasBottomAndNeverGoesBelowZero) {
  // The maximum is the canvas height less the window height, floored at 0: 14367 - 834 = 13533. A
  // canvas no taller than the window gives 0.
  EXPECT_EQ(placement::scrollMaximum(14367, 834), 14367 - 834);
  EXPECT_EQ(placement::scrollMaximum(238, 834), 0);
  EXPECT_EQ(placement::scrollMaximum(834, 834), 0);
}
