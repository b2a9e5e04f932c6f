/*
 * Builds the application's menu bar as one lazily made object: instance() creates it on the first
 * call and runs Constructor, which appends the File menu and then the Edit menu. Each item comes
 * from makeItem, which sets its properties in one fixed order. release() drops the object, so the
 * next instance() builds and fills a new one. classInitializer registers a table whose maker gives
 * a bare MainMenuBar without running Constructor.
 */
#include "startup/MainMenuBar.h"

#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/QuitMenuItem.h"

using platform::MenuItem;
using platform::String;

std::unique_ptr<MainMenuBar> MainMenuBar::implicitInstance_;

namespace {

// Makes an item and sets its properties in the fixed order; a separator
// keeps the default shortcut.
template <class Item>
std::unique_ptr<MenuItem> makeItem(const String& name, const String& text, const String* shortcut) {
  auto item = std::make_unique<Item>();
  item->Constructor();
  item->setName(name);
  item->setAutoEnable(true);
  item->setText(text);
  item->setVisible(true);
  // A null shortcut (separators only) leaves the item's own shortcut untouched, but the empty
  // string that the menu titles pass is still set.
  if (shortcut) item->setKeyboardShortcut(*shortcut);
  return item;
}

std::unique_ptr<MenuItem> item(const String& name, const String& text, const String& shortcut) {
  return makeItem<MenuItem>(name, text, &shortcut);
}

std::unique_ptr<MenuItem> separator(const String& name) {
  return makeItem<MenuItem>(name, "-", nullptr);
}

}  // namespace

void MainMenuBar::Constructor() {
  Untitled0();
  Untitled1();
}

void MainMenuBar::Untitled0() {
  Append(item("FileMenu", "&File", ""));
  const String quit = "Cmd+Q";
  // Child finds the menu appended on the line above, so the title must be appended before its
  // items; Quit is the platform's QuitMenuItem rather than a plain item.
  Child("FileMenu")->Append(makeItem<platform::QuitMenuItem>("FileQuit", "&Quit", &quit));
}

void MainMenuBar::Untitled1() {
  Append(item("EditMenu", "&Edit", ""));
  Child("EditMenu")->Append(item("EditUndo", "&Undo", "Cmd+Z"));
  Child("EditMenu")->Append(separator("EditSeparator1"));
  Child("EditMenu")->Append(item("EditCut", "Cu&t", "Cmd+X"));
  Child("EditMenu")->Append(item("EditCopy", "&Copy", "Cmd+C"));
  Child("EditMenu")->Append(item("EditPaste", "&Paste", "Cmd+V"));
  Child("EditMenu")->Append(item("EditClear", "&Delete", ""));
  Child("EditMenu")->Append(separator("EditSeparator2"));
  Child("EditMenu")->Append(item("EditSelectAll", "Select &All", "Cmd+A"));
}

MainMenuBar* MainMenuBar::instance() {
  // Constructor runs only when the object is created, so later calls return the same filled bar
  // without appending the menus a second time.
  if (!implicitInstance_) {
    implicitInstance_ = std::make_unique<MainMenuBar>();
    implicitInstance_->Constructor();
  }
  return implicitInstance_.get();
}

void MainMenuBar::release() { implicitInstance_.reset(); }

void MainMenuBar::classInitializer() {
  auto table = std::make_shared<platform::ClassTable>();
  table->name = "MainMenuBar";
  table->registeredName = "MainMenuBar";
  // The registered maker gives an empty bar, because the menus are added only by Constructor and
  // this lambda does not call it.
  table->make = [] { return std::make_unique<MainMenuBar>(); };
  platform::ClassRegistry::registerTable(std::move(table));
}
