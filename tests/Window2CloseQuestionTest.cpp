// Closing the review window with unsaved rows: the question, each answer,
// and each way of closing (the window's close button, File > Quit, a close
// by the program); and rows that show one line of one file, through saves
// and the close question, never bringing back a text older than the one
// last saved.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "AsNobody.h"
#include "Window2Fixture.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/QuitMenuItem.h"
#include "platform/ui/WindowView.h"
#include "startup/MainMenuBar.h"
#include "startup/Module1.h"
#include "window/Window2.h"

namespace {

using Answer = platform::Interaction::SaveAnswer;

struct Way {
  const char* name;
  std::function<void(Window2*)> close;
};

const Way kWays[] = {
    {"CloseButton", [](Window2* w) { w->widget()->close(); }},
    {"FileQuit", [](Window2*) { platform::QuitMenuItem::quitAction(); }},
    {"Close", [](Window2* w) { w->Close(); }},
};

struct AnswerCase {
  const char* name;
  Answer answer;
  bool saved, closed;
};

const AnswerCase kAnswers[] = {
    {"Save", Answer::Save, true, true},
    {"Discard", Answer::Discard, false, true},
    {"Cancel", Answer::Cancel, false, false},
};

class CloseQuestion : public Window2Fixture {
 protected:
  const std::string a = "one foo\ntwo\n";

  void SetUp() override {
    Window2Fixture::SetUp();
    platform::Interaction::setAskSaveHandler([this](const platform::String& q) {
      questions.push_back(q);
      return answer;
    });
  }
  void TearDown() override {
    answer = Answer::Discard;
    Window2Fixture::TearDown();
    platform::Interaction::setAskSaveHandler([](const platform::String&) { return Answer::Discard; });
  }

  // The window over a.tex's one match, with the preferences file in place.
  Window2* openA() {
    writeDoc("a.tex", a);
    writeFile(prefsPath, "old");
    Window2* w = open({"a.tex:1:one foo"});
    Module1::prefsfile = std::make_shared<platform::FolderItem>(prefsPath);
    return w;
  }

