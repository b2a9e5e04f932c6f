#pragma once
// The application's menu bar: a menu item whose children are the menus.
//
// Items are recognised by name for the platform's standard handling:
// EditUndo, EditCut, EditCopy, EditPaste, EditClear (removes the selection)
// and EditSelectAll act on the focused text field or text area (while the
// menu bar itself holds the focus for keyboard navigation, on the one it
// took the focus from); with AutoEnable True each is enabled only while it
// can act there. A
// QuitMenuItem quits (QuitMenuItem::quitAction). Other items do nothing.
#include "platform/ui/MenuItem.h"

class QMenuBar;

namespace platform {

class MenuBar : public MenuItem {
 public:
  // Builds a new Qt menu bar showing these menus as they stand now; the
  // caller owns it (a window takes it over). The built menus keep no
  // reference to the items, so the items may go before the Qt menu bar.
  QMenuBar* qtMenuBar() const;
};

}  // namespace platform
