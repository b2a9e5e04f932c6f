// The application's menu bar: its items as built, and the Qt menus a window
// shows for them.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "startup/MainMenuBar.h"

namespace {

// An expected entry. shortcut is the text the item holds, and qtShortcut is what its QAction
// carries.
struct ItemRow {
  const char* name;
  const char* text;
  const char* shortcut;  // as given
  const char* qtShortcut;  // as Qt reads it on this platform
  bool quit;
};

// Quit is File's only item and the only one marked as the quit item.
const ItemRow kFile[] = {{"FileQuit", "&Quit", "Cmd+Q", "Ctrl+Q", true}};
// Eight rows, with the separators written as "-"; their order matches the Entry positions used in
// MenuBarEditTest.
const ItemRow kEdit[] = {
    {"EditUndo", "&Undo", "Cmd+Z", "Ctrl+Z", false},
    {"EditSeparator1", "-", "", "", false},
    {"EditCut", "Cu&t", "Cmd+X", "Ctrl+X", false},
    {"EditCopy", "&Copy", "Cmd+C", "Ctrl+C", false},
    {"EditPaste", "&Paste", "Cmd+V", "Ctrl+V", false},
    {"EditClear", "&Delete", "", "", false},
    {"EditSeparator2", "-", "", "", false},
    {"EditSelectAll", "Select &All", "Cmd+A", "Ctrl+A", false},
};

template <std::size_t N>
void expectItems(const platform::MenuItem& menu, const ItemRow (&rows)[N]) {
  // The count is checked first, so the loop never indexes past the menu's items.
  ASSERT_EQ(menu.Count(), static_cast<int32_t>(N));
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(rows[i].name);
    const platform::MenuItem& item = *menu.Item(static_cast<int32_t>(i));
    EXPECT_EQ(item.Name(), rows[i].name);
    EXPECT_EQ(item.Text(), rows[i].text);
    EXPECT_EQ(item.KeyboardShortcut(), rows[i].shortcut);
    EXPECT_EQ(item.isQuitItem(), rows[i].quit);
    // Every item is auto-enabled, visible and has no sub-items.
    EXPECT_TRUE(item.AutoEnable());
    EXPECT_TRUE(item.Visible());
    EXPECT_EQ(item.Count(), 0);
  }
}

template <std::size_t N>
void expectActions(const QMenu& menu, const ItemRow (&rows)[N]) {
  const QList<QAction*> actions = menu.actions();
  // The Qt menu must show one action per item, separators included.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(N));
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(rows[i].name);
    QAction* a = actions[static_cast<qsizetype>(i)];
    // An action is a separator exactly when its row's text is "-".
    EXPECT_EQ(a->isSeparator(), std::string(rows[i].text) == "-");
    // A separator is drawn as a line only: a text would show beside it.
    EXPECT_EQ(a->text().toStdString(), a->isSeparator() ? "" : rows[i].text);
    // Cmd is read as Ctrl here, so "Cmd+Q" becomes Ctrl+Q; an empty qtShortcut gives an empty key
    // sequence.
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(rows[i].qtShortcut)));
    EXPECT_TRUE(a->isVisible());
  }
}

class MenuBarStructure : public ::testing::Test {
 protected:
  // Releasing after each test lets the next one build the bar afresh.
  void TearDown() override { MainMenuBar::release(); }
};

TEST_F(MenuBarStructure, FileThenEditWithTheItemsInOrder) {
  // Releasing first ensures that the instance checked here is built by this test.
  MainMenuBar::release();
  MainMenuBar* bar = MainMenuBar::instance();
  ASSERT_EQ(bar->Count(), 2);
  const platform::MenuItem& file = *bar->Item(0);
  const platform::MenuItem& edit = *bar->Item(1);
  EXPECT_EQ(file.Name(), "FileMenu");
  EXPECT_EQ(file.Text(), "&File");
  EXPECT_EQ(edit.Name(), "EditMenu");
  EXPECT_EQ(edit.Text(), "&Edit");
  // The titles carry no shortcut.
  EXPECT_EQ(file.KeyboardShortcut(), "");
  EXPECT_EQ(edit.KeyboardShortcut(), "");
  expectItems(file, kFile);
  expectItems(edit, kEdit);
}

TEST_F(MenuBarStructure, AccessorGivesTheSameObjectAndBuildsOnce) {
  MainMenuBar::release();
  MainMenuBar* first = MainMenuBar::instance();
  MainMenuBar* second = MainMenuBar::instance();
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->Count(), 2);
  // Child finds a submenu by its Name; Edit's eight items include the two separators.
  EXPECT_EQ(second->Child("EditMenu")->Count(), 8);
}

TEST_F(MenuBarStructure, QtMenusShowTheItemsWithCtrlForCmd) {
  // The unique_ptr owns the Qt menu bar, so the test deletes it when it ends.
  std::unique_ptr<QMenuBar> qt(MainMenuBar::instance()->qtMenuBar());
  const QList<QAction*> menus = qt->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text().toStdString(), "&File");
  EXPECT_EQ(menus[1]->text().toStdString(), "&Edit");
  ASSERT_NE(menus[0]->menu(), nullptr);
  ASSERT_NE(menus[1]->menu(), nullptr);
  EXPECT_TRUE(menus[0]->shortcut().isEmpty());
  EXPECT_TRUE(menus[1]->shortcut().isEmpty());
  expectActions(*menus[0]->menu(), kFile);
  expectActions(*menus[1]->menu(), kEdit);
}

TEST_F(MenuBarStructure, QtMenusOutliveTheItems) {
  std::unique_ptr<QMenuBar> qt(MainMenuBar::instance()->qtMenuBar());
  // The items are released before the Qt menus are used, and those menus must still work without
  // them.
  MainMenuBar::release();
  QMenu* edit = qt->actions()[1]->menu();
  ASSERT_NE(edit, nullptr);
  edit->actions()[0]->trigger();  // nothing focused: does nothing, and must not crash
  EXPECT_EQ(edit->actions().size(), 8);
}

}  // namespace
