// The Edit menu acting on the focused text field or text area, and enabled
// only while it can act there, however the menu is opened.
#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "Window2Fixture.h"
#include "platform/ui/WindowView.h"
#include "startup/MainMenuBar.h"
#include "window/Window2.h"

namespace {

// The values are positions in the Edit menu's action list with the separators counted, so 1 and 6,
// the separators, have no name here.
enum Entry { Undo = 0, Cut = 2, Copy = 3, Paste = 4, Delete = 5, SelectAll = 7 };

// One kind of text widget, driven the same way.
struct Field {
  const char* kind;
  std::function<QWidget*()> make;
  std::function<QString(QWidget*)> text;
  std::function<void(QWidget*, const QString&)> setText;
  std::function<void(QWidget*, int, int)> select;
  std::function<void(QWidget*)> cursorToEnd;
  std::function<void(QWidget*, bool)> setReadOnly;
};

// Test logs name a case by its name, not by its bytes.
void PrintTo(const Field& c, std::ostream* os) { *os << c.kind; }

// make returns a widget with no parent; SetUp then places it in top_'s layout.
Field lineField() {
  return {"QLineEdit",
          [] { return new QLineEdit; },
          [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
          [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); },
          [](QWidget* w, int start, int n) { static_cast<QLineEdit*>(w)->setSelection(start, n); },
          [](QWidget* w) { static_cast<QLineEdit*>(w)->end(false); },
          [](QWidget* w, bool ro) { static_cast<QLineEdit*>(w)->setReadOnly(ro); }};
}

Field plainField() {
  return {"QPlainTextEdit",
          [] { return new QPlainTextEdit; },
          [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); },
          [](QWidget* w, const QString& t) { static_cast<QPlainTextEdit*>(w)->setPlainText(t); },
          [](QWidget* w, int start, int n) {
            // QPlainTextEdit has no setSelection, so a cursor is moved to start and then to start
            // + n while keeping the anchor. It is then set back on the editor, because textCursor
            // returns a copy.
            auto* e = static_cast<QPlainTextEdit*>(w);
            QTextCursor c = e->textCursor();
            c.setPosition(start);
            c.setPosition(start + n, QTextCursor::KeepAnchor);
            e->setTextCursor(c);
          },
          [](QWidget* w) { static_cast<QPlainTextEdit*>(w)->moveCursor(QTextCursor::End); },
          [](QWidget* w, bool ro) { static_cast<QPlainTextEdit*>(w)->setReadOnly(ro); }};
}

class MenuEdit : public ::testing::TestWithParam<Field> {
 protected:
  void SetUp() override {
    top_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(top_.get());
    bar_ = MainMenuBar::instance()->qtMenuBar();
    layout->setMenuBar(bar_);
    field_ = GetParam().make();
    button_ = new QPushButton("other");
    layout->addWidget(field_);
    layout->addWidget(button_);
    top_->show();
    top_->activateWindow();
    // Focus and the enabled states depend on the window being active, so the test stops here if
    // activation never arrives.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top_.get()));
    field_->setFocus();
    // The Edit entries act on the focus widget, so the field must actually hold the focus before
    // any check.
    ASSERT_EQ(QApplication::focusWidget(), field_);
    GetParam().setText(field_, "hello world");
    // An empty clipboard makes Paste start out disabled.
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    // The widgets are deleted first; release then drops the shared menu bar, so the next test
    // builds a new one.
    top_.reset();
    MainMenuBar::release();
  }

  // Action 1 of the bar is Edit, the second title after File, and e indexes into its actions
  // directly.
  QAction* action(Entry e) const { return bar_->actions()[1]->menu()->actions()[e]; }
  bool enabled(Entry e) const { return action(e)->isEnabled(); }
  QString text() const { return GetParam().text(field_); }

  std::unique_ptr<QWidget> top_;
  QMenuBar* bar_ = nullptr;
  QWidget* field_ = nullptr;
  QPushButton* button_ = nullptr;
};

TEST_P(MenuEdit, SelectionEnablesCutCopyDeleteAndDeleteRemovesIt) {
  GetParam().cursorToEnd(field_);
  EXPECT_FALSE(enabled(Cut));
  EXPECT_FALSE(enabled(Copy));
  EXPECT_FALSE(enabled(Delete));
  EXPECT_FALSE(enabled(Undo));  // setting the text leaves nothing to undo
  EXPECT_TRUE(enabled(SelectAll));

  // Selecting 5 characters from position 6 in "hello world" covers "world".
  GetParam().select(field_, 6, 5);  // "world"; no menu shown: shortcuts must see it too
  EXPECT_TRUE(enabled(Cut));
  EXPECT_TRUE(enabled(Copy));
  EXPECT_TRUE(enabled(Delete));

  action(Delete)->trigger();
  EXPECT_EQ(text(), "hello ");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());  // Delete leaves the clipboard
  EXPECT_TRUE(enabled(Undo));
  // Undo brings back the deleted "world".
  action(Undo)->trigger();
  EXPECT_EQ(text(), "hello world");
}

