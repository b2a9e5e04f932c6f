// Change tracking and "Replace All", through the window's own controls.
#include <functional>

#include "Window2Fixture.h"
#include "platform/ui/Window.h"
#include "startup/Module1.h"
#include "window/Window2.h"

using platform::Color;

namespace {
// A row is expected red when its text differs from the line first read (Module1::origlines) and
// black when it equals it, as the check in the table below shows.
const Color kRed{0xFF0000};
const Color kBlack{0x000000};
}  // namespace

class Tracking : public Window2Fixture {};
class ReplaceAll : public Window2Fixture {};

TEST_F(Tracking, EditThenUndoTurnsRedThenBlack) {
  Window2* w = open({"a.tex:1:line"});
  // userEdit(4, 0, "s") inserts at offset 4 and deletes nothing, giving "lines"; userEdit(4, 1,
  // "") deletes it again, and the row turns black because its text once more equals the first.
  w->TextArea1(0)->userEdit(4, 0, "s");
  EXPECT_EQ(rowText(0), "lines");
  EXPECT_EQ(rowColor(0), kRed);
  w->TextArea1(0)->userEdit(4, 1, "");
  EXPECT_EQ(rowColor(0), kBlack);
}

TEST_F(Tracking, ChangeOfLetterCaseAloneIsAChange) {
  open({"a.tex:1:Theorem"});
  // The comparison is case-sensitive: a change in case alone is enough to mark the row red.
  typeInto(0, "theorem");
  EXPECT_EQ(rowColor(0), kRed);
}

TEST_F(Tracking, ExcludedRowIsStillMarked) {
  Window2* w = open({"a.tex:1:x", "a.tex:2:y"});
  // CheckBox4 ticks a row and CheckBox3 a group; neither stops the edited row from being marked,
  // and the untouched row stays black.
  w->CheckBox4(1)->setValue(true);
  w->CheckBox3(0)->setValue(true);
  typeInto(1, "z");
  EXPECT_EQ(rowColor(1), kRed);
  EXPECT_EQ(rowColor(0), kBlack);
}

TEST_F(Tracking, OnlyTheSearchOrReplacementTextEnablesReplaceAll) {
  Window2* w = open({"a.tex:1:x"});
  // With both fields empty a push leaves the button disabled; editing a row or ticking CheckBox1
  // does not enable it, only an edit of TextField3 or TextField4 does, and this holds again after
  // a push.
  w->PushButton1()->push();
  EXPECT_FALSE(w->PushButton1()->Enabled());
  w->CheckBox1()->setValue(true);
  typeInto(0, "edited");
  EXPECT_FALSE(w->PushButton1()->Enabled());
  w->TextField3()->userEdit(0, 0, "q");
  EXPECT_TRUE(w->PushButton1()->Enabled());
  w->PushButton1()->push();
  w->TextField4()->setText("r");
  EXPECT_TRUE(w->PushButton1()->Enabled());
}

