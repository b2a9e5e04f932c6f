#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>

#include "tests/WindowTestSupport.h"

using namespace platform;
using namespace testsupport;

namespace {

TEST(Pool, OnlyControlsNearTheViewHaveWidgets) {
  RowWindow rw(10000);
  rw.show();
  WindowView* view = rw.window->view();
  // 834 pixels of rows at 71 apart, plus the margin: some 15 rows of 4.
  EXPECT_LT(view->boundCount(), 80u);
  EXPECT_NE(view->widgetOf(rw.area(0)), nullptr);
  EXPECT_EQ(view->widgetOf(rw.area(500)), nullptr);
  const std::size_t made = view->widgetCount();
  for (int page = 1; page <= 60; ++page) {
    rw.scrollBar->setValue(page * 700);
    view->sync();
  }
  EXPECT_NE(view->widgetOf(rw.area(60 * 700 / 71)), nullptr);
  EXPECT_EQ(view->widgetOf(rw.area(0)), nullptr);
  EXPECT_LT(view->widgetCount(), made + 40);
}

TEST(Pool, WidgetSitsWhereItsControlIsOnTheScrolledCanvas) {
  RowWindow rw(100);
  rw.show();
  rw.scrollBar->setValue(71 * 20);
  rw.window->view()->sync();
  QWidget* w = rw.window->view()->widgetOf(rw.area(20));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), QRect(63, 126, 888, 66));
}

TEST(Pool, TabToARowOutOfViewBringsItIntoView) {
  RowWindow rw(100);
  ASSERT_TRUE(rw.activate());
  WindowView* view = rw.window->view();
  ASSERT_GT(126 + 71 * 11 + 66, view->contentArea()->height());  // below the view at first
  view->focusControl(rw.area(9));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* w = view->widgetOf(rw.area(11));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), w);
  EXPECT_GE(w->geometry().top(), 0);
  EXPECT_LE(w->geometry().bottom(), view->contentArea()->height());
  EXPECT_EQ(rw.canvas->Top(), -rw.scrollBar->Value());
}

TEST(Pool, FocusedRowKeepsItsWidgetWhenScrolledAway) {
  RowWindow rw(100);
  ASSERT_TRUE(rw.activate());
  WindowView* view = rw.window->view();
  view->focusControl(rw.area(0));
  QWidget* w = view->widgetOf(rw.area(0));
  rw.scrollBar->setValue(3000);
  view->sync();
  EXPECT_EQ(view->widgetOf(rw.area(0)), w);
  QTest::keyClicks(w, "kept");
  EXPECT_EQ(rw.area(0)->Text(), "kept");
}

