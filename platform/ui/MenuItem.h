#pragma once
// A menu item, a menu (an item with children) or a separator.
//
// An item holds what it was given: its name, its text with "&" marking the
// mnemonic, its shortcut text ("Cmd+Q": the platform's command key, Ctrl on
// Linux), AutoEnable and Visible. A text of "-" makes a separator. The Qt
// menus are built from these items when a window asks for them
// (MenuBar::qtMenuBar); changes made afterwards do not reach menus already
// built.
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/text/Text.h"

namespace platform {

class MenuItem : public Object {
 public:
  MenuItem() = default;
  ~MenuItem() override;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  // The default constructor of the runtime: sets nothing.
  void Constructor() {}

  const String& Name() const { return name_; }
  void setName(const String& name) { name_ = name; }
  const String& Text() const { return text_; }
  void setText(const String& text) { text_ = text; }
  bool AutoEnable() const { return autoEnable_; }
  void setAutoEnable(bool v) { autoEnable_ = v; }
  bool Visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // Empty until set: no shortcut.
  const String& KeyboardShortcut() const { return shortcut_; }
  void setKeyboardShortcut(const String& shortcut) { shortcut_ = shortcut; }

  bool isSeparator() const { return text_ == "-"; }
  // True for the platform's quit item.
  virtual bool isQuitItem() const { return false; }

  // Adds the item as the last child; the menu owns it from then on.
  MenuItem* Append(std::unique_ptr<MenuItem> item);
  // The first direct child of that name, or nil.
  MenuItem* Child(const String& name) const;
  int32_t Count() const { return static_cast<int32_t>(children_.size()); }
  // Child `index` (from 0), or nil when out of range.
  MenuItem* Item(int32_t index) const;

 private:
  String name_;
  String text_;
  String shortcut_;
  bool autoEnable_ = true;
  bool visible_ = true;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace platform
