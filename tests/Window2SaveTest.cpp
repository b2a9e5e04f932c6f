// "Save changes" and the hand-off, on real files, through the window's own
// controls, with a recorder in place of the `open` command.
#include <sys/stat.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "Window2Fixture.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/WindowView.h"
#include "startup/Module1.h"
#include "window/Window2.h"

using Strings = std::vector<std::string>;

class Save : public Window2Fixture {
 protected:
  const std::string a = "\\documentclass\nfoo one\nplain\nfoo two\n";
  const std::string b = "foo b\n";
  const Strings grep{"a.tex:2:foo one", "a.tex:4:foo two", "b.tex:1:foo b"};

  Window2* openAB() {
    writeDoc("a.tex", a);
    writeDoc("b.tex", b);
    return open(grep);
  }
  void press() { window()->PushButton2()->push(); }
  std::string command(const std::string& files) const { return "cd '" + docs + "';open -a TeXShop " + files; }
  struct SaveCase {
    const char* what;
    std::function<void(Window2*)> act;
    std::string aAfter, bAfter;  // "" for the content as written at the start
    Strings messages;            // "@" stands for the document folder
    Strings handOff;             // files handed off; {"-"} for no run at all
  };
  // Opens a.tex and b.tex, acts, presses "Save changes" and checks the files,
  // the messages and the hand-off; closes the window again.
  void check(const SaveCase& c) {
    SCOPED_TRACE(c.what);
    openAB();
    c.act(window());
    press();
    EXPECT_EQ(readDoc("a.tex").value_or("<missing>"), c.aAfter.empty() ? a : c.aAfter);
    EXPECT_EQ(readDoc("b.tex").value_or("<missing>"), c.bAfter.empty() ? b : c.bAfter);
    Strings expected;
    for (std::string m : c.messages) {
      for (std::size_t at; (at = m.find('@')) != std::string::npos;) m.replace(at, 1, docs);
      expected.push_back(m);
    }
    EXPECT_EQ(messages, expected);
    if (c.handOff == Strings{"-"}) {
      EXPECT_TRUE(handOffs().empty());
    } else {
      Strings run{docs, "-a", "TeXShop"};
      run.insert(run.end(), c.handOff.begin(), c.handOff.end());
      EXPECT_EQ(handOffs(), std::vector<Strings>{run});
    }
    window()->Close();
    messages.clear();
    clearHandOffs();
  }
  std::string with(std::string text, const std::string& from, const std::string& to) const {
    text.replace(text.find(from), from.size(), to);
    return text;
  }
};

TEST_F(Save, EdgeCasesAsATable) {
  const SaveCase cases[] = {
      {"a changed row is written",
       [](Window2*) { typeInto(0, "bar one"); },
       "\\documentclass\nbar one\nplain\nfoo two\n", "foo b\n",
       {"cd '@';open -a TeXShop  'a.tex'"}, {"a.tex"}},
      {"nothing to save", [](Window2*) {}, "", "", {}, {"-"}},
      {"an excluded group is neither written nor named",
       [](Window2* w) {
         typeInto(0, "bar one");
         typeInto(2, "bar b");
         w->CheckBox3(0)->setValue(true);
       },
       "", "bar b\n", {"cd '@';open -a TeXShop  'b.tex'"}, {"b.tex"}},
      {"a group whose changed rows are all excluded is not chosen",
       [](Window2* w) {
         typeInto(1, "bar two");
         w->CheckBox4(1)->setValue(true);
       },
       "", "", {}, {"-"}},
      {"an excluded changed row keeps its line in a chosen group",
       [](Window2* w) {
         typeInto(0, "bar one");
         typeInto(1, "bar two");
         w->CheckBox4(0)->setValue(true);
       },
       "\\documentclass\nfoo one\nplain\nbar two\n", "", {"cd '@';open -a TeXShop  'a.tex'"}, {"a.tex"}},
      {"a row edited back to its first text writes nothing",
       [](Window2*) {
         typeInto(0, "bar one");
         typeInto(0, "foo one");
       },
       "", "", {}, {"-"}},
      {"a missing file is reported and the empty command still runs",
       [this](Window2*) {
         typeInto(2, "bar b");
         ASSERT_EQ(unlink((docs + "/b.tex").c_str()), 0);
       },
       "", "<missing>", {"Can't locate file @/b.tex", "cd '@';open -a TeXShop "}, {}},
  };
  for (const auto& c : cases) check(c);
}

