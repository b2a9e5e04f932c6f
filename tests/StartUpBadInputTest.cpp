// Hostile and huge input through the whole program, each run guarded by a
// watchdog so that a hang or a read without end fails the test instead of
// holding it: start-up files that are no regular files (named pipes, links
// to a device), a search whose output passes the runner's limit, and a
// message far taller than the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <string>

#include "EntryRunFixture.h"
#include "Watchdog.h"
#include "platform/process/CommandRunner.h"
#include "startup/Module1.h"

namespace {

using entry_run::EntryRun;
using platform::Interaction;
using platform::Window;
using namespace std::chrono_literals;

constexpr std::size_t kMemoryBound = std::size_t{1} << 30;

enum class Kind { NamedPipe, LinkToDevZero };

// Puts a named pipe, or a link to /dev/zero, where the file was.
void replaceBy(Kind kind, const std::string& path) {
  unlink(path.c_str());
  if (kind == Kind::NamedPipe)
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  else
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path;
}

bool stillThere(Kind kind, const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  if (kind == Kind::NamedPipe) return S_ISFIFO(st.st_mode);
  char target[64] = {};
  return S_ISLNK(st.st_mode) && readlink(path.c_str(), target, sizeof target - 1) > 0 &&
         std::string(target) == "/dev/zero";
}

struct NotAFileCase {
  const char* name;
  const char* file;  // relative to the run's folder
  Kind kind;
  const char* what;  // the message's reason
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

const NotAFileCase kRequestAndMain[] = {
    {"RequestIsANamedPipe", "run/TemporaryItems/srchincl.txt", Kind::NamedPipe, "Is a named pipe (FIFO)"},
    {"RequestLinksToDevZero", "run/TemporaryItems/srchincl.txt", Kind::LinkToDevZero, "Is a character device"},
    {"MainFileIsANamedPipe", "doc/main.tex", Kind::NamedPipe, "Is a named pipe (FIFO)"},
    {"MainFileLinksToDevZero", "doc/main.tex", Kind::LinkToDevZero, "Is a character device"},
};

class StartUpFileThatIsNoFile : public EntryRun, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(StartUpFileThatIsNoFile, EndsTheStartWithOneSentenceInsteadOfHangingOrEatingMemory) {
  const NotAFileCase& c = GetParam();
  writeDocument();
  const std::string file = path(c.file).toStdString();
  replaceBy(c.kind, file);
  watchdog::Watchdog guard(c.name, 20s, kMemoryBound);
  const int status = run();
  EXPECT_LT(guard.stop(), std::size_t{256} << 20);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(messages_, std::vector<platform::String>{"Cannot read " + file + ": " + c.what + "."});
  EXPECT_EQ(quits_, std::vector<int32_t>{0});
  expectNoWindowWithRows();
  EXPECT_TRUE(stillThere(c.kind, file));
}

INSTANTIATE_TEST_SUITE_P(Inputs, StartUpFileThatIsNoFile, ::testing::ValuesIn(kRequestAndMain),
                         [](const ::testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

const NotAFileCase kPreferences[] = {
    {"PreferencesAreANamedPipe", "config/QuorvanePrefs", Kind::NamedPipe, "Is a named pipe (FIFO)"},
    {"PreferencesLinkToDevZero", "config/QuorvanePrefs", Kind::LinkToDevZero, "Is a character device"},
};

class PreferencesThatAreNoFile : public EntryRun, public ::testing::WithParamInterface<NotAFileCase> {};

// The window opens at the default placement, the run says once that the
// placement will not be remembered, and closing neither hangs on nor
// replaces what stands there.
TEST_P(PreferencesThatAreNoFile, GiveTheDefaultPlacementAndAreNeverWritten) {
  const NotAFileCase& c = GetParam();
  writeDocument();
  const std::string prefs = path(c.file).toStdString();
  replaceBy(c.kind, prefs);
  std::vector<int32_t> bounds;
  watchdog::Watchdog guard(c.name, 20s, kMemoryBound);
  const int status = run({"quorvane"}, [&] {
    if (Window::openWindows().size() == 1) {
      const Window* w = Window::openWindows()[0];
      bounds = {w->Left(), w->Top(), w->Width(), w->Height()};
      Window::openWindows()[0]->Close();
    }
    QCoreApplication::exit(0);
  });
  EXPECT_LT(guard.stop(), std::size_t{256} << 20);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(messages_, std::vector<platform::String>{"Cannot use " + prefs + ": " + c.what + ". " +
                                                     Module1::kNotRemembered});
  EXPECT_EQ(bounds, (std::vector<int32_t>{50, 50, 950, 700}));
  EXPECT_TRUE(stillThere(c.kind, prefs));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PreferencesThatAreNoFile, ::testing::ValuesIn(kPreferences),
                         [](const ::testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

// Lowers the runner's output limit for one scope.
class OutputCap {
 public:
  explicit OutputCap(std::size_t bytes) : old_(platform::CommandRunner::outputCap()) {
    platform::CommandRunner::setOutputCap(bytes);
  }
  ~OutputCap() { platform::CommandRunner::setOutputCap(old_); }
  OutputCap(const OutputCap&) = delete;
  OutputCap& operator=(const OutputCap&) = delete;

 private:
  std::size_t old_;
};

// A run over a main file whose lines all hold the search text.
class ManyMatches : public EntryRun {
 protected:
  // Writes `count` lines holding "theorem" and then `tail` into the main
  // file, and the request; gives the size of grep's output for those lines.
  std::size_t writeMatchingLines(int count, const QByteArray& tail = {}) const {
    QByteArray text;
    std::size_t output = 0;
    for (int i = 1; i <= count; ++i) {
      text += "theorem\n";
      output += ("main.tex:" + std::to_string(i) + ":theorem\n").size();
    }
    write("doc/main.tex", text + tail);
    write("run/TemporaryItems/srchincl.txt", ("theorem\n" + path("doc/main.tex") + "\n").toUtf8());
    return output;
  }
};

struct CapCase {
  const char* name;
  std::size_t cap;        // 0: the output's own size
  std::ptrdiff_t offset;  // added to it
  const char* limit;      // the message's limit ("": in bytes); nullptr: the rows are shown
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

const CapCase kCaps[] = {
    {"OutputOfExactlyTheLimitIsShown", 0, 0, nullptr},
    {"OneBytePastTheLimit", 0, -1, ""},
    {"FarPastTheLimit", 16 << 10, 0, "16 KiB"},
};

class SearchOutputPastTheLimit : public ManyMatches, public ::testing::WithParamInterface<CapCase> {};

// Output past the limit never becomes rows: no row cut in the middle, no
// note of the runner's passing for a row. Up to the limit every line is a
// row.
TEST_P(SearchOutputPastTheLimit, EndsTheStartInsteadOfMakingRows) {
  constexpr int kLines = 3000;
  const CapCase& c = GetParam();
  const std::size_t size = writeMatchingLines(kLines);
  const std::size_t cap = (c.cap == 0 ? size : c.cap) + c.offset;
  OutputCap lowered(cap);
  int rows = -1;
  watchdog::Watchdog guard(c.name, 30s, kMemoryBound);
  const int status = run({"quorvane"}, [&] {
    if (auto* w = dynamic_cast<Window2*>(Window::openWindows().empty() ? nullptr : Window::openWindows()[0]))
      rows = w->num_items + 1;
    QCoreApplication::exit(0);
  });
  guard.stop();
  EXPECT_EQ(status, 0);
  if (!c.limit) {
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    EXPECT_EQ(rows, kLines);
    return;
  }
  const std::string limit = *c.limit ? c.limit : std::to_string(cap) + " bytes";
  EXPECT_EQ(messages_, std::vector<platform::String>{"The search text matches too many lines to show: grep's "
                                                     "output is longer than the limit of " + limit + "."});
  expectNoWindowWithRows();
}

INSTANTIATE_TEST_SUITE_P(Runner, SearchOutputPastTheLimit, ::testing::ValuesIn(kCaps),
                         [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

// The box that shows a message of 100,000 lines, as grep's whole output
// after one missing include makes it, on a 1024 x 768 screen.
TEST_F(ManyMatches, MessageOfAHundredThousandLinesFitsTheScreenWithTheWholeTextInItsDetails) {
  writeMatchingLines(100000, "\\include{missing}\n");
  // The real box, on the smaller of the test's two screens (the one under
  // the pointer).
  Interaction::setMsgBoxHandler(nullptr);
  QCursor::setPos(QPoint(1600 + 500, 400));
  QRect frame, screen, okButton;
  QString text, details;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    frame = box->frameGeometry();
    screen = box->screen()->availableGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok) okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    text = box->text();
    details = box->detailedText();
    box->done(QMessageBox::Ok);
  });
  poll.start(20);
  watchdog::Watchdog guard("a message of 100,000 lines", 60s, kMemoryBound);
  const int status = run();
  guard.stop();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(screen.size(), QSize(1024, 768));
  EXPECT_TRUE(screen.contains(frame)) << "box " << frame.width() << "x" << frame.height() << " at " << frame.x()
                                      << "," << frame.y();
  EXPECT_TRUE(screen.contains(okButton));
  EXPECT_TRUE(text.startsWith("Error running grep: main.tex:1:theorem\nmain.tex:2:theorem\n")) << text.left(200).toStdString();
  EXPECT_LT(text.size(), 10000);
  std::string whole = "Error running grep: ";
  for (int i = 1; i <= 100000; ++i) whole += "main.tex:" + std::to_string(i) + ":theorem\n";
  whole += "/usr/bin/grep: missing.tex: No such file or directory\n";
  // Compared whole, reported by size: the texts are megabytes long.
  EXPECT_TRUE(details.toStdString() == whole) << "details of " << details.size() << " characters";
}

}  // namespace
