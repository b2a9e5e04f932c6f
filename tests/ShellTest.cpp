// Running commands through the shell: output order, exit codes, long
// commands, start failures, the time-out, the locale and the command folder.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <thread>

#include "FilesTestSupport.h"
#include "platform/process/PluginRuntime.h"
#include "platform/process/CommandEnvironment.h"
#include "platform/process/CommandRunner.h"
#include "platform/process/Shell.h"

using namespace platform;
using files_test::ReadFile;
using files_test::ScopedEnv;
using files_test::WriteFile;

namespace {

// Each test gets its own temporary folder in `root_` and a freshly bound plug-in table. TearDown
// puts the command folder and shell program back to "" and /bin/sh, because some tests change
// these settings and later tests expect the defaults.
class ShellExecute : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path().toStdString();
    PluginRuntime::InitPluginEntrypoints();
  }
  void TearDown() override {
    setCommandFolder("");
    setShellProgram("/bin/sh");
  }

  struct Run {
    int32_t code;
    String result;
  };
  // A fresh Shell for each run, with the time-out in milliseconds (10 s unless given). It returns
  // the exit code and the whole result text.
  static Run Execute(const String& command, int32_t timeOut = 10000) {
    Shell shell;
    shell.TimeOut = timeOut;
    shell.setMode(0);
    shell.Execute(command);
    return {shell.ErrorCode(), shell.Result()};
  }

  // The count includes ".", ".." and the descriptor `opendir` holds. Only the difference between
  // two counts is meaningful.
  static int OpenDescriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
      while (readdir(d) != nullptr) ++count;
      closedir(d);
    }
    return count;
  }

  // The children of this process that the system still lists, reaped or not.
  static std::string Children() {
    // The file lists the child pids of the main thread, separated by blanks; it is empty when
    // there are none.
    return ReadFile("/proc/self/task/" + std::to_string(getpid()) + "/children");
  }

  QTemporaryDir dir_;
  std::string root_;
};

// The result holds all standard output, then all standard error. Bytes such as NUL and 0xFF pass
// through, which is why that string is built with an explicit length of 4. A kill by signal 9
// gives 128 + 9 = 137. `cat` meets end of input at once, so it does not hold the run.
TEST_F(ShellExecute, ResultIsOutputThenErrorsAndErrorCodeTheExitStatus) {
  const struct {
    const char* command;
    int32_t code;
    std::string result;
  } cases[] = {
      {"echo out1; echo err1 >&2; echo out2; echo err2 >&2", 0, "out1\nout2\nerr1\nerr2\n"},
      {"printf 'no line end'", 0, "no line end"},
      {"printf 'a\\000b\\377'", 0, std::string("a\0b\xFF", 4)},
      {"exit 3", 3, ""},
      {"echo partial; exit 2", 2, "partial\n"},
      {"kill -9 $$", 137, ""},
      {"cat; echo after", 0, "after\n"},
      {"echo 'unclosed", 2, ""},
  };
  for (const auto& c : cases) {
    const Run run = Execute(c.command);
    EXPECT_EQ(run.code, c.code) << c.command;
    // A code of 2 with an empty expected text marks the shell's own syntax error, whose wording
    // depends on the shell. Only its presence is checked; "exit 2" with "partial" is still
    // compared exactly.
    if (c.code != 2 || c.result != "") {
      EXPECT_EQ(run.result, c.result) << c.command;
    } else {
      EXPECT_FALSE(run.result.empty()) << "a syntax error is reported: " << c.command;
    }
  }
}

// Larger than the widened pipe, so that the reader must keep up with the
// writer; the bytes are taken over whole, errors last.
TEST_F(ShellExecute, OutputOfMegabytesIsTakenOverWhole) {
  Shell shell;
  shell.Execute("head -c 3000000 /dev/zero | tr '\\000' x; echo err >&2");
  // `takeResult` moves the text out, so `Result()` is empty afterwards. 3,000,000 x's plus "err\n"
  // make 3,000,004 bytes, and the first non-x byte must be at 3,000,000.
  const String taken = shell.takeResult();
  EXPECT_EQ(shell.ErrorCode(), 0);
  ASSERT_EQ(taken.size(), 3000004u);
  EXPECT_EQ(taken.find_first_not_of('x'), 3000000u);
  EXPECT_EQ(taken.substr(3000000), "err\n");
  EXPECT_EQ(shell.Result(), "");
}

