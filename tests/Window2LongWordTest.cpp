// Rows whose text holds a long run without a line-break opportunity wrap
// anywhere (Qt lays such a run out at word boundaries in quadratic time);
// every other row wraps at word boundaries.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "Window2Fixture.h"
#include "platform/ui/TextAreaWidget.h"
#include "platform/ui/WindowView.h"
#include "window/Window2.h"

namespace {

// Gives n lowercase letters cycling through the alphabet with no blank, so the whole string is one
// unbroken run; letters(28) is "a" to "z", then "ab".
std::string letters(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

QString repeated(const QString& unit, int times) {
  QString s;
  for (int i = 0; i < times; ++i) s += unit;
  return s;
}

// The first two cases pin the boundary: a run of exactly the limit is not long, and one letter
// more is. A long word counts whether it comes before or after breakable text. Ideographs break
// between each other and blanks break Hangul words, but Hangul syllables without blanks make one
// run.
TEST(LongRun, FoundAsQtsLineBreakerSeesIt) {
  const int limit = platform::TextAreaWidget::kLongestRunAtWords;
  const struct {
    const char* what;
    QString text;
    bool longRun;
  } cases[] = {
      {"letters, one more than the limit", QString::fromStdString(letters(limit + 1)), true},
      {"letters, just the limit", QString::fromStdString(letters(limit)), false},
      {"a long word after short ones", "see the " + QString::fromStdString(letters(limit + 10)), true},
      {"a long word before short ones", QString::fromStdString(letters(limit + 10)) + " and more", true},
      {"TeX without blanks", repeated("see\\theorem~\\ref{t}and\\", 2000), false},
      {"words with blanks", repeated("see theorem and ", 2000), false},
      {"CJK, breakable between ideographs", repeated(QString::fromUtf8("\u5b9a\u7406"), 5000), false},
      {"Hangul without blanks", repeated(QString::fromUtf8("\uc815\ub9ac"), 5000), true},
      {"Hangul words with blanks", repeated(QString::fromUtf8("\uc815\ub9ac "), 5000), false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::hasLongUnbrokenRun(c.text, limit), c.longRun) << c.what;
}

class LongWord : public Window2Fixture {
 protected:
  // Reads the wrap mode of the editor that the view currently gives the row. A row with no widget,
  // such as one scrolled out of view, fails the test and counts as not wrapping anywhere.
  static bool wrapsAnywhere(int32_t row) {
    auto* e = qobject_cast<QPlainTextEdit*>(window()->view()->widgetOf(window()->TextArea1(row)));
    EXPECT_NE(e, nullptr) << "row " << row << " has no widget";
    return e && e->wordWrapMode() == QTextOption::WrapAnywhere;
  }
  // The vector's index is the row, so rows 0 to anywhere.size() - 1 are checked.
  static void expectModes(const std::vector<bool>& anywhere) {
    for (std::size_t row = 0; row < anywhere.size(); ++row)
      EXPECT_EQ(wrapsAnywhere(static_cast<int32_t>(row)), anywhere[row]) << "row " << row;
  }
};

TEST_F(LongWord, OnlyARowWithALongUnbrokenRunWrapsAnywhere) {
  // At least 20000 bytes of TeX without a blank, expected to wrap at words, as the "TeX without
  // blanks" case above finds no long run in it.
  const std::string tex = [] {
    std::string s;
    while (s.size() < 20000) s += "see\\theorem~\\ref{t}and\\";
    return s;
  }();
  Window2* w = open({"a.tex:1:theorem " + letters(5000), "a.tex:2:theorem " + letters(3000), "a.tex:3:" + tex,
                     "a.tex:4:the theorem holds"});
  w->setWidth(700);
  w->setHeight(600);
  w->Show();
  w->view()->sync();
  expectModes({true, false, false, false});

  // Text set by the program: Replace All, and a row edited to short text.
  w->TextField3()->setText("theorem");
  // Replace All turns "theorem" into "lemma"; row 0 keeps its 5000-letter run and so keeps
  // wrapping anywhere.
  w->TextField4()->setText("lemma");
  w->PushButton1_Action(*w->PushButton1());
  expectModes({true, false, false, false});
  EXPECT_EQ(rowText(0), "lemma " + letters(5000));
  typeInto(0, "short now");
  expectModes({false, false, false, false});
  typeInto(0, "lemma " + letters(5000));
  expectModes({true, false, false, false});

  // A long word pasted, joining the letters already in the row.
  w->widget()->activateWindow();
  // The window must be active for the key clicks below to reach the focused row.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
  w->view()->focusControl(w->TextArea1(1));
  QApplication::clipboard()->setText(QString::fromStdString(letters(1500)));
  // Ctrl+End puts the cursor after the 3000 letters, so the 1500 pasted join them into one run of
  // 4500, which counts as long.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(rowText(1), "lemma " + letters(3000) + letters(1500));
  expectModes({true, true, false, false});
}

TEST_F(LongWord, AWidgetGivenBackByALongRowWrapsAtWordsForTheNext) {
  std::vector<std::string> lines{"a.tex:1:theorem " + letters(6000)};
  for (int i = 2; i <= 60; ++i) lines.push_back("a.tex:" + std::to_string(i) + ":the theorem holds " + std::to_string(i));
  Window2* w = open(lines);
  w->setWidth(700);
  w->setHeight(600);
  w->Show();
  w->view()->sync();
  EXPECT_TRUE(wrapsAnywhere(0));
  w->ScrollBar1()->setValue(w->ScrollBar1()->Maximum());
  w->view()->sync();
  // Row 0 must have given its widget back, or the rows checked below could not show how a returned
  // widget is set up.
  ASSERT_EQ(w->view()->widgetOf(w->TextArea1(0)), nullptr) << "the long row is still in view";
  int bound = 0;
  for (int32_t row = 1; row < 60; ++row) {
    if (!w->view()->widgetOf(w->TextArea1(row))) continue;
    ++bound;
    EXPECT_FALSE(wrapsAnywhere(row)) << "row " << row;
  }
  // At least one short row must be bound, else the loop checks nothing.
  EXPECT_GT(bound, 0);
}

}  // namespace
