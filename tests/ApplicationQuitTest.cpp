// Quitting: a quit asked for before the event loop runs is kept, and the
// loop then returns at once with its code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"

namespace {

using platform::Application;
using platform::Interaction;

// Records what reaches the handlers that were installed before the run, and
// puts the suite's own handlers back afterwards.
class AppRun : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMsgBox_ = Interaction::currentMsgBoxHandler();
    savedQuit_ = Interaction::currentQuitHandler();
    Interaction::setMsgBoxHandler([this](const platform::String& m) { messages_.push_back(m); });
    Interaction::setQuitHandler([this](int32_t code) { quits_.push_back(code); });
    Application::RuntimeInit("quorvane");
    // A loop that never ends would hang the suite: end it after 5 s with 99.
    guard_.setSingleShot(true);
    QObject::connect(&guard_, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard_.start(5000);
  }
  void TearDown() override {
    Application::RuntimeExit();
    Interaction::setMsgBoxHandler(savedMsgBox_);
    Interaction::setQuitHandler(savedQuit_);
  }

  QTimer guard_;
  std::vector<platform::String> messages_;
  std::vector<int32_t> quits_;
  Interaction::MsgBoxHandler savedMsgBox_;
  Interaction::QuitHandler savedQuit_;
};

TEST_F(AppRun, QuitBeforeTheLoopMakesTheLoopReturnAtOnce) {
  platform::Quit(3);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::runtimeRun(), 3);
  EXPECT_EQ(quits_, std::vector<int32_t>{3});  // the handler installed before still hears it
  EXPECT_EQ(Application::RuntimeExit(), 3);
}

TEST_F(AppRun, QuitBeforeTheLoopLeavesLocalLoopsRunning) {
  // A modal box shown after the quit (a nested loop) must still wait.
  platform::Quit(0);
  QEventLoop local;
  QTimer::singleShot(20, &local, [&local] { local.exit(7); });
  EXPECT_EQ(local.exec(), 7);
}

TEST_F(AppRun, QuitDuringTheLoopEndsItWithTheCode) {
  QTimer::singleShot(0, [] { platform::Quit(5); });
  EXPECT_EQ(Application::runtimeRun(), 5);
}

TEST_F(AppRun, ANewRunForgetsTheQuitOfTheLastOne) {
  platform::Quit(0);
  Application::RuntimeExit();
  Application::RuntimeInit("quorvane");
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(AppRun, KeepsAMessageHandlerInstalledBeforeAndRestoresHandlersAtExit) {
  platform::MsgBox("hello");
  EXPECT_EQ(messages_, std::vector<platform::String>{"hello"});
  Application::RuntimeExit();
  platform::Quit(1);  // after the run: only the earlier handler is called
  EXPECT_EQ(quits_, std::vector<int32_t>{1});
}

TEST_F(AppRun, OpenEventRunsBeforeTheLateStartUpStep) {
  struct Recording : Application {
    std::vector<std::string>* steps;
    void Event_Open() override { steps->push_back("Open"); }
  };
  std::vector<std::string> steps;
  auto app = std::make_unique<Recording>();
  app->steps = &steps;
  Application::runtimeRegisterAppObject(std::move(app));
  Application::runFrameworkInitialization([&steps] { steps.push_back("late"); });
  EXPECT_EQ(steps, (std::vector<std::string>{"Open", "late"}));
}

}  // namespace

namespace {

// The question before unsaved work is dropped, as a run shows it when no
// handler was installed before: Save is the default, Escape cancels.
TEST(AskSaveBox, SaveIsTheDefaultAndEscapeCancels) {
  const Interaction::AskSaveHandler saved = Interaction::currentAskSaveHandler();
  Interaction::setAskSaveHandler(nullptr);
  Application::RuntimeInit("quorvane");
  const struct {
    Qt::Key key;
    Interaction::SaveAnswer expected;
  } cases[] = {{Qt::Key_Escape, Interaction::SaveAnswer::Cancel}, {Qt::Key_Return, Interaction::SaveAnswer::Save}};
  for (const auto& c : cases) {
    QTimer::singleShot(0, [key = c.key] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, key);
    });
    // Never hang the suite: a box still open after 5 s is closed (Cancel).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    guard.start(5000);
    EXPECT_EQ(Interaction::askSave("Save them before closing?"), c.expected);
  }
  Application::RuntimeExit();
  EXPECT_EQ(Interaction::askSave("after the run"), Interaction::SaveAnswer::Cancel);
  Interaction::setAskSaveHandler(saved);
}

}  // namespace