TEST_P(MenuEdit, CutThenPasteAndSelectAllThenCopy) {
  EXPECT_FALSE(enabled(Paste));  // empty clipboard
  // Selecting 6 characters from position 0 covers "hello ", so Cut leaves "world".
  GetParam().select(field_, 0, 6);  // "hello "
  action(Cut)->trigger();
  EXPECT_EQ(text(), "world");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello ");
  EXPECT_TRUE(enabled(Paste));
  // With the cursor at the end, Paste appends: "world" + "hello " gives "worldhello ".
  GetParam().cursorToEnd(field_);
  action(Paste)->trigger();
  EXPECT_EQ(text(), "worldhello ");

  // Select All followed by Copy fills the clipboard with the whole text and leaves the field
  // unchanged.
  action(SelectAll)->trigger();
  EXPECT_TRUE(enabled(Copy));
  action(Copy)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "worldhello ");
  EXPECT_EQ(text(), "worldhello ");
}

TEST_P(MenuEdit, ReadOnlyFieldAllowsOnlyCopyAndSelectAll) {
  // A non-empty clipboard ensures that Paste is disabled by the read-only state, not by an empty
  // clipboard.
  QGuiApplication::clipboard()->setText("x");
  GetParam().setReadOnly(field_, true);
  GetParam().select(field_, 0, 5);
  EXPECT_TRUE(enabled(Copy));
  EXPECT_TRUE(enabled(SelectAll));
  EXPECT_FALSE(enabled(Cut));
  EXPECT_FALSE(enabled(Delete));
  EXPECT_FALSE(enabled(Paste));
  action(Cut)->trigger();  // disabled: a trigger by code must not edit either
  EXPECT_EQ(text(), "hello world");
}

TEST_P(MenuEdit, FocusOnAnotherWidgetDisablesEveryEntry) {
  QGuiApplication::clipboard()->setText("x");
  GetParam().select(field_, 0, 5);
  // The selection and the clipboard both stay, yet once the button holds the focus every entry
  // must be disabled.
  button_->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button_);
  for (Entry e : {Undo, Cut, Copy, Paste, Delete, SelectAll}) EXPECT_FALSE(enabled(e)) << e;
  // Select All is triggered while it is disabled; moving the focus back must re-enable Paste and
  // show the field untouched.
  action(SelectAll)->trigger();
  field_->setFocus();
  EXPECT_TRUE(enabled(Paste));
  EXPECT_EQ(text(), "hello world");
}

// Each instance is named after its widget kind.
INSTANTIATE_TEST_SUITE_P(Menu, MenuEdit, ::testing::Values(lineField(), plainField()),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace

namespace {

// The Edit menu of the review window, reached by keyboard: Alt+E gives the
// focus to the menu bar, and the menu must still show and act on the text
// the user was editing, a row's text area or the "Search for" field.
class KeyboardEditMenu : public Window2Fixture {
 protected:
  // The window's own Qt menu bar, whose second title is Edit.
  QMenu* editMenu() const { return window()->view()->qtMenuBar()->actions()[1]->menu(); }
  // The entries not enabled, by their texts.
  std::string greyed() const {
    QStringList off;
    for (QAction* a : editMenu()->actions())
      if (!a->isSeparator() && !a->isEnabled()) off << a->text();
    return off.join(", ").toStdString();
  }
  static void pressInMenu(Qt::Key key) {
    // After Alt+E the open menu is the active popup, so keys must go to it and not to the field.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, key);
  }
};

TEST_F(KeyboardEditMenu, AltEGreyedEveryEntryOfTheEditedText) {
  const struct {
    const char* what;
    std::function<platform::Control*(Window2*)> control;
    std::function<std::string(Window2*)> text;
  } cases[] = {
      {"a row's text", [](Window2* w) { return w->TextArea1(0); }, [](Window2*) { return rowText(0); }},
      {"the search field", [](Window2* w) { return w->TextField3(); },
       [](Window2* w) { return w->TextField3()->Text(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeDoc("a.tex", "\\documentclass\nfoo one\nend\n");
    Window2* w = open({"a.tex:2:foo one"});
    w->setMenuBar(MainMenuBar::instance());
    w->Show();
    w->view()->sync();
    w->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->view()->focusControl(c.control(w));
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    QGuiApplication::clipboard()->setText("p");
    // Ctrl+A and then typing replace the text with "xyz", and Shift+Home selects it back to the
    // start. With "p" on the clipboard, every entry can act, so none is greyed.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "xyz");
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(greyed(), "");

    // Alt+E gives the menu bar the focus, yet the entries must still reflect the field's
    // selection.
    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(editMenu()->isVisible());
    EXPECT_EQ(greyed(), "");
    pressInMenu(Qt::Key_Escape);  // the menu closes; the bar keeps the focus
    QMenuBar* bar = w->view()->qtMenuBar();
    // The Edit menu is opened a second time, now by clicking its title in the bar.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[1]).center());
    ASSERT_TRUE(editMenu()->isVisible());
    EXPECT_EQ(greyed(), "");
    pressInMenu(Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // leaves the bar
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(greyed(), "");  // the selection is still there

    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    // Delete removes the selected "xyz". Cut, Copy and Delete have no selection left and Select
    // All has no text, while Undo and Paste stay enabled.
    pressInMenu(Qt::Key_D);  // Delete, by its mnemonic
    EXPECT_EQ(c.text(w), "");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(greyed(), "Cu&t, &Copy, &Delete, Select &All");
    w->Close();
    messages.clear();
  }
}

}  // namespace