TEST_F(Save, LineNumberBelowOneIsNotWritten) {
  // A file name with a colon shifts the line number into the name's rest.
  writeDoc("odd", "x\n");
  open({"odd:name.tex:3:foo"});
  typeInto(0, "bar");
  press();
  EXPECT_EQ(readDoc("odd"), "x\n");
  EXPECT_EQ(messages, (Strings{"The file " + docs + "/odd was not saved: line 0 is not a line number.", command("")}));
}

TEST_F(Save, HandOffRunsOnlyOnceItsMessageIsDismissed) {
  openAB();
  typeInto(0, "bar one");
  std::vector<std::size_t> runsAtMessage;
  platform::Interaction::setMsgBoxHandler([&](const platform::String&) { runsAtMessage.push_back(handOffs().size()); });
  press();
  EXPECT_EQ(runsAtMessage, std::vector<std::size_t>{0});
  EXPECT_EQ(handOffs().size(), 1u);
}

TEST_F(Save, SaveThenEditThenSaveAgain) {
  openAB();
  typeInto(0, "bar one");
  press();
  typeInto(0, "baz one");
  press();
  EXPECT_EQ(readDoc("a.tex"), with(a, "foo one", "baz one"));
  EXPECT_EQ(messages, (Strings{command(" 'a.tex'"), command(" 'a.tex'")}));
}

TEST_F(Save, FileInTwoGroupsIsWrittenOncePerGroup) {
  writeDoc("a.tex", a);
  writeDoc("b.tex", b);
  open({"a.tex:2:foo one", "b.tex:1:foo b", "a.tex:4:foo two"});
  typeInto(0, "bar one");
  typeInto(2, "bar two");
  press();
  EXPECT_EQ(readDoc("a.tex"), "\\documentclass\nbar one\nplain\nbar two\n");
  EXPECT_EQ(messages, Strings{command(" 'a.tex' 'a.tex'")});
  EXPECT_EQ(handOffs(), (std::vector<Strings>{{docs, "-a", "TeXShop", "a.tex", "a.tex"}}));
}

// Both rows then show the text written, so a second press has nothing to
// write and cannot put the earlier row's text back.
TEST_F(Save, FileSearchedTwiceInARowTakesTheLaterRow) {
  writeDoc("a.tex", a);
  open({"a.tex:2:foo one", "a.tex:2:foo one"});
  typeInto(0, "first");
  typeInto(1, "second");
  press();
  EXPECT_EQ(readDoc("a.tex"), with(a, "foo one", "second"));
  EXPECT_EQ(rowText(0), "second");
  EXPECT_EQ(rowColor(0), platform::Color{0x000000});
  press();
  EXPECT_EQ(readDoc("a.tex"), with(a, "foo one", "second"));
  EXPECT_EQ(messages, Strings{command(" 'a.tex'")});
}

TEST_F(Save, LineEndsAndLatin1BytesStayExactlyAsRead) {
  writeDoc("crlf.tex", "x\r\nfoo 1\r\ny\r\n");
  writeDoc("nolf.tex", "foo 2\nz");
  writeDoc("latin.tex", "caf\xE9\nfoo \xE9t\xE9\n");
  Window2* w = open({"crlf.tex:2:foo 1\r", "nolf.tex:1:foo 2", "latin.tex:2:foo \xE9t\xE9"});
  w->TextField3()->setText("foo");
  w->TextField4()->setText("bar");
  w->PushButton1()->push();
  press();
  EXPECT_EQ(readDoc("crlf.tex"), "x\r\nbar 1\r\ny\r\n");
  EXPECT_EQ(readDoc("nolf.tex"), "bar 2\nz");
  EXPECT_EQ(readDoc("latin.tex"), "caf\xE9\nbar \xE9t\xE9\n");
  EXPECT_EQ(messages, Strings{command(" 'crlf.tex' 'nolf.tex' 'latin.tex'")});
}