// Qt moves the focus along its own chain too (away from a widget that is
// disabled, for one), possibly to a widget bound in the margin below the view.
TEST(Pool, FocusGivenOutOfViewBringsTheControlIntoViewUnlessByMouse) {
  const struct {
    Qt::FocusReason reason;
    bool scrolls;
  } cases[] = {{Qt::TabFocusReason, true}, {Qt::OtherFocusReason, true}, {Qt::MouseFocusReason, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    RowWindow rw(100);
    ASSERT_TRUE(rw.activate());
    WindowView* view = rw.window->view();
    QWidget* w = view->widgetOf(rw.area(11));  // in the margin below the view
    ASSERT_NE(w, nullptr);
    ASSERT_GT(rw.area(11)->Top() + rw.area(11)->Height(), view->contentArea()->height());
    w->setFocus(c.reason);
    ASSERT_EQ(QApplication::focusWidget(), w);
    view->sync();
    const int bottom = rw.canvas->Top() + rw.area(11)->Top() + rw.area(11)->Height();
    EXPECT_EQ(bottom <= view->contentArea()->height(), c.scrolls);
    EXPECT_EQ(rw.canvas->Top(), -rw.scrollBar->Value());
  }
}

TEST(Pool, WheelOverTheContentMovesTheFirstScrollBar) {
  RowWindow rw(100);
  rw.show();
  QWidget* content = rw.window->view()->contentArea();
  const QPointF at(5, 5);
  QWheelEvent down(at, content->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(content, &down);
  EXPECT_EQ(rw.scrollBar->Value(), 2 * 12 * 3);
  EXPECT_EQ(rw.canvas->Top(), -72);
}

TEST(Pool, ControlMovedFarFromItsPlaceIsFoundWhereItNowIs) {
  RowWindow rw(200);
  rw.show();
  WindowView* view = rw.window->view();
  rw.area(3)->setTop(126 + 71 * 150);   // far down
  rw.area(180)->setTop(126 + 71 * 2);   // far up
  view->sync();
  EXPECT_EQ(view->widgetOf(rw.area(3)), nullptr);
  EXPECT_NE(view->widgetOf(rw.area(180)), nullptr);
  rw.scrollBar->setValue(71 * 150);
  view->sync();
  EXPECT_NE(view->widgetOf(rw.area(3)), nullptr);
  EXPECT_NE(view->widgetOf(rw.area(151)), nullptr);
  EXPECT_EQ(view->widgetOf(rw.area(180)), nullptr);
}

// Controls made after many rows, above them, wait to be merged into the
// canvas's index: a few are placed one by one, many merged in one pass.
// Either way each is found where it lies, and the rows around it too.
TEST(Pool, ControlsMadeAfterTheRowsAreFoundWhereTheyLie) {
  for (const int extra : {3, 2500}) {
    SCOPED_TRACE(extra);
    RowWindow rw(3000);
    std::vector<std::pair<Label*, int>> made;  // with the row it lies on
    for (int k = 0; k < extra; ++k) {
      const int row = (k * 7919) % 3000;  // scattered, out of order
      made.emplace_back(design<Label>(*rw.window, "Extra", {{"Left", 8}, {"Top", 130 + 71 * row}, {"Width", 51},
                                                            {"Height", 20}, {"Text", String("extra")},
                                                            {"InitialParent", String("Canvas1")}}),
                        row);
    }
    rw.show();
    WindowView* view = rw.window->view();
    for (const auto& [label, row] : {made.front(), made[made.size() / 2], made.back()}) {
      rw.scrollBar->setValue(71 * row);
      view->sync();
      EXPECT_NE(view->widgetOf(label), nullptr) << "row " << row;
      EXPECT_NE(view->widgetOf(rw.area(row)), nullptr) << "row " << row;
    }
  }
}

TEST(Pool, HiddenWindowBindsNothing) {
  RowWindow rw(10);
  rw.window->view()->sync();
  EXPECT_EQ(rw.window->view()->boundCount(), 0u);
}

}  // namespace

namespace {

// A text area lays its text out for its width when filled: a widget filled
// while still hidden at a spare's old place lays a long row out twice.
TEST(Pool, TextAreaIsPlacedAndShownBeforeItIsFilled) {
  RowWindow rw(100);
  for (int i = 0; i < 100; ++i) rw.area(i)->setText("row " + std::to_string(i));
  rw.show();
  rw.scrollBar->setValue(71 * 50);  // the first rows' widgets become spares
  rw.window->view()->sync();

  struct Fill {
    bool visible;
    QRect geometry;
  };
  std::vector<Fill> fills;
  for (QPlainTextEdit* e : rw.window->widget()->findChildren<QPlainTextEdit*>()) {
    QObject::connect(e->document(), &QTextDocument::contentsChange, e,
                     [e, &fills](int, int, int) { fills.push_back({e->isVisible(), e->geometry()}); });
  }
  rw.scrollBar->setValue(0);
  rw.window->view()->sync();

  ASSERT_FALSE(fills.empty());
  for (const Fill& f : fills) {
    EXPECT_TRUE(f.visible);
    EXPECT_EQ(f.geometry.size(), QSize(888, 66));
  }
}

}  // namespace