// What passes the output limit is dropped and said so; the command is not
// held meanwhile, and output of exactly the limit is whole.
TEST_F(ShellExecute, OutputPastTheLimitIsCutAndSaysSo) {
  // The cap is static, so it is saved and set back after the cases. 1024 bytes fit exactly and are
  // not cut; at 1025 the text is cut to 1024 x's plus a note. The 5 MB case also shows the writer
  // is not blocked by the cut.
  const std::size_t saved = CommandRunner::outputCap();
  CommandRunner::setOutputCap(1024);
  struct {
    int bytes;
    bool cut;
    String result;
  } cases[] = {{1024, false, String(1024, 'x')},
               {1025, true, String(1024, 'x') + "\nStandard output beyond 1 KiB was dropped.\n"},
               {5000000, true, String(1024, 'x') + "\nStandard output beyond 1 KiB was dropped.\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Shell shell;
    shell.Execute("head -c " + std::to_string(c.bytes) + " /dev/zero | tr '\\000' x");
    EXPECT_EQ(shell.ErrorCode(), 0);
    EXPECT_EQ(shell.outputCut(), c.cut);
    EXPECT_EQ(shell.Result(), c.result);
  }
  CommandRunner::setOutputCap(saved);
}

TEST_F(ShellExecute, IgnoredChildSignalStillGivesTheExitStatus) {
  // With SIGCHLD set to SIG_IGN, POSIX lets the system reap children by itself. The exit status
  // must still come through here.
  const sighandler_t old = signal(SIGCHLD, SIG_IGN);
  const Run run = Execute("echo out; exit 3");
  signal(SIGCHLD, old);
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.result, "out\n");
}

TEST_F(ShellExecute, MissingCommandReportsStatus127AndTheReason) {
  const Run run = Execute("quorvane-no-such-command");
  // 127 is the shell's status for a command it cannot find.
  EXPECT_EQ(run.code, 127);
  EXPECT_NE(run.result.find("quorvane-no-such-command: not found"), std::string::npos) << run.result;
}

TEST_F(ShellExecute, CommandLongerThanTheOneArgumentCapRuns) {
  // The word is 307,200 bytes, more than Linux allows for one argument string (128 KiB). `wc -c`
  // counts it plus echo's line feed: 307,201.
  const std::string word(300 * 1024, 'x');
  const Run run = Execute("echo " + word + " | wc -c");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.result, std::to_string(word.size() + 1) + "\n");
}

TEST_F(ShellExecute, ShellThatCannotStartReports127AndTheReason) {
  setShellProgram(root_ + "/no-shell");
  const Run run = Execute("echo hello");
  EXPECT_EQ(run.code, 127);
  EXPECT_EQ(run.result, "Cannot run " + root_ + "/no-shell: No such file or directory\n");
}

TEST_F(ShellExecute, TimeOutKillsTheWholeGroupAndReports124) {
  const std::string pidFile = root_ + "/child.pid";
  const auto start = std::chrono::steady_clock::now();
  // The time-out is 300 ms. The background sleep's pid is written to a file, so the test can check
  // afterwards that the group kill reached it too.
  const Run run = Execute("echo before; sleep 30 & echo $! > '" + pidFile + "'; sleep 30; wait", 300);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(10));
  EXPECT_EQ(run.code, 124);
  EXPECT_EQ(run.result, "before\nThe command timed out after 300 ms and was stopped.\n");

  const std::string pid = ReadFile(pidFile);
  ASSERT_FALSE(pid.empty());
  // The background child is gone or, killed, waits to be reaped by init.
  std::string state;
  // The test polls for up to about one second. The state letter follows the last ')' and a blank,
  // because the command name in parentheses may itself hold blanks or ')'. An empty state means
  // the file is gone.
  for (int i = 0; i < 100; ++i) {
    const std::string stat = ReadFile("/proc/" + std::to_string(std::stoi(pid)) + "/stat");
    const size_t close = stat.rfind(')');
    state = close == std::string::npos ? "" : stat.substr(close + 2, 1);
    if (state.empty() || state == "Z") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(state.empty() || state == "Z") << "background child state " << state;
}