  Answer answer = Answer::Discard;
  std::vector<std::string> questions;
};

TEST_F(CloseQuestion, EachAnswerByEachWayOfClosing) {
  for (const Way& way : kWays) {
    for (const AnswerCase& c : kAnswers) {
      SCOPED_TRACE(std::string(way.name) + " " + c.name);
      Window2* w = openA();
      typeInto(0, "one bar");
      answer = c.answer;
      questions.clear();
      quits.clear();
      way.close(w);

      EXPECT_EQ(questions, std::vector<std::string>{"There are unsaved changes in 1 file. Save them before closing?"});
      EXPECT_EQ(readDoc("a.tex"), c.saved ? "one bar\ntwo\n" : a);
      EXPECT_EQ(handOffs().size(), c.saved ? 1u : 0u);
      EXPECT_EQ(window() == nullptr, c.closed);
      // The placement is stored only when the window really closes.
      EXPECT_EQ(readFile(prefsPath) != "old", c.closed);
      EXPECT_EQ(quits.empty(), !c.closed);
      if (!c.closed) {
        EXPECT_EQ(window(), w);
        answer = Answer::Discard;
        w->Close();
      }
      clearHandOffs();
      messages.clear();
    }
  }
}

TEST_F(CloseQuestion, NothingAskedWhenNothingWouldBeSaved) {
  const struct {
    const char* name;
    std::function<void(Window2*)> act;
  } cases[] = {
      {"no edit", [](Window2*) {}},
      {"edited back", [](Window2*) {
         typeInto(0, "one bar");
         typeInto(0, "one foo");
       }},
      {"row excluded", [](Window2* w) {
         typeInto(0, "one bar");
         w->CheckBox4(0)->setValue(true);
       }},
      {"file excluded", [](Window2* w) {
         typeInto(0, "one bar");
         w->CheckBox3(0)->setValue(true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window2* w = openA();
    c.act(w);
    questions.clear();
    answer = Answer::Cancel;  // would keep the window, were it asked
    platform::QuitMenuItem::quitAction();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(readDoc("a.tex"), a);
    EXPECT_NE(readFile(prefsPath), "old");
  }
}

// Run as `nobody` when the tests run as root, so that the file's mode binds.
TEST_F(CloseQuestion, PreferencesThatCannotBeWrittenAreReportedOnceAndTheWindowCloses) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> arrange;
    const char* reason;
  } cases[] = {
      {"a folder",
       [](const std::string& prefs) {
         remove(prefs.c_str());
         mkdir(prefs.c_str(), 0700);
       },
       "Is a directory"},
      {"read-only", [](const std::string& prefs) { chmod(prefs.c_str(), 0444); }, "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window2* w = openA();
    c.arrange(prefsPath);
    messages.clear();
    {
      as_nobody::AsNobody nobody(runtimeDir.substr(0, runtimeDir.rfind('/')));
      w->Close();
    }
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot write " + prefsPath + ": " + c.reason +
                                                 ". The window's position and size will not be remembered."});
    chmod(prefsPath.c_str(), 0644);
    rmdir(prefsPath.c_str());
  }
}

// Rows that show one line of one file (a file included twice, in two runs
// of groups, by two names, a main file that includes itself), saved and then
// closed by each way that a user closes the program; and saves that fail at
// the close question. Every case checks the rows (text and colour) before
// closing, what is asked, what is shown, every file's bytes, whether the
// placement is stored and whether the window is still open; a window kept
// open is then closed again (after the case's fix, with Save; else with
// Discard).
namespace shared_lines {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

const platform::Color kRed{0xFF0000};
const platform::Color kBlack{0x000000};

// A row as the user sees it: its text, and whether its line number is red.
struct Row {
  std::string text;
  bool red = false;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os) { *os << (r.red ? "red \"" : "black \"") << r.text << '"'; }
Row black(std::string text) { return {std::move(text), false}; }
Row red(std::string text) { return {std::move(text), true}; }

// The window shown, active, with the program's menu bar, so that its menu
// and shortcut act as they do in the program.
void showWithMenuBar(Window2* w) {
  w->setMenuBar(MainMenuBar::instance());
  w->Show();
  w->view()->sync();
  w->widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
}

QAction* fileQuit(Window2* w) {
  for (QAction* a : w->widget()->findChildren<QAction*>())
    if (a->menuRole() == QAction::QuitRole) return a;
  return nullptr;
}

// File > Quit and its shortcut act once the menu has been left.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

const Way kUserWays[] = {
    {"the close button", [](Window2* w) { w->widget()->close(); }},
    {"File > Quit",
     [](Window2* w) {
       showWithMenuBar(w);
       QAction* quit = fileQuit(w);
       ASSERT_NE(quit, nullptr);
       quit->trigger();
       settle();
     }},
    {"Ctrl+Q",
     [](Window2* w) {
       showWithMenuBar(w);
       QTest::keyClick(w->widget(), Qt::Key_Q, Qt::ControlModifier);
       settle();
     }},
};

struct Case {
  const char* what;
  Files files;  // the main file is main.tex; the search text is "foo"
  // Edits, saves, and what other programs do; `dir` is the case's folder.
  std::function<void(const std::string& dir)> steps;
  std::vector<Row> rows;  // every row, before closing
  Answer answer;          // to the question, when it is asked
  Strings asked;
  Strings shown;  // messages while closing; "@" is the case's folder
  Files after;    // every file of the case's folder after closing
  bool staysOpen = false;
  std::vector<Row> rowsLeft = {};  // when it stays open
  // When it stays open: what sets the fault right before the window is
  // closed again with Save, and the files then. Without it the window is
  // closed with Discard and the files stay as `after`.
  std::function<void(const std::string& dir)> fix = nullptr;
  Files fixed = {};
  bool onSmallDisk = false;  // the case's folder is a small tmpfs
};

const std::string kOneFile = "There are unsaved changes in 1 file. Save them before closing?";
const std::string kTwoFiles = "There are unsaved changes in 2 files. Save them before closing?";
const std::string kFiller = "filler";

std::string at(std::string text, const std::string& dir) {
  for (std::size_t p = 0; (p = text.find('@', p)) != std::string::npos; p += dir.size()) text.replace(p, 1, dir);
  return text;
}

// Fills the file system that holds `dir` to the last byte.
void fillDisk(const std::string& dir) {
  std::ofstream filler(dir + "/" + kFiller, std::ios::binary);
  const std::string chunk(4096, 'x');
  while (filler.write(chunk.data(), static_cast<std::streamsize>(chunk.size())).flush()) {}
  filler.clear();
  while (filler.put('x').flush()) {}
}

// A small tmpfs mounted on a folder for as long as it lives; `reason` says
// why not when it cannot be mounted.
struct SmallDisk {
  std::string dir, reason;
  explicit SmallDisk(std::string folder) : dir(std::move(folder)) {
    fs::create_directories(dir);
    if (geteuid() != 0)
      reason = "a full disk needs a tmpfs of its own, which only root can mount";
    else if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
      reason = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
  }
  ~SmallDisk() {
    if (reason.empty()) umount2(dir.c_str(), MNT_DETACH);
  }
  void clear() const {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
};

}  // namespace shared_lines

TEST_F(CloseQuestion, SavedEditIsNeverTakenBackAndAFailedSaveKeepsTheWindowOpen) {
  using namespace shared_lines;
  const auto type = [](int32_t row, const char* text) { typeInto(row, text); };
  const auto press = [] { window()->PushButton2()->push(); };
  const std::string command = "cd '@';open -a TeXShop ";
  // Rows: ch1.tex's lines 1 and 3, then the same two again.
  const Files twice{{"main.tex", "\\include{ch1}\n\\include{ch1}\n"}, {"ch1.tex", "foo one\nplain\nfoo two\n"}};
  // Rows: a.tex's line 1, b.tex's, a.tex's again (groups A, B, A).
  const Files aba{{"main.tex", "\\include{a}\n\\include{b}\n\\include{a}\n"}, {"a.tex", "foo a\n"}, {"b.tex", "foo b\n"}};
  // Row `row` edited to `text`, then "Save changes".
  const auto saveAt = [&](int32_t row, const char* text) {
    return [=](const std::string&) {
      type(row, text);
      press();
    };
  };
  // In `twice`: line 1 edited and saved, then line 3 edited.
  const auto saveThenEditAnother = [&](const std::string&) {
    type(0, "edited");
    press();
    type(1, "again");
  };
  const std::vector<Row> savedThenEdited{black("edited"), red("again"), black("edited"), black("foo two")};
  const auto with = [](Files files, const std::string& name, const std::string& bytes) {
    files[name] = bytes;
    return files;
  };
  const Case cases[] = {
      {"a file included twice: both rows of the saved line show the saved text, and closing asks nothing",
       twice, saveAt(0, "edited"),
       {black("edited"), black("foo two"), black("edited"), black("foo two")}, Answer::Save, {}, {},
       with(twice, "ch1.tex", "edited\nplain\nfoo two\n")},
      {"groups A, B, A: a save through the second A shows in the first",
       aba, saveAt(2, "edited"),
       {black("edited"), black("foo b"), black("edited")}, Answer::Save, {}, {}, with(aba, "a.tex", "edited\n")},
      {"a main file that includes itself",
       {{"main.tex", "\\include{main}\nfoo m\n"}}, saveAt(1, "edited"),
       {black("edited"), black("edited")}, Answer::Save, {}, {}, {{"main.tex", "\\include{main}\nedited\n"}}},
      {"ch1 and ./ch1, two names of one file",
       {{"main.tex", "\\include{ch1}\n\\include{./ch1}\n"}, {"ch1.tex", "foo one\n"}}, saveAt(0, "edited"),
       {black("edited"), black("edited")}, Answer::Save, {}, {},
       {{"main.tex", "\\include{ch1}\n\\include{./ch1}\n"}, {"ch1.tex", "edited\n"}}},
      {"two rows of one line in one group edited differently: the later is written, shown by both, and stays",
       twice, [&](const std::string&) {
         type(0, "first");
         type(2, "second");
         press();
         press();
       },
       {black("second"), black("foo two"), black("second"), black("foo two")}, Answer::Save, {}, {},
       with(twice, "ch1.tex", "second\nplain\nfoo two\n")},
      {"two rows of one line in two groups edited differently in one save",
       aba, [&](const std::string&) {
         type(0, "first");
         type(2, "second");
         press();
       },
       {black("second"), black("foo b"), black("second")}, Answer::Save, {}, {}, with(aba, "a.tex", "second\n")},
      {"edit, save, edit another line, then Save at the question: the saved edit stays",
       twice, saveThenEditAnother,
       savedThenEdited, Answer::Save, {kOneFile},
       {command + " 'ch1.tex'"}, with(twice, "ch1.tex", "edited\nplain\nagain\n")},
      {"edit, save, edit another line, then Discard at the question",
       twice, saveThenEditAnother,
       savedThenEdited, Answer::Discard, {kOneFile}, {},
       with(twice, "ch1.tex", "edited\nplain\nfoo two\n")},
      {"edit, save, edit another line, then Cancel at the question",
       twice, saveThenEditAnother,
       savedThenEdited, Answer::Cancel, {kOneFile}, {},
       with(twice, "ch1.tex", "edited\nplain\nfoo two\n"), true, savedThenEdited},
      {"a save refused at the question keeps the window open, the refused rows red",
       {{"main.tex", "\\include{a}\n\\include{b}\n"}, {"a.tex", "foo a\n"}, {"b.tex", "foo b\n"}},
       [&](const std::string& dir) {
         type(0, "edited a");
         type(1, "edited b");
         writeFile(dir + "/a.tex", "foo a, changed elsewhere\n");
       },
       {red("edited a"), red("edited b")}, Answer::Save, {kTwoFiles},
       {"The file @/a.tex was not saved: line 1 no longer holds the text found by the search.", command + " 'b.tex'"},
       {{"main.tex", "\\include{a}\n\\include{b}\n"}, {"a.tex", "foo a, changed elsewhere\n"}, {"b.tex", "edited b\n"}},
       true, {red("edited a"), black("edited b")}},
      {"a save on a full disk at the question keeps the window open; once there is room, Save closes",
       {{"main.tex", "\\include{a}\n"}, {"a.tex", "foo a\n"}},
       [&](const std::string& dir) {
         type(0, "edited");
         fillDisk(dir);
       },
       {red("edited")}, Answer::Save, {kOneFile},
       {"Cannot write @/a.tex: No space left on device. The file was not saved.", command},
       {{"main.tex", "\\include{a}\n"}, {"a.tex", "foo a\n"}}, true, {red("edited")},
       [](const std::string& dir) { fs::remove(dir + "/" + kFiller); },
       {{"main.tex", "\\include{a}\n"}, {"a.tex", "edited\n"}}, true},
      {"the question counts one file in two groups and by two names once",
       with(aba, "main.tex", "\\include{a}\n\\include{b}\n\\include{a}\n\\include{./a}\n"),
       [&](const std::string&) {
         type(0, "first");
         type(3, "second");
       },
       {red("first"), black("foo b"), black("foo a"), red("second")}, Answer::Save, {kOneFile},
       {command + " 'a.tex' './a.tex'"},
       with(with(aba, "main.tex", "\\include{a}\n\\include{b}\n\\include{a}\n\\include{./a}\n"), "a.tex",
            "second\n")},
  };

  SmallDisk disk(docs + "/disk");
  int run = 0;
  for (const Case& c : cases) {
    for (const Way& way : kUserWays) {
      SCOPED_TRACE(std::string(c.what) + "; closed by " + way.name);
      if (c.onSmallDisk && !disk.reason.empty()) continue;
      const std::string dir = c.onSmallDisk ? disk.dir : docs + "/" + std::to_string(++run);
      if (c.onSmallDisk) disk.clear();
      fs::create_directories(dir);
      for (const auto& [name, bytes] : c.files) writeFile(dir + "/" + name, bytes);
      writeRequest("foo\n" + dir + "/main.tex\n");
      Module1::init();
      ASSERT_NE(window(), nullptr) << (messages.empty() ? "" : messages.front());
      writeFile(prefsPath, "old");
      const auto files = [&] {
        Files found;
        for (const auto& e : fs::directory_iterator(dir))
          if (e.path().filename() != kFiller) found[e.path().filename().string()] = readFile(e.path().string()).value_or("?");
        return found;
      };
      const auto rows = [] {
        std::vector<Row> shown;
        for (int32_t i = 0; i <= window()->num_items; ++i) {
          EXPECT_TRUE(rowColor(i) == kRed || rowColor(i) == kBlack) << i;
          shown.push_back({rowText(i), rowColor(i) == kRed});
        }
        return shown;
      };

      c.steps(dir);
      EXPECT_EQ(rows(), c.rows);
      messages.clear();
      questions.clear();
      quits.clear();
      answer = c.answer;
      way.close(window());
      EXPECT_EQ(questions, c.asked);
      Strings shown;
      for (const auto& m : c.shown) shown.push_back(at(m, dir));
      EXPECT_EQ(messages, shown);
      EXPECT_EQ(files(), c.after);
      EXPECT_EQ(window() != nullptr, c.staysOpen);
      EXPECT_EQ(readFile(prefsPath) == "old", c.staysOpen);
      EXPECT_EQ(quits.empty(), c.staysOpen);
      if (window()) {
        EXPECT_EQ(rows(), c.rowsLeft);
        if (c.fix) c.fix(dir);
        answer = c.fix ? Answer::Save : Answer::Discard;
        way.close(window());
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(files(), c.fix ? c.fixed : c.after);
        EXPECT_NE(readFile(prefsPath), "old");
      }
      if (window()) {
        answer = Answer::Discard;
        window()->Close();
      }
      messages.clear();
      clearHandOffs();
    }
  }
  if (!disk.reason.empty()) GTEST_SKIP() << "the full-disk case did not run: " << disk.reason;
}

}  // namespace
