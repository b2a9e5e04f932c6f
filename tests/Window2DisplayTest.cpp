// The review window's layout, control sets and the building of its rows,
// through the window's own controls.
#include <array>

#include "Window2Fixture.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/Window.h"
#include "startup/Module1.h"
#include "window/Window2.h"
#include "window/Window2Sets.h"

using platform::Color;
using platform::StringList;

class Window2Controls : public Window2Fixture {};
class Display : public Window2Fixture {};

// The layout is data; these are the rules it must obey, and one control of
// each kind showing that its design values arrive.
TEST_F(Window2Controls, OneControlOfEachKindTakesItsDesignValues) {
  // One grep line is enough to make the window, so no row controls are cloned and each row set
  // holds only its designed member 0.
  Window2* w = open({"a.tex:1:x"});
  EXPECT_EQ(w->MinWidth(), 700);
  EXPECT_EQ(w->MinHeight(), 500);
  // The search field is locked to the left and top only, so resizing the window moves neither its
  // position nor its width.
  platform::TextField* search = w->TextField3();
  EXPECT_EQ((std::array{search->Left(), search->Top(), search->Width(), search->Height()}),
            (std::array{109, 7, 294, 22}));
  EXPECT_TRUE(search->LockLeft() && search->LockTop() && !search->LockRight() && !search->LockBottom());
  EXPECT_EQ(search->TabIndex(), 0);
  EXPECT_FALSE(search->ReadOnly());
  EXPECT_EQ(search->TextColor(), Color{0x000000});
  EXPECT_TRUE(w->TextField2(0)->ReadOnly());
  EXPECT_EQ(w->TextField2(0)->Alignment(), 3);
  EXPECT_FALSE(w->TextArea1(0)->ReadOnly());
  EXPECT_TRUE(w->TextArea1(0)->LockRight());
  EXPECT_EQ(w->CheckBox3(0)->Caption(), "No changes to this file");
  EXPECT_FALSE(w->CheckBox3(0)->Value());
  EXPECT_EQ(w->Label1()->Text(), "Search for");
  EXPECT_FALSE(w->Label1()->TabStop());
  EXPECT_EQ(w->PushButton2()->Caption(), "Save changes");
  EXPECT_TRUE(w->PushButton2()->Enabled());
  EXPECT_EQ(w->Rectangle1()->FillColor, Color{0xFFF7D7});
  EXPECT_EQ(w->ScrollBar1()->LineStep(), 12);
  EXPECT_EQ(w->ScrollBar1()->Value(), 0);
}

// Only the scroll bar and the canvas sit directly in the window. Every other control is a child of
// the canvas, so moving the canvas's Top scrolls them all together while the bar stays put.
TEST_F(Window2Controls, EveryControlButTheScrollBarLiesInTheCanvas) {
  Window2* w = open({"a.tex:1:x"});
  EXPECT_EQ(w->ScrollBar1()->parent(), nullptr);
  EXPECT_EQ(w->Canvas1()->parent(), nullptr);
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           w->TextField1(0), w->TextField2(0), w->TextArea1(0), w->CheckBox3(0), w->CheckBox4(0), w->Label3(0),
           w->Rectangle1(), w->Label1(), w->Label2(), w->TextField3(), w->TextField4(), w->CheckBox1(),
           w->PushButton1(), w->PushButton2()})
    EXPECT_EQ(c->parent(), w->Canvas1()) << c->Name();
}

// The scroll bar runs down the window's right edge at every size, the canvas
// follows that edge, and at the minimum width every control still lies
// inside the canvas.
TEST_F(Window2Controls, ScrollBarHeightAndMinimumWidthRules) {
  Window2* w = open({"a.tex:1:x"});
  // The second size is the window's minimum from the first test, and the third is larger than
  // both. setWidth and setHeight must lay out the bar and the canvas again each time.
  for (auto [width, height] : {std::pair{972, 834}, {700, 500}, {1400, 900}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    w->setWidth(width);
    w->setHeight(height);
    platform::ScrollBar* bar = w->ScrollBar1();
    EXPECT_EQ(bar->Height(), w->Height());
    EXPECT_EQ(bar->Top(), 0);
    EXPECT_EQ(bar->Left() + bar->Width(), w->Width());
    platform::Canvas* canvas = w->Canvas1();
    // Worked example: at 700 wide the canvas's right edge must sit at 687.
    EXPECT_EQ(canvas->Left() + canvas->Width(), w->Width() - 13) << "the canvas follows the right edge";
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             w->TextField1(0), w->TextField2(0), w->TextArea1(0), w->CheckBox3(0), w->CheckBox4(0), w->Label3(0),
             w->Rectangle1(), w->Label1(), w->Label2(), w->TextField3(), w->TextField4(), w->CheckBox1(),
             w->PushButton1(), w->PushButton2()}) {
      // Left edges are in canvas coordinates, so 0 is the canvas's own left edge.
      EXPECT_GE(c->Left(), 0) << c->Name();
      EXPECT_LE(c->Left() + c->Width(), canvas->Width()) << c->Name();
    }
  }
}

