// The platform's stand-in for the hand-off's `open` command, as installed
// beside the program, run with a recording opener in place of xdg-open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Waits (up to 10 s) for the detached openers to have written `count` lines.
std::vector<std::string> AwaitLines(const std::string& path, std::size_t count) {
  for (int i = 0; i < 200 && Lines(path).size() < count; ++i) QThread::msleep(50);
  return Lines(path);
}

class Window2OpenCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    root = tmp.path().toStdString();
    bin = root + "/bin";
    work = root + "/work";
    record = root + "/opened";
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
  }

  // Runs the installed `open` in `work` with PATH set; gives its exit code.
  int run(const QStringList& args, const std::string& path) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", QString::fromStdString(path));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(work));
    p.start(QStringLiteral(QUORVANE_BINARY_DIR "/commands/open"), args);
    EXPECT_TRUE(p.waitForFinished(10000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QTemporaryDir tmp;
  std::string root, bin, work, record;
};

TEST_F(Window2OpenCommand, OpensEachExistingFileDetached) {
  // The opener waits for a go-ahead that is given only after `open` has
  // returned, so `open` cannot have waited for it.
  const std::string go = root + "/go";
  WriteFile(bin + "/xdg-open",
            "#!/bin/sh\nwhile [ ! -e '" + go + "' ]; do sleep 0.05; done\nprintf '%s\\n' \"$1\" >> '" + record + "'\n",
            0755);
  WriteFile(work + "/a.tex", "a");
  WriteFile(work + "/it's.tex", "b");
  WriteFile(work + "/-dash.tex", "c");
  EXPECT_EQ(run({"-a", "TeXShop", "a.tex", "missing.tex", "it's.tex", "-dash.tex"}, bin + ":/usr/bin:/bin"), 0);
  EXPECT_TRUE(Lines(record).empty());
  WriteFile(go, "");
  EXPECT_EQ(AwaitLines(record, 3), (std::vector<std::string>{"./-dash.tex", "a.tex", "it's.tex"}));
}

TEST_F(Window2OpenCommand, NoFileOpensNothing) {
  WriteFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n", 0755);
  EXPECT_EQ(run({"-a", "TeXShop"}, bin + ":/usr/bin:/bin"), 0);
  EXPECT_EQ(run({"-a", "TeXShop", "absent.tex"}, bin + ":/usr/bin:/bin"), 0);
  QThread::msleep(200);
  EXPECT_TRUE(Lines(record).empty());
}

TEST_F(Window2OpenCommand, WithoutAnOpenerDoesNothing) {
  WriteFile(work + "/a.tex", "a");
  EXPECT_EQ(run({"-a", "TeXShop", "a.tex"}, bin), 0);
}

}  // namespace