TEST_F(ReplaceAll, CasesAsATable) {
  // Rows 0-1 in a.tex, row 2 in b.tex, rows 3-4 in c.tex.
  const std::vector<std::string> grep{"a.tex:1:foo Foo FOO", "a.tex:2:banana", "b.tex:3:aaa", "c.tex:4:Foo",
                                      "c.tex:5:last Foo"};
  // groupsOff indexes CheckBox3, one per file (a.tex 0, b.tex 1, c.tex 2); rowsOff indexes
  // CheckBox4, one per row. Matches are replaced left to right without rescanning: "a"→"aa" turns
  // "aaa" into "aaaaaa", and "aa"→"X" turns "aaa" into "Xa", since the first match takes two of
  // the three letters.
  struct Case {
    const char* what;
    std::string find, replacement;
    bool ignoreCase;
    std::vector<int32_t> groupsOff, rowsOff;
    std::vector<std::string> expected;
  } cases[] = {
      {"exact Foo to Bar", "Foo", "Bar", false, {}, {}, {"foo Bar FOO", "banana", "aaa", "Bar", "last Bar"}},
      {"any case Foo to Bar", "Foo", "Bar", true, {}, {}, {"Bar Bar Bar", "banana", "aaa", "Bar", "last Bar"}},
      {"a to aa", "a", "aa", false, {}, {}, {"foo Foo FOO", "baanaanaa", "aaaaaa", "Foo", "laast Foo"}},
      {"aa to X", "aa", "X", false, {}, {}, {"foo Foo FOO", "banana", "Xa", "Foo", "last Foo"}},
      {"excluded group, its row boxes clear", "Foo", "Bar", false, {0}, {}, {"foo Foo FOO", "banana", "aaa", "Bar", "last Bar"}},
      {"excluded rows", "Foo", "Bar", false, {}, {0, 3}, {"foo Foo FOO", "banana", "aaa", "Foo", "last Bar"}},
      {"last group excluded", "Foo", "Bar", false, {2}, {}, {"foo Bar FOO", "banana", "aaa", "Foo", "last Foo"}},
      {"last row excluded", "Foo", "Bar", false, {}, {4}, {"foo Bar FOO", "banana", "aaa", "Bar", "last Foo"}},
      {"every group excluded", "Foo", "Bar", true, {0, 1, 2}, {}, {"foo Foo FOO", "banana", "aaa", "Foo", "last Foo"}},
      {"empty search text", "", "X", false, {}, {}, {"foo Foo FOO", "banana", "aaa", "Foo", "last Foo"}},
      {"empty search text, any case", "", "X", true, {}, {}, {"foo Foo FOO", "banana", "aaa", "Foo", "last Foo"}},
      {"replacement equal to search", "Foo", "Foo", false, {}, {}, {"foo Foo FOO", "banana", "aaa", "Foo", "last Foo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens a fresh window from the same search output, so no case sees another case's
    // edits.
    Window2* w = open(grep);
    for (int32_t k : c.groupsOff) w->CheckBox3(k)->setValue(true);
    for (int32_t i : c.rowsOff) w->CheckBox4(i)->setValue(true);
    w->CheckBox1()->setValue(c.ignoreCase);
    w->TextField3()->setText(c.find);
    w->TextField4()->setText(c.replacement);
    w->PushButton1()->push();
    // For every row: the text must match, the colour must follow the comparison with the first
    // text, the row table's differs flag must agree with the colour, and its excluded flag with
    // the row's box.
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(rowText(i), c.expected[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(rowColor(i), rowText(i) == Module1::origlines[static_cast<std::size_t>(i)] ? kBlack : kRed) << i;
      EXPECT_EQ(w->rowTable().differs(i), rowColor(i) == kRed) << i;
      EXPECT_EQ(w->rowTable().excluded(i), w->CheckBox4(i)->Value()) << i;
    }
    // A group's excluded flag follows its own box alone; in the excluded-group case the boxes of
    // rows 0 and 1 stay clear.
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(w->rowTable().group(k).excluded, w->CheckBox3(k)->Value()) << k;
    // Every push is expected to leave the button disabled again.
    EXPECT_FALSE(w->PushButton1()->Enabled());
    // Closing and clearing the messages lets the next case start from a clean fixture.
    w->Close();
    messages.clear();
  }
}

TEST_F(ReplaceAll, ReplacesInTheEditedTextAndMayRestoreTheFirst) {
  // Replace All searches the edited text "beta", not the first text, and turning it back into
  // "alpha" makes the row black again.
  Window2* w = open({"a.tex:1:alpha"});
  typeInto(0, "beta");
  w->TextField3()->setText("beta");
  w->TextField4()->setText("alpha");
  w->PushButton1()->push();
  EXPECT_EQ(rowText(0), "alpha");
  EXPECT_EQ(rowColor(0), kBlack);
}

TEST_F(Tracking, RowTableFollowsTheControlsThroughEditsTicksAndSaves) {
  writeDoc("a.tex", "foo 1\nfoo 2\nfoo 3\n");
  writeDoc("b.tex", "foo b\n");
  Window2* w = open({"a.tex:1:foo 1", "a.tex:2:foo 2", "a.tex:3:foo 3", "b.tex:1:foo b"});
  const auto press = [w] { w->PushButton2()->push(); };
  struct Step {
    const char* what;
    std::function<void()> act;
    // Expected content of a.tex after the step; b.tex is checked once, at the end.
    std::string a;  // a.tex afterwards
  } steps[] = {
      {"edits", [] { typeInto(0, "bar 1\nnew"); typeInto(3, "bar b"); }, "foo 1\nfoo 2\nfoo 3\n"},
      {"a row ticked after its edit is not saved", [&] { w->CheckBox4(0)->setValue(true); press(); },
       "foo 1\nfoo 2\nfoo 3\n"},
      {"untick it again and it is", [&] { w->CheckBox4(0)->setValue(false); press(); }, "bar 1\nnew\nfoo 2\nfoo 3\n"},
      {"a ticked group is not saved", [&] { typeInto(2, "bar 3"); w->CheckBox3(0)->setValue(true); press(); },
       "bar 1\nnew\nfoo 2\nfoo 3\n"},
      {"untick it again and it is", [&] { w->CheckBox3(0)->setValue(false); press(); }, "bar 1\nnew\nfoo 2\nbar 3\n"},
  };
  // After each step the row table must agree with the colours, and each row's line field must show
  // its 0-based line(i) plus 1.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(readDoc("a.tex"), step.a);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(w->rowTable().differs(i), rowColor(i) == kRed) << i;
      EXPECT_EQ(platform::Str(int64_t{w->rowTable().line(i)} + 1), w->TextField2(i)->Text()) << i;
    }
  }
  // b.tex's group and row are never ticked, so its edit from the first step is written.
  EXPECT_EQ(readDoc("b.tex"), "bar b\n");
  EXPECT_EQ(w->TextField2(2)->Text(), "4");
}

// Row texts refer into the search's output instead of each holding a copy;
// Replace All leaves a row that it does not change as it was.
TEST_F(ReplaceAll, RowsItDoesNotChangeKeepReferringToTheSearchOutput) {
  std::vector<std::string> grep;
  for (int i = 1; i <= 40; ++i) grep.push_back("a.tex:" + std::to_string(i) + (i % 2 ? ":odd caf\xE9\r" : ":even"));
  Window2* w = open(grep);
  platform::TextArea* unchanged = w->TextArea1(38);
  platform::TextArea* changed = w->TextArea1(39);
  // The row's text view points into Module1::origlines itself, so it holds a reference to the
  // search output rather than a copy, and Replace All must leave that reference in place.
  EXPECT_EQ(unchanged->textView().data(), Module1::origlines[38].data());
  w->TextField3()->setText("even");
  w->TextField4()->setText("was even");
  w->PushButton1()->push();
  EXPECT_EQ(unchanged->textView().data(), Module1::origlines[38].data());
  EXPECT_EQ(unchanged->Text(), "odd caf\xE9\r");
  EXPECT_EQ(changed->Text(), "was even");
  EXPECT_EQ(rowColor(39), kRed);
  EXPECT_EQ(rowColor(38), kBlack);
}