TEST_F(Save, ApostropheInFolderAndNameIsQuotedInTheHandOff) {
  const std::string folder = docs + "/Bob's";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  writeFile(folder + "/it's.tex", "foo\n");
  open({"it's.tex:1:foo"});
  Module1::pdir = folder;
  typeInto(0, "bar");
  press();
  EXPECT_EQ(readFile(folder + "/it's.tex"), "bar\n");
  EXPECT_EQ(messages, Strings{"cd '" + docs + "/Bob'\\''s';open -a TeXShop  'it'\\''s.tex'"});
  EXPECT_EQ(handOffs(), (std::vector<Strings>{{folder, "-a", "TeXShop", "it's.tex"}}));
}

TEST_F(Save, UnwritableFileIsReportedKeptWholeAndNotNamed) {
  // A link to a file of the kernel's, which no one can replace, not even root.
  const auto version = readFile("/proc/version");
  if (!version || version->empty()) GTEST_SKIP() << "no /proc/version";
  const std::string first = version->substr(0, version->find('\n'));
  ASSERT_EQ(symlink("/proc/version", (docs + "/v.tex").c_str()), 0);
  writeDoc("b.tex", b);
  open({"v.tex:1:" + first, "b.tex:1:foo b"});
  typeInto(0, "changed");
  typeInto(1, "bar b");
  press();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("Cannot write " + docs + "/v.tex: ", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1], command(" 'b.tex'"));
  EXPECT_EQ(readFile("/proc/version"), version);
  EXPECT_EQ(readDoc("b.tex"), "bar b\n");
}

// The request names the main file without a folder; the program runs in the
// document's folder. The search, the save of every file and the hand-off all
// work in that folder.
TEST_F(Save, MainFileNamedWithoutAFolderSavesAndHandsOffInTheWorkingFolder) {
  writeDoc("main.tex", "\\include{ch1}\nfoo one\n");
  writeDoc("ch1.tex", "foo two\r\n");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(docs.c_str()), 0);
  writeRequest("foo\nmain.tex\n");
  Module1::init();
  EXPECT_EQ(chdir(previous), 0);
  ASSERT_FALSE(Module1::quitnow) << (messages.empty() ? "" : messages.front());
  EXPECT_EQ(Module1::pdir, docs);
  ASSERT_NE(window(), nullptr);
  typeInto(0, "bar one");
  typeInto(1, "bar two");
  press();
  EXPECT_EQ(readDoc("main.tex").value_or("<missing>"), "\\include{ch1}\nbar one\n");
  EXPECT_EQ(readDoc("ch1.tex").value_or("<missing>"), "bar two\r\n");
  EXPECT_EQ(messages, Strings{command(" 'main.tex' 'ch1.tex'")});
  EXPECT_EQ(handOffs(), (std::vector<Strings>{{docs, "-a", "TeXShop", "main.tex", "ch1.tex"}}));
}

// A row from a CR LF file, typed at its end in the window: the words go
// before the CR, and the saved line keeps its CR LF.
TEST_F(Save, RowFromACrLfFileTypedAtItsEndKeepsItsLineEnd) {
  writeDoc("a.tex", "\\documentclass\r\nThe Theorem holds\r\nplain\r\n");
  open({"a.tex:2:The Theorem holds\r"});
  window()->Show();
  window()->view()->sync();
  auto* edit = qobject_cast<QPlainTextEdit*>(window()->view()->widgetOf(window()->TextArea1(0)));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->document()->blockCount(), 1) << "the row shows its CR as a second line";
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(edit, " indeed");
  press();
  EXPECT_EQ(readDoc("a.tex").value_or("<missing>"), "\\documentclass\r\nThe Theorem holds indeed\r\nplain\r\n");
  EXPECT_EQ(messages, Strings{command(" 'a.tex'")});
}