// No window is opened here. The class table and the six row-set classes were registered by the
// class initializers that SetUp runs.
TEST_F(Window2Controls, ClassTableNamesTheSixWindowEvents) {
  const platform::WindowClass* table = platform::WindowClass::lookup("Window2");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->registeredName, "Window2.Window2");
  EXPECT_EQ(table->windowEvents.size(), 6u);
  for (const char* set : {"TextField1", "TextField2", "TextArea1", "CheckBox3", "CheckBox4", "Label3"})
    EXPECT_NE(platform::ClassRegistry::lookup(std::string("Window2.") + set), nullptr) << set;
}

TEST_F(Window2Controls, AccessorGivesTheOneOpenWindow) {
  Window2* w = open({"a.tex:1:x"});
  // instance() hands back the window open() just made rather than making a second one, and the
  // count of open windows confirms it.
  EXPECT_EQ(Window2::instance(), w);
  EXPECT_EQ(platform::Window::openWindows().size(), 1u);
}

TEST_F(Window2Controls, CloneStartsFromDesignValuesNotFromMemberZero) {
  Window2* w = open({"a.tex:1:x"});
  // Member 0 is changed first, so a clone that copied member 0 would show these values. Each New
  // then takes the next free index, 1.
  w->TextField2(0)->setTextColor(Color{0xFF0000});
  w->CheckBox4(0)->setValue(true);
  w->TextArea1(0)->setTop(500);
  Window2TextField2* number = Window2TextField2::New(*w);
  Window2CheckBox4* box = Window2CheckBox4::New(*w);
  Window2TextArea1* area = Window2TextArea1::New(*w);
  EXPECT_EQ(number->Index(), 1);
  EXPECT_EQ(w->TextField2(1), number);
  EXPECT_EQ(number->Text(), "");
  EXPECT_EQ(number->TextColor(), Color{0x000000});
  EXPECT_FALSE(box->Value());
  // 126 is member 0's designed top from before it was moved to 500; the left edge and width also
  // come from the design.
  EXPECT_EQ(area->Top(), 126);
  EXPECT_EQ(area->Text(), "");
  EXPECT_EQ(area->Left(), 63);
  EXPECT_EQ(area->Width(), w->TextArea1(0)->Width());
  EXPECT_EQ(area->parent(), w->Canvas1());
  EXPECT_EQ(w->TextArea1(0)->Text(), "x");
}

