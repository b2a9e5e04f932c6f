/*
 * Checks that a text area and a text field keep the exact bytes they were given (CR LF, a lone
 * final CR, bytes that are not UTF-8, broken sequences) while rows are bound to widgets, scrolled
 * away and back, typed into, or edited with no widget at all. `RowWindow` builds the rows,
 * `view()->sync()` gives a widget to each row in view, and `Text()` reads the bytes back for
 * comparison. Tables of cases feed parameterized tests. Other tests cover when TextChange fires,
 * undo history, the length limit, tab order, text colour, and row state that must survive
 * scrolling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string_view>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/WindowTestSupport.h"

using namespace platform;
using namespace testsupport;

namespace {

// One byte string to round-trip; `name` labels the test, and `text` need not be valid UTF-8.
struct TextCase {
  const char* name;
  const char* text;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Each entry holds bytes a plain conversion to shown text could lose: CR LF pairs, a trailing CR,
// a no-break space, lone high bytes, and sequences cut short before `y` and `z`.
const TextCase kTexts[] = {
    {"CrLfLineEnds", "first\r\nsecond\r\n"},
    {"TrailingCr", "line with cr\r"},
    {"Tab", "a\tb\t"},
    {"NoBreakSpace", "10\xC2\xA0km"},
    {"Latin1Bytes", "caf\xE9 na\xEFve \xFF"},
    {"BrokenSequence", "x\xC3" "y\xE2\x82" "z"},
    {"Mixed", "\xE9\t\xC2\xA0\r\n\r"},
};

// Two rows are shown before each test, so after a sync both row 0 and row 1 have widgets.
class ControlTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  RowWindow rw{2};
  void SetUp() override { rw.show(); }
};

// Reads the bytes back after binding, then again after scrolling to the end and back with a new
// sync.
TEST_P(ControlTextTest, TextComesBackExactlyWhenBoundAndRebound) {
  const String text = GetParam().text;
  TextArea* area = rw.area(0);
  TextField* field = rw.number(1);
  area->setText(text);
  field->setText(text);
  rw.window->view()->sync();
  ASSERT_NE(rw.window->view()->widgetOf(area), nullptr);
  EXPECT_EQ(area->Text(), text);
  EXPECT_EQ(field->Text(), text);
  rw.scrollBar->setValue(rw.scrollBar->Maximum());
  rw.scrollBar->setValue(0);
  rw.window->view()->sync();
  EXPECT_EQ(area->Text(), text);
}

TEST_P(ControlTextTest, TypedEditElsewhereKeepsTheOtherBytes) {
  const String text = GetParam().text;
  TextArea* area = rw.area(0);
  // The row-1 field, found by control name and index.
  TextField* field = rw.window->lookupAs<TextField>("TextField2", 1);
  // Made editable so the key clicks below reach its text.
  field->setReadOnly(false);
  area->setText(text);
  field->setText(text);
  rw.window->view()->sync();
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(area));
  auto* line = qobject_cast<QLineEdit*>(rw.window->view()->widgetOf(field));
  ASSERT_TRUE(edit && line);
  edit->moveCursor(QTextCursor::Start);
  QTest::keyClicks(edit, "AB");
  line->setCursorPosition(0);
  QTest::keyClicks(line, "AB");
  // Only the two typed characters are new; every byte after the caret, however it was shown, must
  // come back unchanged.
  EXPECT_EQ(area->Text(), "AB" + text);
  EXPECT_EQ(field->Text(), "AB" + text);
  // Deleting the typed characters again gives the text back byte for byte.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(area->Text(), text);
}

// A text given as a view into a shared buffer: the control keeps the buffer
// alive, gives the bytes back exactly when bound, edited or cloned, and
// raises TextChange only when the bytes differ.
TEST_P(ControlTextTest, TextHeldAsAViewComesBackExactly) {
  const String text = GetParam().text;
  // The brackets keep the view strictly inside the buffer: `substr(1, text.size())` leaves them
  // out.
  auto buffer = std::make_shared<const String>("<" + text + ">");
  const std::string_view bytes = std::string_view(*buffer).substr(1, text.size());
  // Forty rows, so row 39 is off screen and has no widget until it is scrolled to (asserted
  // below).
  RowWindow rows(40);
  rows.show();
  TextArea* area = rows.area(0);
  TextArea* offScreen = rows.area(39);
  int fired = 0;
  area->addEventHandler(ControlEvent::TextChange, [&](Control&) { ++fired; });
  area->setTextView(bytes, buffer);
  offScreen->setTextView(bytes, buffer);
  // Only `area` has a handler, so the first view counts once.
  EXPECT_EQ(fired, 1);
  area->setTextView(bytes, buffer);
  area->setText(text);
  // The same bytes given again, as a view or as a string, raise no TextChange.
  EXPECT_EQ(fired, 1) << "the same bytes again are no change";
  area->setTextView(bytes, buffer);
  // From here on the controls are the buffer's only owners, and the view must stay readable
  // through them.
  buffer.reset();
  TextArea copy;
  // The clone's view must point at the same bytes, not at a copy.
  copy.copyDesignFrom(*offScreen);
  EXPECT_EQ(copy.textView().data(), bytes.data()) << "a clone shares the view";
  rows.window->view()->sync();
  auto* edit = qobject_cast<QPlainTextEdit*>(rows.window->view()->widgetOf(area));
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(rows.window->view()->widgetOf(offScreen), nullptr);
  EXPECT_EQ(offScreen->textView().data(), bytes.data()) << "a row without a widget is not copied";
  EXPECT_EQ(area->Text(), text);
  EXPECT_EQ(offScreen->Text(), text);
  EXPECT_EQ(copy.Text(), text);
  edit->moveCursor(QTextCursor::Start);
  QTest::keyClicks(edit, "AB");
  EXPECT_EQ(area->Text(), "AB" + text);
  // 1 from the first view, plus 1 for each of the two typed keys.
  EXPECT_EQ(fired, 3);
  rows.scrollBar->setValue(rows.scrollBar->Maximum());
  rows.window->view()->sync();
  ASSERT_NE(rows.window->view()->widgetOf(offScreen), nullptr);
  // Binding a widget on scroll must still leave the control holding the shared view.
  EXPECT_EQ(offScreen->textView().data(), bytes.data()) << "nor is a row scrolled into view";
}

// The view is `"second\r"`, 7 bytes. An edit at byte 6 of length 1 reaches the CR, yet the result
// puts `!` before it, and the edit must not write into the shared buffer.
TEST(ControlText, EditOfATextHeldAsAViewKeepsTheFinalCr) {
  const auto buffer = std::make_shared<const String>("first\r\nsecond\r");
  TextArea area;
  area.setTextView(std::string_view(*buffer).substr(7), buffer);
  area.userEdit(6, 1, "!");
  EXPECT_EQ(area.Text(), "second!\r");
  EXPECT_EQ(*buffer, "first\r\nsecond\r") << "the shared buffer never changes";
}

// A view handed out stays valid until the text is set or edited: reading
// the text, or an edit that changes nothing, never lets go of the buffer,
// even where the control is its last owner.
TEST(ControlText, ReadingATextHeldAsAViewFreesNoBufferAViewPointsInto) {
  auto buffer = std::make_shared<const String>("a row of the search output");
  TextArea area;
  // `substr(2, 3)` is "row"; after the reset the area is the buffer's last owner.
  area.setTextView(std::string_view(*buffer).substr(2, 3), buffer);
  buffer.reset();
  const std::string_view held = area.textView();
  EXPECT_EQ(area.Text(), "row");
  // Replacing "r" with "r" changes nothing, so the buffer must survive and `held` stays valid
  // (checked next).
  area.userEdit(0, 1, "r");
  EXPECT_EQ(String(held), "row");
  EXPECT_EQ(area.textView().data(), held.data());
  // A real edit; `held` is not read after it.
  area.userEdit(0, 1, "R");
  EXPECT_EQ(area.Text(), "Row");
}

INSTANTIATE_TEST_SUITE_P(Texts, ControlTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return info.param.name; });

// The widget's end of line lies before the CR LF, so `!` lands before the CR. Return at the very
// end adds a bare LF, because the text does not end in CR.
TEST(ControlText, TypingAtTheEndOfACrLfLineGoesBeforeTheCr) {
  RowWindow rw(1);
  rw.show();
  TextArea* area = rw.area(0);
  area->setText("one\r\ntwo");
  rw.window->view()->sync();
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(area));
  ASSERT_NE(edit, nullptr);
  edit->moveCursor(QTextCursor::Start);
  edit->moveCursor(QTextCursor::EndOfLine);
  QTest::keyClicks(edit, "!");
  EXPECT_EQ(area->Text(), "one!\r\ntwo");
  edit->moveCursor(QTextCursor::End);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(area->Text(), "one!\r\ntwo\n");
}

// A row from a CR LF file ends in CR. Whatever the user does at the row's
// end, the CR stays the text's last byte, exactly once, and is never shown.
struct TrailingCrCase {
  const char* name;
  const char* text;
  const char* keys;  // typed after the caret is put at the end (Ctrl+End)
  bool selectAll;    // select everything (Ctrl+A) instead
  int backspaces;    // pressed before typing
  const char* expected;
  // Blocks in the widget's document: `"\r\r"` shows two lines because only the final CR is hidden.
  int shownLines;
};

void PrintTo(const TrailingCrCase& c, std::ostream* os) { *os << c.name; }

// For `TwoCrs`, Ctrl+End puts the caret on the second, empty shown line, so `x` goes between the
// CRs. For `BackspaceInOnlyACr`, nothing is shown, so the backspace leaves the lone CR in place.
const TrailingCrCase kTrailingCr[] = {
    {"TypedAtTheEnd", "The Theorem holds\r", " indeed", false, 0, "The Theorem holds indeed\r", 1},
    {"SelectAllAndType", "The Theorem holds\r", "new", true, 0, "new\r", 1},
    {"SelectAllAndDelete", "The Theorem holds\r", "", true, 1, "\r", 1},
    {"BackspaceAtTheEnd", "ab\r", "", false, 1, "a\r", 1},
    {"OnlyACr", "\r", "x", false, 0, "x\r", 1},
    {"BackspaceInOnlyACr", "\r", "", false, 1, "\r", 1},
    {"TwoCrs", "\r\r", "x", false, 0, "\rx\r", 2},
    {"CrLfThenCr", "a\r\nb\r", "!", false, 0, "a\r\nb!\r", 2},
};

class TrailingCrTest : public ::testing::TestWithParam<TrailingCrCase> {};

TEST_P(TrailingCrTest, RowEndingInCrTypedAtItsEndKeepsTheCrLast) {
  const TrailingCrCase& c = GetParam();
  RowWindow rw(1);
  rw.show();
  TextArea* area = rw.area(0);
  area->setText(c.text);
  rw.window->view()->sync();
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(area));
  ASSERT_NE(edit, nullptr);
  // The final CR shows as no line break: a one-line row looks one line tall.
  EXPECT_EQ(edit->document()->blockCount(), c.shownLines);
  EXPECT_EQ(area->Text(), c.text);
  edit->setFocus();
  // Ctrl+A selects all the shown text; Ctrl+End puts the caret at its end.
  QTest::keyClick(edit, c.selectAll ? Qt::Key_A : Qt::Key_End, Qt::ControlModifier);
  for (int k = 0; k < c.backspaces; ++k) QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, c.keys);
  EXPECT_EQ(area->Text(), c.expected);
  // A text set by the program from the text read (as Replace All does)
  // keeps its CR once and still hides it.
  area->setText(area->Text());
  // The text read back already ends in CR; setting it again with a prefix must not add a second
  // CR.
  area->setText(String("=") + area->Text());
  rw.window->view()->sync();
  EXPECT_EQ(area->Text(), String("=") + c.expected);
  QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(edit, "?");
  const String after = area->Text();
  // After typing at the end, `?` must be the last shown character, with the CR still after it.
  EXPECT_EQ(after.substr(after.size() - 2), "?\r");
}

INSTANTIATE_TEST_SUITE_P(Edits, TrailingCrTest, ::testing::ValuesIn(kTrailingCr),
                         [](const auto& info) { return info.param.name; });

// With no widget, an area edit covering all 6 bytes of "holds\r" still keeps the CR last, while
// the field treats its CR as ordinary text and removes it.
TEST(ControlText, EditOfATextAreaWithoutItsWidgetKeepsTheFinalCr) {
  TextArea area;
  area.setText("holds\r");
  area.userEdit(0, 6, "holds indeed");
  EXPECT_EQ(area.Text(), "holds indeed\r");
  area.userEdit(12, 1, "!");
  EXPECT_EQ(area.Text(), "holds indeed!\r");
  TextField field;
  field.setText("holds\r");
  field.userEdit(0, 6, "x");
  EXPECT_EQ(field.Text(), "x") << "a field's CR is a character like any other";
}

// An LF inserted into an area whose text ends in CR becomes CR LF. With limit 5, "ab\r" (3 bytes)
// plus "x\r\n" would be 6, so the whole CR LF is dropped and only "x" fits: "axb\r" is 4 bytes. A
// limit of 0 imposes none.
TEST(ControlText, LineBreaksEditedIntoATextAreaEndingInCrAreCrLf) {
  const struct {
    const char* what;
    const char* text;
    const char* inserted;  // at byte 1, removing nothing
    int32_t limit;
    const char* after;
  } cases[] = {
      {"LF into a CR-ended text", "ab\r", "\n", 0, "a\r\nb\r"},
      {"LF and CR LF into a CR-ended text", "ab\r", "x\ny\r\nz", 0, "ax\r\ny\r\nzb\r"},
      {"LF into a text without a final CR", "ab", "\n", 0, "a\nb"},
      {"a CR LF cut by the limit is left out whole", "ab\r", "x\n", 5, "axb\r"},
  };
  for (const auto& c : cases) {
    // A fresh area for each case, so no limit or text carries over.
    TextArea area;
    area.setText(c.text);
    area.setLimitText(c.limit);
    area.userEdit(1, 0, c.inserted);
    EXPECT_EQ(area.Text(), c.after) << c.what;
  }
  // The field inserts the LF as it is.
  TextField field;
  field.setText("ab\r");
  field.userEdit(1, 0, "\n");
  EXPECT_EQ(field.Text(), "a\nb\r") << "a field's CR is a character like any other";
}

// Forty rows, each counting TextChange. Scrolling in steps of 350 binds and unbinds widgets
// without firing it.
TEST(ControlText, TextChangeOncePerKeyAndNeverOnBinding) {
  RowWindow rw(40);
  int fired = 0;
  for (int i = 0; i < 40; ++i) {
    rw.area(i)->setText("row " + std::to_string(i));
    rw.area(i)->addEventHandler(ControlEvent::TextChange, [&](Control&) { ++fired; });
  }
  rw.show();
  for (int v = 0; v <= 2000; v += 350) {
    rw.scrollBar->setValue(v);
    rw.window->view()->sync();
  }
  rw.scrollBar->setValue(0);
  rw.window->view()->sync();
  EXPECT_EQ(fired, 0);
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(rw.area(0)));
  ASSERT_NE(edit, nullptr);
  // Three keys, three events.
  QTest::keyClicks(edit, "xyz");
  EXPECT_EQ(fired, 3);
  // A change made by code fires once more and reaches the bound widget.
  rw.area(0)->setText("by code");
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(edit->toPlainText(), "by code");
}

// Setting text by code must leave the widget's earlier typing undoable.
TEST(ControlText, SetTextByCodeKeepsTheWidgetsUndoHistory) {
  RowWindow rw(1);
  rw.show();
  TextArea* area = rw.area(0);
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(area));
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "typed");
  area->setText("typed and set");
  EXPECT_TRUE(edit->document()->isUndoAvailable());
}

// A QLineEdit caps length at 32767 by default; with no limit set, 40000 characters must show and
// one more must be accepted.
TEST(ControlText, LimitTextZeroAllowsMoreThan32767Characters) {
  RowWindow rw(1);
  rw.show();
  TextField* field = rw.number(0);
  field->setReadOnly(false);
  const String longText(40000, 'a');
  field->setText(longText);
  auto* line = qobject_cast<QLineEdit*>(rw.window->view()->widgetOf(field));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text().size(), 40000);
  line->end(false);
  QTest::keyClicks(line, "b");
  EXPECT_EQ(field->Text(), longText + "b");
}

TEST(ControlText, AcceptTabsFalseMovesTheFocusInTabOrder) {
  RowWindow rw(3);
  // Focus moves between widgets only in an active window.
  ASSERT_TRUE(rw.activate());
  TextArea* area = rw.area(0);
  auto* edit = qobject_cast<QPlainTextEdit*>(rw.window->view()->widgetOf(area));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // With tabs not accepted, Tab must move the focus and insert nothing.
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(area->Text(), "");
  // TextArea1 members share TabIndex 3: the next is member 1.
  EXPECT_EQ(QApplication::focusWidget(), rw.window->view()->widgetOf(rw.area(1)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), edit);

  // Once tabs are accepted, the same key inserts a tab byte.
  area->setAcceptTabs(true);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(area->Text(), "\t");
}

TEST(ControlText, TextColourReadsBackExactlyAndShows) {
  RowWindow rw(1);
  rw.show();
  TextField* number = rw.number(0);
  // The colour must read back exactly, and the widget must show it as red 255,0,0.
  number->setTextColor(Color{0xFF0000});
  EXPECT_EQ(number->TextColor(), Color{0xFF0000});
  auto* line = qobject_cast<QLineEdit*>(rw.window->view()->widgetOf(number));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(ControlText, RowEditedScrolledAwayAndBackKeepsEditColourAndTick) {
  RowWindow rw(300);
  rw.show();
  WindowView* view = rw.window->view();
  auto* edit = qobject_cast<QPlainTextEdit*>(view->widgetOf(rw.area(0)));
  auto* tick = qobject_cast<QCheckBox*>(view->widgetOf(rw.box(0)));
  ASSERT_TRUE(edit && tick);
  QTest::keyClicks(edit, "edited");
  // Clicks near the left edge, on the tick box itself.
  QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
  rw.number(0)->setTextColor(Color{0xFF0000});
  EXPECT_TRUE(rw.box(0)->Value());

  // Focus is taken off the edited row before scrolling it away.
  rw.window->widget()->setFocus();
  // Far past the end, so row 0 loses its widgets (asserted next).
  rw.scrollBar->setValue(10000);
  view->sync();
  EXPECT_EQ(view->widgetOf(rw.area(0)), nullptr);
  rw.scrollBar->setValue(0);
  view->sync();
  // Looked up again after the row is bound anew, rather than reusing the pointers taken before the
  // scroll.
  edit = qobject_cast<QPlainTextEdit*>(view->widgetOf(rw.area(0)));
  tick = qobject_cast<QCheckBox*>(view->widgetOf(rw.box(0)));
  auto* line = qobject_cast<QLineEdit*>(view->widgetOf(rw.number(0)));
  ASSERT_TRUE(edit && tick && line);
  EXPECT_EQ(rw.area(0)->Text(), "edited");
  EXPECT_EQ(edit->toPlainText(), "edited");
  EXPECT_TRUE(tick->isChecked());
  EXPECT_EQ(line->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(rw.number(0)->TextColor(), Color{0xFF0000});
}

}  // namespace
