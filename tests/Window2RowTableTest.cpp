// The row table behind the review window: what it knows of each file line,
// tested directly.
#include <gtest/gtest.h>

#include "window/RowTable.h"

using platform::String;
using platform::StringList;

namespace {

// Rows 0-1 in group 0 (file "a"), row 2 in group 1 (file "b"), rows 3-4 in
// group 2, which names file "a" again: row 3 shows a's line 2 like row 0.
RowTable Sample() {
  const std::vector<std::string_view> texts{"x", "y", "z", "x", "w"};
  return RowTable({0, 2, 3}, {2, 1, 2}, {"a", "b", "a"}, {1, 3, 0, 1, 5}, texts);
}

}  // namespace

TEST(RowTableTest, BuildsGroupsAndSharesOneFileLineAcrossGroups) {
  RowTable t = Sample();
  ASSERT_EQ(t.rowCount(), 5);
  ASSERT_EQ(t.groupCount(), 3);
  EXPECT_EQ(t.group(2).first, 3);
  EXPECT_EQ(t.group(2).count, 2);
  EXPECT_EQ(t.group(0).file, t.group(2).file);
  EXPECT_NE(t.group(0).file, t.group(1).file);
  EXPECT_EQ(t.groupOf(4), 2);
  EXPECT_EQ(t.line(4), 5);
  EXPECT_EQ(t.known(3), "x");
  EXPECT_FALSE(t.differs(0));
}

TEST(RowTableTest, ChoosesGroupsByDifferingRowsThatAreNotExcluded) {
  RowTable t = Sample();
  EXPECT_TRUE(t.chosenGroups().empty());
  EXPECT_TRUE(t.noteText(1, "Y"));
  EXPECT_TRUE(t.noteText(2, "Z"));
  EXPECT_TRUE(t.noteText(4, "W"));
  t.setGroupExcluded(1, true);
  t.setExcluded(4, true);
  EXPECT_EQ(t.chosenGroups(), std::vector<int32_t>{0});
  EXPECT_EQ(t.rowsToWrite(0), std::vector<int32_t>{1});
  EXPECT_FALSE(t.noteText(1, "y"));  // edited back before any save
  EXPECT_TRUE(t.chosenGroups().empty());
}

TEST(RowTableTest, WrittenTextsBecomeKnownAndLaterLinesMove) {
  RowTable t = Sample();
  StringList texts{"x", "y1\ny2\ny3", "z", "x", "w"};
  auto textOf = [&](int32_t i) -> const String& { return texts[static_cast<std::size_t>(i)]; };
  for (int32_t i = 0; i < 5; ++i) t.noteText(i, texts[static_cast<std::size_t>(i)]);
  String file = "0\nx\n2\ny\n4\nw\n";
  ASSERT_EQ(t.merge(t.rowsToWrite(0), textOf, file, file).reason(), "");
  EXPECT_EQ(file, "0\nx\n2\ny1\ny2\ny3\n4\nw\n");
  const RowTable::Changes c = t.noteWritten(t.rowsToWrite(0), textOf);
  EXPECT_EQ(c.moved, std::vector<int32_t>{4});  // the other group's row below, in the same file
  EXPECT_EQ(c.recoloured, std::vector<int32_t>{1});
  EXPECT_EQ(t.line(4), 7);
  EXPECT_EQ(t.line(1), 3);
  EXPECT_FALSE(t.differs(1));

  // The other group's row is now expected at its new line; the written row
  // spans three lines, and giving it one line again moves row 4 back.
  texts[4] = "W";
  texts[1] = "y";
  t.noteText(4, "W");
  EXPECT_TRUE(t.noteText(1, "y"));  // its first text, no longer what the file holds
  ASSERT_EQ(t.merge({1}, textOf, file, file).reason(), "");
  t.noteWritten({1}, textOf);
  EXPECT_EQ(t.line(4), 5);
  ASSERT_EQ(t.merge({4}, textOf, file, file).reason(), "");
  t.noteWritten({4}, textOf);
  EXPECT_EQ(file, "0\nx\n2\ny\n4\nW\n");
}

// Of two rows of one line, the later one's text is written and the earlier
// row is to show it too; a row that a later group of the same save is still
// to write keeps its own text.
TEST(RowTableTest, TwoRowsOfOneLineKeepTheLaterTextAndBothShowIt) {
  const std::vector<std::string_view> shown{"x", "x", "x"};
  RowTable t({0, 2}, {2, 1}, {"a", "a"}, {0, 0, 0}, shown);
  StringList texts{"first", "second", "third"};
  auto textOf = [&](int32_t i) -> const String& { return texts[static_cast<std::size_t>(i)]; };
  for (int32_t i = 0; i < 3; ++i) t.noteText(i, texts[static_cast<std::size_t>(i)]);
  String file;
  ASSERT_EQ(t.merge(t.rowsToWrite(0), textOf, "x\n", file).reason(), "");
  EXPECT_EQ(file, "second\n");
  const RowTable::Changes c = t.noteWritten(t.rowsToWrite(0), textOf, [](int32_t i) { return i == 2; });
  EXPECT_EQ(c.retexted, std::vector<int32_t>{0});
  EXPECT_EQ(c.recoloured, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(t.known(0), "second");
  EXPECT_FALSE(t.differs(0));
  EXPECT_TRUE(t.differs(2));

  texts[0] = "second";
  ASSERT_EQ(t.merge(t.rowsToWrite(1), textOf, file, file).reason(), "");
  EXPECT_EQ(file, "third\n");
  const RowTable::Changes d = t.noteWritten(t.rowsToWrite(1), textOf);
  EXPECT_EQ(d.retexted, (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(t.chosenGroups().empty());
}

// Rows 0-2 in group 0 and row 3 in group 1 show one line of file "a".
// What was typed into a row kept out by its own or its group's "No" box
// stays; an unchanged row kept out shows the text written.
TEST(RowTableTest, ChangedRowKeptOutOfTheSaveKeepsWhatWasTyped) {
  const std::vector<std::string_view> shown{"x", "x", "x", "x"};
  RowTable t({0, 3}, {3, 1}, {"a", "a"}, {0, 0, 0, 0}, shown);
  StringList texts{"AAA", "BBB", "x", "CCC"};
  auto textOf = [&](int32_t i) -> const String& { return texts[static_cast<std::size_t>(i)]; };
  for (int32_t i = 0; i < 4; ++i) t.noteText(i, texts[static_cast<std::size_t>(i)]);
  t.setExcluded(1, true);
  t.setExcluded(2, true);
  t.setGroupExcluded(1, true);
  ASSERT_EQ(t.chosenGroups(), std::vector<int32_t>{0});
  String file;
  ASSERT_EQ(t.merge(t.rowsToWrite(0), textOf, "x\n", file).reason(), "");
  EXPECT_EQ(file, "AAA\n");
  const RowTable::Changes c = t.noteWritten(t.rowsToWrite(0), textOf);
  EXPECT_EQ(c.retexted, std::vector<int32_t>{2});
  EXPECT_EQ(t.known(1), "AAA");
  EXPECT_TRUE(t.differs(1));
  EXPECT_TRUE(t.differs(3));
  // Ticked off again, the typed text is what the next save writes.
  t.setExcluded(1, false);
  EXPECT_EQ(t.rowsToWrite(0), std::vector<int32_t>{1});
}
