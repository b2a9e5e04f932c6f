// The entry sequence run in this process, from entry to exit status, with
// message boxes recorded (a modal box would block under the offscreen
// platform), and the program itself started with options on its command
// line.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QWidget>

#include "EntryRunFixture.h"
#include "platform/ui/WindowView.h"
#include "startup/Module1.h"

namespace {

using entry_run::anyWindowShown;
using entry_run::EntryRun;
using platform::Interaction;
using platform::Window;

TEST_F(EntryRun, MissingRequestEndsWithStatus0AfterItsOneMessage) {
  // Options Qt would act on, had it been given them, change nothing.
  const int status = run({"quorvane", "-platform", "xcb", "-style", "nosuchstyle", "-reverse"});
  EXPECT_EQ(status, 0);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Cannot locate file srchincl.txt in TemporaryItems. Bailing out.");
  EXPECT_EQ(quits_, std::vector<int32_t>{0});
  EXPECT_TRUE(Module1::quitnow);
  EXPECT_EQ(EntrySequence::trace, expectedTrace());
  expectNoWindowWithRows();
}

TEST_F(EntryRun, UnreadableRequestIsAPlainStartUpFailure) {
  // A request that cannot be read: one plain sentence with the path and the
  // system's reason, never an exception's class.
  QDir().mkpath(requestPath());
  const int status = run();
  EXPECT_EQ(status, 0);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Cannot read " + requestPath().toStdString() + ": Is a directory.");
  EXPECT_EQ(quits_, std::vector<int32_t>{0});
  EXPECT_TRUE(Module1::quitnow);
  EXPECT_EQ(EntrySequence::trace, expectedTrace());
  expectNoWindowWithRows();
}

TEST_F(EntryRun, SuccessfulRunShowsOneWindowAndFileQuitStoresItsPlacement) {
  writeDocument();
  const QString prefs = path("config/QuorvanePrefs");

  std::size_t openDuringLoop = 0;
  bool shownDuringLoop = false;
  bool quitFound = false;
  const int status = run({"quorvane"}, [&] {
    openDuringLoop = Window::openWindows().size();
    shownDuringLoop = anyWindowShown();
    QFile::remove(prefs);  // written again only by the window's Close event
    QAction* quit = menuAction(0, 0);
    quitFound = quit && quit->text() == "&Quit";
    if (quit) quit->trigger();
    else QCoreApplication::exit(98);
  });

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_EQ(openDuringLoop, 1u);
  EXPECT_TRUE(shownDuringLoop);
  EXPECT_TRUE(quitFound);
  EXPECT_TRUE(QFile::exists(prefs));
  EXPECT_TRUE(Window::openWindows().empty());
  EXPECT_FALSE(Module1::quitnow);
  EXPECT_EQ(EntrySequence::trace, expectedTrace());
}

TEST_F(EntryRun, EditMenuOfTheWindowEditsTheFocusedControl) {
  writeDocument();
  platform::String afterDelete = "unset", afterUndo = "unset";
  bool active = false;
  const int status = run({"quorvane"}, [&] {
    auto* w = dynamic_cast<Window2*>(Window::openWindows().empty() ? nullptr : Window::openWindows()[0]);
    QAction* selectAll = menuAction(1, 7);
    QAction* clear = menuAction(1, 5);
    QAction* undo = menuAction(1, 0);
    if (w && selectAll && clear && undo) {
      w->widget()->activateWindow();
      active = QTest::qWaitForWindowActive(w->widget());
      w->view()->focusControl(w->TextField3());
      selectAll->trigger();
      clear->trigger();
      afterDelete = w->TextField3()->Text();
      undo->trigger();
      afterUndo = w->TextField3()->Text();
    }
    QCoreApplication::exit(0);
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(active);
  EXPECT_EQ(afterDelete, "");
  EXPECT_EQ(afterUndo, "alpha");
}

// The real program, started with options that Qt reads when it is given the
// command line: neither reaches Qt. With no request it stops in its one
// message box (modal, so it waits there); had Qt taken "-platform" it would
// have ended at once for want of that platform, and "-style" draws a warning.
TEST(EntryProcess, CommandLineOptionsReachNeitherQtNorTheProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkpath("run");
  QFile::setPermissions(dir.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir(dir.path()).mkpath("config");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", dir.path() + "/run");
  env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QUORVANE_BINARY_DIR "/quorvane", {"-platform", "nosuchplatform", "-style", "nosuchstyle"});
  ASSERT_TRUE(p.waitForStarted(5000));
  EXPECT_FALSE(p.waitForFinished(3000)) << p.readAllStandardError().toStdString();
  const QByteArray err = p.readAllStandardError();
  EXPECT_FALSE(err.contains("nosuchplatform")) << err.toStdString();
  EXPECT_FALSE(err.contains("nosuchstyle")) << err.toStdString();
  p.kill();
  p.waitForFinished(5000);
}

}  // namespace
