// Moving the review window's list by keyboard and wheel: every way goes
// through the scroll bar, so the canvas's Top stays minus the scroll value.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "Window2Fixture.h"
#include "platform/ui/WindowView.h"
#include "window/Window2.h"

namespace {

// The vertical step between rows of one file. A wheel notch moves the list by this many pixels per
// desktop scroll line.
constexpr int kRowPitch = 71;

class KeysWheel : public Window2Fixture {
 protected:
  // A list of `rows` rows from one file, shown and active at 700 x 600.
  Window2* show(int rows) {
    std::vector<std::string> lines;
    for (int i = 1; i <= rows; ++i) lines.push_back("a.tex:" + std::to_string(i) + ":row " + std::to_string(i));
    Window2* w = open(lines);
    w->setWidth(700);
    w->setHeight(600);
    // The window must be shown and active, and the wait must succeed, before key clicks reach the
    // focused widget. sync() then brings the widgets in line with the controls.
    w->Show();
    w->widget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->view()->sync();
    return w;
  }

  // Returns the widget that actually holds the focus, so callers can check that focusing worked.
  static QWidget* focusOn(platform::Control* control) {
    window()->view()->focusControl(control);
    return QApplication::focusWidget();
  }

  static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    // With nothing focused, the keys go to the window's own widget. Syncing afterwards lets
    // value() read the bar after the key has acted.
    QTest::keyClick(target ? target : window()->widget(), key, mods);
    window()->view()->sync();
  }

  static int32_t value() { return window()->ScrollBar1()->Value(); }

  // The canvas is moved up by exactly the scroll value, and every way of scrolling must keep this.
  static void expectCanvasFollows() { EXPECT_EQ(window()->Canvas1()->Top(), -value()); }
};

TEST_F(KeysWheel, PageKeysMoveOnePageWhereverTheFocusIs) {
  Window2* w = show(300);
  // A page is the window's height, 600 here, and the bar's page step must match it.
  const int32_t page = w->Height();
  ASSERT_EQ(w->ScrollBar1()->PageStep(), page);
  const struct {
    const char* where;
    platform::Control* control;
  } cases[] = {
      {"Search for", w->TextField3()},
      {"a row's text", w->TextArea1(0)},
      {"a row's No box", w->CheckBox4(0)},
      {"nothing focused", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Each case starts from the top, so the expected values are whole pages.
    w->ScrollBar1()->setValue(0);
    if (c.control) ASSERT_NE(focusOn(c.control), nullptr);
    else if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
    press(Qt::Key_PageDown);
    EXPECT_EQ(value(), page);
    press(Qt::Key_PageDown);
    EXPECT_EQ(value(), 2 * page);
    expectCanvasFollows();
    press(Qt::Key_PageUp);
    EXPECT_EQ(value(), page);
    expectCanvasFollows();
  }
  // The last page stops at the end of the range.
  focusOn(w->CheckBox4(0));
  // From ten short of the maximum a full page would overshoot, so the value stops at the maximum.
  w->ScrollBar1()->setValue(w->ScrollBar1()->Maximum() - 10);
  press(Qt::Key_PageDown);
  EXPECT_EQ(value(), w->ScrollBar1()->Maximum());
}

TEST_F(KeysWheel, CtrlHomeAndEndGoToTheEndsOutsideATextOnly) {
  Window2* w = show(300);
  const int32_t last = w->ScrollBar1()->Maximum();
  ASSERT_GT(last, 0);

  // The No box is not a text, so Ctrl+End and Ctrl+Home move the list.
  focusOn(w->CheckBox4(0));
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(value(), last);
  expectCanvasFollows();
  // The last row lies wholly in view.
  platform::TextArea* lastRow = w->TextArea1(299);
  EXPECT_GE(w->Canvas1()->Top() + lastRow->Top(), 0);
  EXPECT_LE(w->Canvas1()->Top() + lastRow->Top() + lastRow->Height(), w->Height());
  press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(value(), 0);

  // In a text the keys move the text cursor, not the list.
  focusOn(w->TextField3());
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(value(), 0);
  focusOn(w->TextArea1(1));
  // In a row's text, the scroll value from before the key is kept, whatever it was.
  const int32_t before = value();
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(value(), before);
}

TEST_F(KeysWheel, ScrollBarTakesTheFocusWhenClickedAndAnswersKeys) {
  Window2* w = show(300);
  platform::ScrollBar* bar = w->ScrollBar1();
  QWidget* widget = w->view()->widgetOf(bar);
  ASSERT_NE(widget, nullptr);
  focusOn(w->TextField3());

  // A click in the track, below the slider, moves one page and takes the focus.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() - 40));
  EXPECT_EQ(QApplication::focusWidget(), widget);
  EXPECT_EQ(value(), bar->PageStep());
  expectCanvasFollows();

  const int32_t from = value();
  press(Qt::Key_Down);
  EXPECT_EQ(value(), from + bar->LineStep());  // the designed step, 12
  press(Qt::Key_Up);
  EXPECT_EQ(value(), from);
  press(Qt::Key_PageDown);
  EXPECT_EQ(value(), from + bar->PageStep());
  expectCanvasFollows();

  // Its arrow keeps the designed step.
  w->ScrollBar1()->setValue(0);
  w->view()->sync();
  // Three pixels above the bottom lands on the bar's lower arrow, which moves by the line step,
  // 12.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() - 3));
  EXPECT_EQ(value(), 12);
}

TEST_F(KeysWheel, OneWheelNotchMovesTheDesktopsLinesInRows) {
  Window2* w = show(300);
  // The desktop's lines per notch are read rather than assumed, so the expected move is lines *
  // 71.
  const int lines = QApplication::wheelScrollLines();
  QWidget* content = w->view()->contentArea();
  QWidget* barWidget = w->view()->widgetOf(w->ScrollBar1());
  ASSERT_NE(barWidget, nullptr);
  const struct {
    const char* over;
    QWidget* target;
    QPointF at;
  } cases[] = {
      {"the content", content, QPointF(5, 5)},
      {"the scroll bar", barWidget, QPointF(5, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.over);
    w->ScrollBar1()->setValue(0);
    // An angle delta of -120 on y is one notch downwards. The same notch is sent over the content
    // and over the bar, and both must move the list.
    QWheelEvent down(c.at, c.target->mapToGlobal(c.at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.target, &down);
    EXPECT_EQ(value(), lines * kRowPitch);
    EXPECT_EQ(w->Canvas1()->Top(), -lines * kRowPitch);
    QWheelEvent up(c.at, c.target->mapToGlobal(c.at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.target, &up);
    EXPECT_EQ(value(), 0);
    expectCanvasFollows();
  }
}

}  // namespace