TEST_F(Display, GeometryOfTwoRowsOfAThenOneOfB) {
  Window2* w = open({"A.tex:1:one", "A.tex:2:two", "B.tex:3:three"});
  // Worked geometry: rows of one file are 71 apart, so row 1 sits at 126 + 71 = 197. Its No box
  // sits 23 below the row top and its Label3 42 below. The change to B puts B's header at 197 + 71
  // = 268 and row 2 at 268 + 27 = 295.
  EXPECT_EQ(w->TextField2(1)->Top(), 197);
  EXPECT_EQ(w->TextArea1(1)->Top(), 197);
  EXPECT_EQ(w->CheckBox4(1)->Top(), 220);
  EXPECT_EQ(w->Label3(1)->Top(), 239);
  EXPECT_EQ(w->TextField1(1)->Top(), 268);
  EXPECT_EQ(w->CheckBox3(1)->Top(), 268);
  EXPECT_EQ(w->TextField2(2)->Top(), 295);
  EXPECT_EQ(w->TextArea1(2)->Top(), 295);
  EXPECT_EQ(w->CheckBox4(2)->Top(), 318);
  EXPECT_EQ(w->Label3(2)->Top(), 337);
  // The canvas grows from its designed 238 by 71 per added row and 27 per added file header: 238 +
  // 142 + 27 = 407.
  EXPECT_EQ(w->Canvas1()->Height(), 238 + 2 * 71 + 27);

  EXPECT_EQ(w->TextField1(0)->Text(), "A.tex");
  EXPECT_EQ(w->TextField1(1)->Text(), "B.tex");
  EXPECT_EQ(w->TextField2(2)->Text(), "3");
  EXPECT_EQ(w->TextArea1(2)->Text(), "three");
  // num_items and lastindex are last indexes, not counts: three rows give 2 and two file groups
  // give 1. fileforitem maps each row to its group, strtndx gives each group's first row, and
  // linecount gives each group's number of rows.
  EXPECT_EQ(w->num_items, 2);
  EXPECT_EQ(w->lastindex, 1);
  EXPECT_EQ(w->fileforitem, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(w->strtndx, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(w->linecount, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(w->activated);
  // Display also fills Module1's shared lists. filelist has one entry per group, and filename and
  // lineno have one per row. lines is reduced to the text after the second colon, and origlines is
  // an equal copy.
  EXPECT_EQ(Module1::filelist, (StringList{"A.tex", "B.tex"}));
  EXPECT_EQ(Module1::lines, (StringList{"one", "two", "three"}));
  EXPECT_EQ(Module1::origlines, Module1::lines);
  EXPECT_EQ(Module1::lineno, (StringList{"1", "2", "3"}));
  EXPECT_EQ(Module1::filename, (StringList{"A.tex", "A.tex", "B.tex"}));
  // Filling the rows does not count as an edit, so every row number keeps 0x000000.
  for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(rowColor(i), Color{0x000000}) << i;
}

TEST_F(Display, SameFileAfterAnotherGetsAGroupOfItsOwn) {
  // Groups follow runs of adjacent rows, not distinct names, so A after B opens a third group with
  // its own header and CheckBox3.
  Window2* w = open({"A:1:a", "A:2:a", "B:1:b", "A:5:a", "A:6:a"});
  EXPECT_EQ(w->lastindex, 2);
  EXPECT_EQ(Module1::filelist, (StringList{"A", "B", "A"}));
  EXPECT_EQ(w->strtndx, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(w->linecount, (std::vector<int32_t>{2, 1, 2}));
  EXPECT_EQ(w->TextField1(2)->Text(), "A");
  EXPECT_EQ(w->memberCount("CheckBox3"), 3);
}

TEST_F(Display, OneLineMakesNoClone) {
  // The text keeps everything after the second colon, colons included.
  Window2* w = open({"main.tex:12:a:b"});
  for (const char* set : {"TextField1", "TextField2", "TextArea1", "CheckBox3", "CheckBox4", "Label3"})
    EXPECT_EQ(w->memberCount(set), 1) << set;
  // With one row nothing is added, so the canvas keeps its designed height.
  EXPECT_EQ(w->Canvas1()->Height(), 238);
  EXPECT_EQ(w->TextArea1(0)->Text(), "a:b");
  EXPECT_EQ(w->TextField2(0)->Text(), "12");
  EXPECT_EQ(w->strtndx, (std::vector<int32_t>{0}));
  EXPECT_EQ(w->linecount, (std::vector<int32_t>{1}));
  EXPECT_TRUE(w->activated);
}

TEST_F(Display, EveryRowLiesInsideTheCanvas) {
  std::vector<std::string> lines;
  // Row 15 belongs to b.tex, so the 30 rows form three groups and the canvas must also make room
  // for two headers.
  for (int i = 1; i <= 30; ++i) lines.push_back((i == 15 ? "b.tex:" : "a.tex:") + std::to_string(i) + ":row");
  Window2* w = open(lines);
  // num_items is the last row index, hence the inclusive bound.
  for (int32_t i = 0; i <= w->num_items; ++i) {
    platform::TextArea* row = w->TextArea1(i);
    EXPECT_LE(row->Top() + row->Height(), w->Canvas1()->Height()) << i;
  }
}

TEST_F(Display, TextsKeepCarriageReturnsAndLatin1Bytes) {
  // The carriage return and the Latin-1 byte pass to the row text unchanged, and showing them does
  // not mark the row as changed.
  Window2* w = open({"a.tex:1:crlf line\r", "a.tex:2:caf\xE9"});
  EXPECT_EQ(w->TextArea1(0)->Text(), "crlf line\r");
  EXPECT_EQ(w->TextArea1(1)->Text(), "caf\xE9");
  EXPECT_EQ(rowColor(0), Color{0x000000});
  EXPECT_EQ(rowColor(1), Color{0x000000});
}

TEST_F(Display, EveryTextAreaMemberIsHookedOnce) {
  Window2* w = open({"a:1:x", "a:2:y", "b:3:z"});
  // If clones were hooked again on each display, the count here would be above 1 and the change
  // handler would run more than once.
  for (int32_t i = 0; i <= 2; ++i)
    EXPECT_EQ(w->TextArea1(i)->handlerCount(platform::ControlEvent::TextChange), 1u) << i;
  // An edit to row 2 marks only row 2's number field, in 0xFF0000.
  typeInto(2, "changed");
  EXPECT_EQ(rowColor(2), Color{0xFF0000});
  EXPECT_EQ(rowColor(1), Color{0x000000});
}

TEST_F(Display, AfterAFailedStartUpNothingIsBuilt) {
  // Setting quitnow before the window opens gives the state a failed start-up leaves.
  Module1::quitnow = true;
  Window2* w = open({"a:1:x", "a:2:y"});
  // The window is made but not activated. lines stay as the raw grep lines, nothing is split or
  // cloned, and member 0 stays empty.
  EXPECT_FALSE(w->activated);
  EXPECT_TRUE(w->strtndx.empty());
  EXPECT_EQ(w->memberCount("TextArea1"), 1);
  EXPECT_EQ(w->TextArea1(0)->Text(), "");
  EXPECT_EQ(Module1::lines, (StringList{"a:1:x", "a:2:y"}));
  // Neither button may act or raise a message box on a window that was never filled.
  w->PushButton2()->push();
  w->PushButton1()->push();
  EXPECT_TRUE(messages.empty());
}
