/*
 * Checks how a window resize moves controls that are locked to its edges. Each case resizes a
 * two-row window that has a right-locked rectangle and a left-locked button on its canvas, then
 * compares sizes and positions with fixed numbers. Two further tests check that a canvas's own
 * move and growth survive a width change, and that setting Width as a design property moves no
 * control.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "platform/ui/PushButton.h"
#include "tests/WindowTestSupport.h"

using namespace platform;
using namespace testsupport;

namespace {

struct LockCase {
  const char* name;
  int32_t width, height;  // the window's new content size
  // These are the values expected after the resize: the widths of the canvas, of each row area and
  // of the rectangle, the scroll bar's Left and Height, and the button's Left.
  int32_t canvasWidth, areaWidth, rectangleWidth, scrollLeft, scrollHeight, buttonLeft;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class ControlLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(ControlLockTest, LockedEdgesMoveByTheWindowsChange) {
  const LockCase& k = GetParam();
  RowWindow rw(2);
  Window& w = *rw.window;
  auto* rect = design<Rectangle>(w, "Rectangle1",
                                 {{"Left", 3}, {"Top", 3}, {"Width", 953}, {"Height", 87}, {"LockLeft", true},
                                  {"LockTop", true}, {"LockRight", true}, {"InitialParent", String("Canvas1")}});
  auto* button = design<PushButton>(w, "PushButton1",
                                    {{"Left", 420}, {"Top", 34}, {"Width", 110}, {"Height", 20}, {"LockLeft", true},
                                     {"LockTop", true}, {"InitialParent", String("Canvas1")}});
  w.setWidth(k.width);
  w.setHeight(k.height);
  // A width below 700 is clamped, so the BelowMinimumIsClamped case asks for 500 and expects 700.
  EXPECT_EQ(w.Width(), std::max(k.width, 700));
  EXPECT_EQ(rw.canvas->Width(), k.canvasWidth);
  EXPECT_EQ(rw.area(0)->Width(), k.areaWidth);
  EXPECT_EQ(rw.area(1)->Width(), k.areaWidth);
  EXPECT_EQ(rect->Width(), k.rectangleWidth);
  EXPECT_EQ(rw.scrollBar->Left(), k.scrollLeft);
  EXPECT_EQ(rw.scrollBar->Height(), k.scrollHeight);
  EXPECT_EQ(button->Left(), k.buttonLeft);
  // The row areas keep a Left of 63 at every size; only their widths follow the window.
  EXPECT_EQ(rw.area(0)->Left(), 63);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ControlLockTest,
    ::testing::Values(LockCase{"Unchanged", 972, 834, 959, 888, 953, 957, 854, 420},
                      LockCase{"MinimumWidth", 700, 834, 687, 616, 681, 685, 854, 420},
                      LockCase{"Wider", 1200, 834, 1187, 1116, 1181, 1185, 854, 420},
                      LockCase{"Taller", 972, 900, 959, 888, 953, 957, 920, 420},
                      LockCase{"BelowMinimumIsClamped", 500, 400, 687, 616, 681, 685, 520, 420}),
    [](const auto& info) { return info.param.name; });

// The canvas keeps its Top of -37 and its Height of 5000, and only its width follows the window:
// 972 to 800 is -172, so 959 becomes 787.
TEST(ControlLock, MovedAndGrownCanvasKeepsItsMoveAndGrowth) {
  RowWindow rw(1);
  rw.canvas->setTop(-37);
  rw.canvas->setHeight(5000);
  rw.window->setWidth(800);
  EXPECT_EQ(rw.canvas->Top(), -37);
  EXPECT_EQ(rw.canvas->Height(), 5000);
  EXPECT_EQ(rw.canvas->Width(), 787);
}

// Setting Width as a property changes the window but not the canvas, which keeps the 959 it had at
// the design size.
TEST(ControlLock, DesignSizeMovesNoControl) {
  RowWindow rw(1);
  rw.window->setProperty("Width", 700);
  EXPECT_EQ(rw.window->Width(), 700);
  EXPECT_EQ(rw.canvas->Width(), 959);
}

}  // namespace
