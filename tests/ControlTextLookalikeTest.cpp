// Text typed, pasted or deleted beside a byte that shows as a lookalike of
// the typed character (a Latin-1 E9 shown as "é") goes exactly where the
// user put it: typed text is written as UTF-8 and the old byte stays as it
// was, in its place, in a text area and in a text field alike.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/text/TextMapping.h"
#include "tests/WindowTestSupport.h"

using namespace platform;
using namespace testsupport;

namespace {

// How the user puts `typed` in: key by key, as one input method commit
// (a dead key or compose sequence), or as a paste (Ctrl+V). Backspace and
// Delete remove one character instead.
enum class Input { Keys, Composed, Paste, Backspace, Delete };

struct LookalikeCase {
  const char* name;
  const char* replaced;  // when set, the row first holds this and the program then sets `text`
  const char* text;
  int caret;  // in shown characters
  Input input;
  const char* typed;  // UTF-8
  const char* expected;
};

void PrintTo(const LookalikeCase& c, std::ostream* os) { *os << c.name; }

// "é" is C3 A9, "€" E2 82 AC; a lone E9 is a Latin-1 "é".
const LookalikeCase kCases[] = {
    {"KeysBeforeARawByte", nullptr, "\xE9\tx", 0, Input::Keys, "é€", "\xC3\xA9\xE2\x82\xAC\xE9\tx"},
    {"ComposedBeforeARawByte", nullptr, "\xE9\tx", 0, Input::Composed, "é", "\xC3\xA9\xE9\tx"},
    {"KeysAfterARawByte", nullptr, "x\t\xE9", 3, Input::Keys, "é", "x\t\xE9\xC3\xA9"},
    {"ComposedAfterARawByte", nullptr, "x\xE9y", 2, Input::Composed, "é", "x\xE9\xC3\xA9y"},
    {"KeysBetweenTwoRawBytes", nullptr, "\xE9\xE9", 1, Input::Keys, "é", "\xE9\xC3\xA9\xE9"},
    {"ComposedBetweenTwoRawBytes", nullptr, "a\xE9\xE9", 2, Input::Composed, "é", "a\xE9\xC3\xA9\xE9"},
    {"PastedBetweenTwoRawBytes", nullptr, "\xE9\xE9", 1, Input::Paste, "éé", "\xE9\xC3\xA9\xC3\xA9\xE9"},
    {"BackspaceRemovesTheRawOfTwoLookalikes", nullptr, "\xE9\xC3\xA9", 1, Input::Backspace, "", "\xC3\xA9"},
    {"BackspaceRemovesTheUtf8OfTwoLookalikes", nullptr, "\xC3\xA9\xE9", 1, Input::Backspace, "", "\xE9"},
    {"DeleteRemovesTheRawOfTwoLookalikes", nullptr, "\xE9\xC3\xA9", 0, Input::Delete, "", "\xC3\xA9"},
    // Replace All put a UTF-8 "é" before the raw one; the user types a
    // third between them.
    {"KeysBetweenAReplacedTextAndARawByte", "x\xE9", "\xC3\xA9\xE9", 1, Input::Keys, "é",
     "\xC3\xA9\xC3\xA9\xE9"},
};

void putIn(QWidget* widget, Input input, const QString& typed) {
  switch (input) {
    case Input::Keys:
      for (const QChar c : typed) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
      break;
    case Input::Composed: {
      QInputMethodEvent preedit(QStringLiteral("\u00B4"), {});
      QApplication::sendEvent(widget, &preedit);
      QInputMethodEvent commit;
      commit.setCommitString(typed);
      QApplication::sendEvent(widget, &commit);
      break;
    }
    case Input::Paste:
      QApplication::clipboard()->setText(typed);
      QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
      break;
    case Input::Backspace:
      QTest::keyClick(widget, Qt::Key_Backspace);
      break;
    case Input::Delete:
      QTest::keyClick(widget, Qt::Key_Delete);
      break;
  }
}

class LookalikeTest : public ::testing::TestWithParam<LookalikeCase> {
 protected:
  RowWindow rw{2};
  void SetUp() override { rw.show(); }
};

TEST_P(LookalikeTest, EditBesideALookalikeByteGoesWhereTheCaretWas) {
  const LookalikeCase& c = GetParam();
  TextArea* area = rw.area(0);
  TextField* field = rw.number(1);
  field->setReadOnly(false);
  for (TextEdit* control : {static_cast<TextEdit*>(area), static_cast<TextEdit*>(field)}) {
    control->setText(c.replaced ? c.replaced : c.text);
    rw.window->view()->sync();
    control->setText(c.text);
  }
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(area));
  auto* line = qobject_cast<QLineEdit*>(rw.window->view()->widgetOf(field));
  ASSERT_TRUE(edit && line);
  const QString typed = QString::fromUtf8(c.typed);

  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(c.caret);
  edit->setTextCursor(cursor);
  putIn(edit, c.input, typed);
  EXPECT_EQ(area->Text(), c.expected) << "text area";

  line->setCursorPosition(c.caret);
  putIn(line, c.input, typed);
  EXPECT_EQ(field->Text(), c.expected) << "text field";
}

INSTANTIATE_TEST_SUITE_P(Edits, LookalikeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A change whose place the widget does not tell (no caret inside it) keeps
// the old bytes that are not the UTF-8 of what they show, where the change
// can be read either way.
struct PlacelessCase {
  const char* name;
  bool document;
  const char* text;
  const char* shownAfter;  // UTF-8: the widget's whole text after the change
  const char* expected;
};

void PrintTo(const PlacelessCase& c, std::ostream* os) { *os << c.name; }

const PlacelessCase kPlaceless[] = {
    {"OneOfTwoLookalikesRemovedKeepsTheRawByte", false, "\xC3\xA9\xE9", "é", "\xE9"},
    {"RawByteKeptWhicheverSideItIs", false, "\xE9\xC3\xA9", "é", "\xE9"},
    {"OneOfTwoBreaksRemovedKeepsTheCrLf", true, "a\n\r\nb", "a\nb", "a\r\nb"},
    {"OneOfThreeLookalikesRemovedKeepsBothRawBytes", false, "\xE9\xC3\xA9\xE9", "éé", "\xE9\xE9"},
};

class PlacelessEditTest : public ::testing::TestWithParam<PlacelessCase> {};

TEST_P(PlacelessEditTest, ChangeWithoutACaretKeepsTheBytesOfTheirOwn) {
  const PlacelessCase& c = GetParam();
  const String text = c.text;
  const QString after = QString::fromUtf8(c.shownAfter);
  for (const int caret : {-1, static_cast<int>(after.size()) + 1}) {
    const TextMapping::Edit e = TextMapping::edit(text, c.document, 0, std::numeric_limits<int>::max(), after, caret);
    ASSERT_TRUE(e.changes);
    String result = text;
    result.replace(e.start, e.removed, e.inserted);
    EXPECT_EQ(result, c.expected) << "caret " << caret;
  }
}

INSTANTIATE_TEST_SUITE_P(Mapping, PlacelessEditTest, ::testing::ValuesIn(kPlaceless),
                         [](const auto& info) { return info.param.name; });

}  // namespace