// The runs cover a normal run, a time-out, a left-behind background child and a shell that cannot
// start.
TEST_F(ShellExecute, LeavesNoDescriptorAndNoChildBehind) {
  const int before = OpenDescriptors();
  Execute("echo out; echo err >&2");
  Execute("sleep 5", 100);
  Execute("sleep 0.2 & echo started");
  setShellProgram(root_ + "/no-shell");
  Execute("echo hello");
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(Children(), "");
}

// The command gets LC_ALL=C.UTF-8 when the first non-empty of LC_ALL, LC_CTYPE and LANG is missing
// or not UTF-8. E.g. LC_ALL="" with LC_CTYPE de_DE.UTF-8 is left alone, while LC_ALL=POSIX is
// replaced. "C.utf8" counts as UTF-8.
TEST_F(ShellExecute, NamesAUtf8LocaleWhenTheUserHasNone) {
  const struct {
    std::optional<std::string> lcAll, lcCtype, lang;
    std::string seen;  // LC_ALL as the command sees it
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "C.UTF-8"},
      {std::nullopt, std::nullopt, "C", "C.UTF-8"},
      {std::nullopt, std::nullopt, "en_US.UTF-8", ""},
      {std::nullopt, "C.utf8", "C", ""},
      {"POSIX", "C.UTF-8", "en_US.UTF-8", "C.UTF-8"},
      {"", "de_DE.UTF-8", "C", ""},
      {"de_DE.UTF-8", "C", "C", "de_DE.UTF-8"},
  };
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("LC_ALL", c.lcAll);
    env.set("LC_CTYPE", c.lcCtype);
    env.set("LANG", c.lang);
    EXPECT_EQ(Execute("printf %s \"$LC_ALL\"").result, c.seen)
        << c.lcAll.value_or("-") << " " << c.lcCtype.value_or("-") << " " << c.lang.value_or("-");
  }
  ScopedEnv env;
  env.set("LC_ALL", std::nullopt);
  env.set("LC_CTYPE", std::nullopt);
  env.set("LANG", "C");
  // LANG=C alone would make grep compare these UTF-8 bytes as single bytes. A match shows the
  // UTF-8 locale was set for the command.
  const Run grep = Execute("printf '\\303\\204RGER\\n' | /usr/bin/grep -i '\xC3\xA4rger'");
  EXPECT_EQ(grep.code, 0) << "grep ignores case beyond ASCII";
  EXPECT_EQ(grep.result, "\xC3\x84RGER\n");
}

TEST_F(ShellExecute, CdToARelativeOrEmptyFolderIgnoresTheUsersCdpath) {
  const std::string elsewhere = root_ + "/elsewhere";
  for (const std::string& folder : {root_ + "/sub", elsewhere, elsewhere + "/sub"})
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ScopedEnv env;
  // POSIX cd searches CDPATH for relative names, and `elsewhere/sub` exists there as a decoy. The
  // result must be `root_/sub`, and `cd ''` must stay in `root_`.
  env.set("CDPATH", elsewhere);
  const struct {
    std::string command;
    std::string result;
  } cases[] = {
      {"cd '" + root_ + "';cd 'sub';pwd", root_ + "/sub\n"},
      {"cd '" + root_ + "';cd '';pwd", root_ + "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Execute(c.command).result, c.result) << c.command;
}

TEST_F(ShellExecute, CommandFolderComesFirstInPath) {
  const std::string folder = root_ + "/commands";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  // With the folder first in PATH, a bare `grep` runs this script, which echoes its arguments,
  // while the full path /usr/bin/grep still reaches the system grep.
  WriteFile(folder + "/grep", "#!/bin/sh\necho stand-in \"$@\"\n");
  ASSERT_EQ(chmod((folder + "/grep").c_str(), 0755), 0);
  setCommandFolder(folder);
  EXPECT_EQ(commandFolder(), folder);
  EXPECT_EQ(Execute("grep a b").result, "stand-in a b\n");
  EXPECT_EQ(Execute("/usr/bin/grep -c x /dev/null").result, "0\n");
}

TEST_F(ShellExecute, CommandFolderDefaultsToTheOneBesideTheProgram) {
  // An empty setting falls back to the "commands" folder beside the test binary when it exists as
  // a folder, else "".
  setCommandFolder("");
  struct stat st;
  const std::string beside = std::string(QUORVANE_BINARY_DIR) + "/commands";
  const bool exists = stat(beside.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  EXPECT_EQ(commandFolder(), exists ? beside : "");
}

}  // namespace
