/*
 * Tests the platform Window lifecycle through registered window classes. A window made by
 * implicitInstance is built once: its events run in the order Layout, CreateControls, Open; it can
 * be found under its class name during Open; it stays hidden; and on Close it is dropped from
 * lookup, asks to quit with code 0 and leaves its widget to be destroyed later by the event loop.
 * Other tests check that an exception thrown in an event becomes a message while construction goes
 * on, that Resized follows only real size changes, and that a placement read back and written
 * again does not drift with a menu bar above the content area.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>
#include <stdexcept>

#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/NilObjectException.h"
#include "tests/WindowTestSupport.h"

using namespace platform;
using namespace testsupport;

namespace {

// A window class registered for the test, recording its events.
struct Recorded {
  // The trace is a function-local static shared by every recording window; each test clears it
  // before use.
  static std::vector<String>& trace() {
    static std::vector<String> t;
    return t;
  }
};

// Copies the base table from windowClass(name) and replaces its events with recorders, so the
// trace shows each event in the order it is raised.
std::shared_ptr<WindowClass> recordingClass(const String& name) {
  auto table = std::make_shared<WindowClass>(windowClass(name));
  auto note = [](const char* what) { return [what](Window&) { Recorded::trace().push_back(what); }; };
  table->windowEvents = {
      {WindowEvent::Layout, note("Layout")},
      {WindowEvent::CreateControls, note("CreateControls")},
      {WindowEvent::Open,
       [name](Window& w) {
         // Findable by its class name from inside its own Open event.
         Recorded::trace().push_back(Window::getImplicitWindow(name + "." + name) == &w ? "Open(found)" : "Open");
       }},
      {WindowEvent::Resized, note("Resized")},
      {WindowEvent::Close, note("Close")},
  };
  // make captures a raw pointer to the table, so the table must outlive every window made from it;
  // the returned shared_ptr owns it.
  const WindowClass* raw = table.get();
  table->make = [raw] { return std::make_unique<Window>(raw); };
  return table;
}

// Records each quit code while it is alive; the destructor installs a handler that ignores quits,
// so that no later quit writes into a destroyed recorder.
struct QuitRecorder {
  std::vector<int32_t> codes;
  QuitRecorder() {
    Interaction::setQuitHandler([this](int32_t c) { codes.push_back(c); });
  }
  ~QuitRecorder() {
    Interaction::setQuitHandler([](int32_t) {});
  }
};

TEST(WindowLifecycle, ImplicitInstanceConstructsOnceAndCloseEndsTheRun) {
  QuitRecorder quits;
  Recorded::trace().clear();
  ClassRegistry::registerTable(recordingClass("TestWindowA"));
  Window* w = Window::implicitInstance("TestWindowA");
  // A second call returns the same window, and the trace shows each construction event only once.
  EXPECT_EQ(Window::implicitInstance("TestWindowA"), w);
  EXPECT_EQ(Recorded::trace(), (std::vector<String>{"Layout", "CreateControls", "Open(found)"}));
  EXPECT_FALSE(w->isShown());

  // The QPointer becomes null once the widget is destroyed, which shows when destruction really
  // happens.
  QPointer<QWidget> widget = w->widget();
  w->Close();
  EXPECT_EQ(Recorded::trace().back(), "Close");
  EXPECT_EQ(Window::getImplicitWindow("TestWindowA.TestWindowA"), nullptr);
  EXPECT_EQ(quits.codes, std::vector<int32_t>{0});
  EXPECT_FALSE(widget.isNull());  // destroyed later, never inside its own handler
  // Delivering the posted events is what destroys the closed window's widget.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget.isNull());
  // After Close, a new implicit instance is built and registered under the same name; closing it
  // and running the event loop cleans it up again.
  w = Window::implicitInstance("TestWindowA");
  EXPECT_EQ(Window::getImplicitWindow("TestWindowA.TestWindowA"), w);
  w->Close();
  QCoreApplication::processEvents();
}

TEST(WindowLifecycle, ImplicitInstanceOfAnUnknownClassRaisesNilObject) {
  EXPECT_THROW(Window::implicitInstance("NoSuchWindow"), RuntimeException);
}

TEST(WindowLifecycle, ExceptionInAWindowEventIsReportedAndConstructionGoesOn) {
  MessageRecorder recorder;
  WindowClass table = windowClass("Throwing");
  bool opened = false;
  // Layout throws: Constructor must report a single message naming both the exception type and its
  // text, and still go on to Open.
  table.windowEvents = {{WindowEvent::Layout, [](Window&) { throw NilObjectException("layout failed"); }},
                        {WindowEvent::Open, [&](Window&) { opened = true; }}};
  Window w(&table);
  w.Constructor();
  EXPECT_TRUE(opened);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_NE(recorder.messages[0].find("NilObjectException"), String::npos);
  EXPECT_NE(recorder.messages[0].find("layout failed"), String::npos);
}

TEST(WindowLifecycle, ResizedFollowsASizeChangeByCodeOnly) {
  WindowClass table = windowClass("Sized");
  int resized = 0;
  table.windowEvents = {{WindowEvent::Resized, [&](Window&) { ++resized; }}};
  Window w(&table);
  // Layout values set through setProperty raise no Resized, and neither does setWidth to the same
  // 972; the real changes to 1000 and 600 raise one event each.
  w.setProperty("Width", 972);
  w.setProperty("MinWidth", 700);
  EXPECT_EQ(resized, 0);
  w.setWidth(972);
  EXPECT_EQ(resized, 0);
  w.setWidth(1000);
  w.setHeight(600);
  EXPECT_EQ(resized, 2);
}

TEST(WindowLifecycle, UserResizeMovesLocksAndRaisesResizingThenResized) {
  RowWindow rw(1);
  std::vector<String> events;
  rw.table.windowEvents = {{WindowEvent::Resizing, [&](Window&) { events.push_back("Resizing"); }},
                           {WindowEvent::Resized, [&](Window&) { events.push_back("Resized"); }}};
  rw.show();
  QWidget* top = rw.window->widget();
  // A resize made on the Qt widget, as by the user, must update the window's size, move and size
  // the canvas and scroll bar, and raise Resizing before Resized.
  top->resize(800, top->height() + 50);
  QCoreApplication::processEvents();
  EXPECT_EQ(rw.window->Width(), 800);
  EXPECT_EQ(rw.window->Height(), 884);
  EXPECT_EQ(rw.canvas->Width(), 787);
  EXPECT_EQ(rw.scrollBar->Height(), 904);
  EXPECT_EQ(events, (std::vector<String>{"Resizing", "Resized"}));
}

TEST(WindowPlacement, SetAndReadBackTenTimesNeverCreeps) {
  WindowClass table = windowClass("Placed");
  Window w(&table);
  w.setProperty("MinWidth", 700);
  w.setProperty("MinHeight", 500);
  // With a menu bar present, the placement values describe the content area below it, not the
  // outer frame.
  auto* bar = new QMenuBar;
  bar->addMenu("File");
  w.view()->setQtMenuBar(bar);
  ASSERT_GT(w.view()->menuBarHeight(), 0);
  w.setLeft(120);
  w.setTop(90);
  w.setWidth(950);
  w.setHeight(700);
  w.Show();
  QCoreApplication::processEvents();
  // Reading each value and writing it straight back, ten times, must leave the placement exactly
  // where it was.
  for (int round = 0; round < 10; ++round) {
    const int32_t l = w.Left(), t = w.Top(), width = w.Width(), h = w.Height();
    w.setLeft(l);
    w.setTop(t);
    w.setWidth(width);
    w.setHeight(h);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(w.Left(), 120);
  EXPECT_EQ(w.Top(), 90);
  EXPECT_EQ(w.Width(), 950);
  EXPECT_EQ(w.Height(), 700);
  // The content area is exactly there; the menu bar lies above it.
  const QRect content(w.view()->contentArea()->mapToGlobal(QPoint(0, 0)), w.view()->contentArea()->size());
  EXPECT_EQ(content, QRect(120, 90, 950, 700));
  // The outer frame starts one menu-bar height above the content top of 90.
  EXPECT_EQ(w.view()->geometry().top(), 90 - w.view()->menuBarHeight());
}

TEST(WindowPlacement, VisibleLayoutValueDoesNotShowTheWindow) {
  WindowClass table = windowClass("Hidden");
  Window w(&table);
  // A Visible value set as a layout property does not show the window; only Show does.
  w.setProperty("Visible", true);
  w.setProperty("Title", String("Search and replace in included files"));
  EXPECT_FALSE(w.isShown());
  w.Show();
  EXPECT_TRUE(w.isShown());
  EXPECT_EQ(w.widget()->windowTitle(), "Search and replace in included files");
}

}  // namespace
