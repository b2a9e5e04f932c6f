#pragma once
// The program run in this process through its entry sequence, from entry to
// exit status, in a private runtime and configuration folder, with message
// boxes and quits recorded (a modal box would block under the offscreen
// platform).
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/PluginRuntime.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Window.h"
#include "startup/EntrySequence.h"
#include "startup/Module1.h"
#include "window/Window2.h"

namespace entry_run {

using platform::Interaction;
using platform::Window;

// Sets an environment variable for the fixture's lifetime.
class EnvVar {
 public:
  EnvVar(const char* name, const QString& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.toLocal8Bit().constData(), 1);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

inline bool anyWindowShown() {
  for (Window* w : Window::openWindows())
    if (w->isShown()) return true;
  return false;
}

class EntryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("run/TemporaryItems");
    QFile::setPermissions(dir_.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(dir_.path()).mkpath("config");
    QDir(dir_.path()).mkpath("doc");
    runtime_.emplace("XDG_RUNTIME_DIR", dir_.path() + "/run");
    config_.emplace("XDG_CONFIG_HOME", dir_.path() + "/config");
    savedMsgBox_ = Interaction::currentMsgBoxHandler();
    savedQuit_ = Interaction::currentQuitHandler();
    Interaction::setMsgBoxHandler([this](const platform::String& m) {
      messages_.push_back(m);
      shownAtMessage_ = shownAtMessage_ || anyWindowShown();
    });
    Interaction::setQuitHandler([this](int32_t code) { quits_.push_back(code); });
  }

  void TearDown() override {
    // Lets go of a window the run left open, without counting what its
    // Close event says.
    const std::vector<Window*> left = Window::openWindows();
    for (Window* w : left) w->Close();
    Interaction::setMsgBoxHandler(savedMsgBox_);
    Interaction::setQuitHandler(savedQuit_);
    config_.reset();
    runtime_.reset();
  }

  QString path(const QString& relative) const { return dir_.path() + "/" + relative; }
  void write(const QString& relative, const QByteArray& bytes) const {
    QFile f(path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString requestPath() const { return path("run/TemporaryItems/srchincl.txt"); }
  // A main file that includes a chapter, each with a line holding "alpha",
  // and the request to search them for it.
  void writeDocument() const {
    write("doc/main.tex", "Alpha line\n\\include{chap}\n");
    write("doc/chap.tex", "alpha again\nnothing\n");
    write("run/TemporaryItems/srchincl.txt", ("alpha\n" + path("doc/main.tex") + "\n").toUtf8());
  }

  // Entry `item` of menu `menu` on the one open window's menu bar, or nil.
  static QAction* menuAction(int menu, int item) {
    if (Window::openWindows().size() != 1) return nullptr;
    auto* bar = Window::openWindows()[0]->widget()->findChild<QMenuBar*>();
    if (!bar || bar->actions().size() <= menu || !bar->actions()[menu]->menu()) return nullptr;
    return bar->actions()[menu]->menu()->actions().value(item);
  }

  // Runs the program in this process; `duringLoop` runs once the event loop
  // has started. A run that does not end within 10 s is ended with 99.
  int run(std::vector<std::string> args = {"quorvane"}, std::function<void()> duringLoop = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    QTimer during;
    during.setSingleShot(true);
    if (duringLoop) {
      QObject::connect(&during, &QTimer::timeout, duringLoop);
      during.start(0);
    }
    return EntrySequence::main(static_cast<int>(args.size()), argv.data(), Window2::classInitializers());
  }

  // The steps of a run, in order, with `between` where the start-up routine
  // and the late start-up step run.
  static std::vector<std::string> expectedTrace() {
    std::vector<std::string> t = {"RuntimeInit", "RuntimePerformInitializers", "class App",
                                  "class MainMenuBar"};
    for (std::size_t i = 0; i < Window2::classInitializers().size(); ++i)
      t.push_back("window class " + std::to_string(i));
    for (const char* s : {"Module1 initializers", "_Main", "_EarlyStartup", "_InitPluginEntrypoints"})
      t.push_back(s);
    for (const char* name : platform::PluginRuntime::entryNames()) t.push_back(std::string("lookup ") + name);
    for (const char* s : {"App made", "menu bar set", "App registered", "_RunFrameworkInitialization", "Open",
                          "_LateStartup", "_RuntimeRun", "loop ended", "RuntimePerformFinalizers",
                          "MainMenuBar released", "Module1 finalizers", "RuntimeExit"})
      t.push_back(s);
    return t;
  }

  // The window the late start-up step made after a failed start-up: never
  // shown, and without rows.
  void expectNoWindowWithRows() const {
    EXPECT_FALSE(shownAtMessage_);
    EXPECT_FALSE(anyWindowShown());
    ASSERT_LE(Window::openWindows().size(), 1u);
    for (Window* w : Window::openWindows()) {
      auto* w2 = dynamic_cast<Window2*>(w);
      ASSERT_NE(w2, nullptr);
      EXPECT_TRUE(w2->fileforitem.empty());
      EXPECT_EQ(w2->num_items, 0);
      EXPECT_FALSE(w2->activated);
    }
  }

  QTemporaryDir dir_;
  std::optional<EnvVar> runtime_, config_;
  std::vector<platform::String> messages_;
  std::vector<int32_t> quits_;
  bool shownAtMessage_ = false;
  Interaction::MsgBoxHandler savedMsgBox_;
  Interaction::QuitHandler savedQuit_;
};

}  // namespace entry_run
