// Scrolling, resizing and closing of the review window.
#include "Window2Fixture.h"
#include "platform/files/FolderItem.h"
#include "startup/Module1.h"
#include "window/Window2.h"

// Both fixtures come from Window2Fixture, which provides open(), the recorded messages and
// prefsPath used below.
class Scroll : public Window2Fixture {};
class Close : public Window2Fixture {};

TEST_F(Scroll, ScrollBarMovesTheCanvas) {
  Window2* w = open({"a.tex:1:x"});
  w->ScrollBar1()->setMaximum(100);
  // The canvas top follows the scroll value negated: a value of 37 puts the canvas at -37, and a
  // value of 0 brings it back to 0.
  w->ScrollBar1()->setValue(37);
  EXPECT_EQ(w->Canvas1()->Top(), -37);
  w->ScrollBar1()->setValue(0);
  EXPECT_EQ(w->Canvas1()->Top(), 0);
}

TEST_F(Scroll, RangeReachesTheLastOf200RowsAndFollowsResizing) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 200; ++i) lines.push_back("a.tex:" + std::to_string(i) + ":row");
  Window2* w = open(lines);
  // 200 rows sit 71 apart, so 199 steps of 71 after the first row's 238 give 238 + 14129 = 14367.
  const int32_t canvas = 238 + 199 * 71;
  ASSERT_EQ(w->Canvas1()->Height(), canvas);
  EXPECT_EQ(w->ScrollBar1()->Height(), w->Height());
  // The maximum is the canvas height less the window height, so at the maximum the canvas bottom
  // meets the window bottom, and one page is one window height.
  EXPECT_EQ(w->ScrollBar1()->Maximum(), canvas - w->Height());
  EXPECT_EQ(w->ScrollBar1()->PageStep(), w->Height());

  // After the resize the range is recomputed: 14367 - 600 = 13767.
  w->setHeight(600);
  EXPECT_EQ(w->ScrollBar1()->Height(), 600);
  EXPECT_EQ(w->ScrollBar1()->Maximum(), canvas - 600);
  EXPECT_EQ(w->ScrollBar1()->PageStep(), 600);

  w->ScrollBar1()->setValue(w->ScrollBar1()->Maximum());
  platform::TextArea* last = w->TextArea1(199);
  // Scrolled fully down, row 199 lies wholly inside the window: the range reaches the last row and
  // goes no further.
  EXPECT_LE(w->Canvas1()->Top() + last->Top() + last->Height(), w->Height());
  EXPECT_GE(w->Canvas1()->Top() + last->Top(), 0);
}

TEST_F(Scroll, ShortListNeedsNoScrolling) {
  Window2* w = open({"a.tex:1:x", "a.tex:2:y"});
  // Two rows need no scrolling, so the expected maximum is 0.
  EXPECT_EQ(w->ScrollBar1()->Maximum(), 0);
  w->setHeight(900);
  EXPECT_EQ(w->ScrollBar1()->Height(), 900);
}

// The clamping itself is tested on the placement text (ClosePlacementTest);
// here the window's own bounds reach the file through it, replacing all the
// file held.
TEST_F(Close, WritesTheClampedPlacementAlone) {
  // The file starts with a placement followed by extra text; after Close it holds only the new
  // four numbers, with no trailing newline.
  writeFile(prefsPath, "1,2,3,4,and more\n");
  Window2* w = open({"a.tex:1:x"});
  Module1::prefsfile = std::make_shared<platform::FolderItem>(prefsPath);
  w->setLeft(1200);
  w->setTop(30);
  w->setWidth(2560);
  w->setHeight(900);
  // Left 1200 comes back as 50, while top, width and height pass through unchanged.
  w->Close();
  EXPECT_EQ(readFile(prefsPath), "50,30,2560,900");
}

TEST_F(Close, NothingIsWrittenWithoutPreferencesFile) {
  writeFile(prefsPath, "100,120,800,600");
  // With quitnow set and no search lines, Close must leave the earlier file text as it was and
  // report nothing.
  Module1::quitnow = true;
  Window2* w = open({});
  w->Close();
  EXPECT_EQ(readFile(prefsPath), "100,120,800,600");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Close, ResizeAfterClosingMakesNoNewWindow) {
  Window2* w = open({"a.tex:1:x", "a.tex:2:y"});
  w->Close();  // destroyed at the next turn of the event loop
  // Resizing a closed window must not bring up a fresh one, so the list of open windows stays
  // empty.
  w->setHeight(600);
  EXPECT_TRUE(platform::Window::openWindows().empty());
}
