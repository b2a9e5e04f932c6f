#pragma once
// The Qt side of a Window: the top-level widget, with the menu bar at its
// top and the content area under it, and the widgets of the controls in
// view.
//
// The controls are the record; widgets exist only for the controls that lie
// in or near the visible part of the content area (within kMargin pixels),
// plus the one holding the keyboard focus. Per container the view keeps its
// children sorted by Top, so finding the controls in view costs a binary
// search and the rows in view. The order is kept as controls are added and
// placed (the newest moving does not break it when it stays below the
// others); the few that come out of order are merged in when the view is
// next realised. Only a move of another child, or a change of container,
// makes the view sort the container again.
// After changes the view realises the visible range once, at the next turn
// of the event loop (sync() does it at once).
//
// Keyboard focus: Tab and Shift+Tab move through the controls of one
// container in TabIndex order (ties in the order registered), wrapping
// round within that container; they do not leave it. A control that takes
// the focus out of view by the keyboard or by code (not by the mouse, nor
// when the window is activated again) is brought into view.
//
// The window's first registered scroll bar moves what it scrolls, through
// its ValueChanged handler; everything below goes through it:
// - a notch of the mouse wheel over the content area (where no widget under
//   the pointer scrolls itself) or over the scroll bar moves it by
//   ScrollBar::wheelNotch();
// - PageUp and PageDown move it by its PageStep wherever the focus is (in a
//   text too), and with no widget focused;
// - Ctrl+Home and Ctrl+End move it to its Minimum and Maximum when the focus
//   is not in a text field or text area.
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

class QMenuBar;

namespace platform {

class Window;
class ScrollBar;
class WidgetPool;
struct BoundWidget;

class WindowView : public QWidget, public WindowSurface {
 public:
  static constexpr int kMargin = 100;

  explicit WindowView(Window& window);
  ~WindowView() override;

  // Puts the top-level widget where the window's Left, Top, Width and Height
  // say: the content area exactly there, the menu bar above it.
  void placeWindow() override;
  // Applies the window's layout values that Qt can show: title, frame
  // buttons, resizability, menu bar visibility, background colour.
  void applyProperties() override;
  void showWindow() override;
  void hideWindow() override { hide(); }
  bool isShown() const override { return isVisible(); }
  void refresh(bool immediately) override;
  void showMenuBar(const MenuBar* menuBar) override;
  QWidget* asWidget() override { return this; }
  // Takes over the Qt menu bar (nil removes the current one).
  void setQtMenuBar(QMenuBar* bar);
  QMenuBar* qtMenuBar() const { return menuBar_; }
  QWidget* contentArea() const { return content_; }
  int menuBarHeight() const { return menuBarHeight_; }

  void controlAdded(Control* control) override;
  void reserveChildren(const Control* container, std::size_t more) override;
  void controlChanged(Control* control, unsigned what) override;
  // Shared design records moved (the window's locks): every control holding
  // one may have moved sideways or changed its size, its height by at most
  // dHeight.
  void designsMoved(int32_t dHeight) override;

  // Binds widgets to the controls in or near view, places them, and gives
  // back the widgets of the controls that left it. Does nothing while the
  // window is hidden.
  void sync();
  // The widget bound to the control, or nil.
  QWidget* widgetOf(const Control* control) const;
  std::size_t boundCount() const { return bound_.size(); }
  std::size_t widgetCount() const;

  // Scrolls the control into view (see above), binds it and gives it the
  // keyboard focus.
  void focusControl(Control* control);
  void scrollIntoView(Control* control);
  // The next control in the tab order of its container (wrapping round), or
  // nil when there is none.
  Control* nextInTabOrder(const Control* control, bool forward) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Container {
    // Sorted by Top; may hold controls that moved away since.
    std::vector<Control*> children;
    // Added or placed out of order, merged into `children` before the next
    // use.
    std::vector<Control*> pending;
    bool dirty = false;     // sorted again, wholly, before the next use
    int32_t maxHeight = 0;  // at least the tallest child's height
  };
  // Puts the control after the sorted children when it belongs there, else
  // with the pending ones.
  static void place(Container& c, Control* control);
  // Sorts the pending children and merges them in.
  static void mergePending(Container& c);

  void scheduleSync();
  void layoutChildren();
  Container& containerOf(const Control* container);
  void rebuild(const Control* owner, Container& c);
  void collect(const Control* owner, int x, int y, const QRect& clip, std::vector<std::pair<Control*, QRect>>& out);
  QRect absoluteRect(const Control* control) const;
  bool wheel(QEvent* event);
  // Moves the scroll bar for a page key, or for Ctrl+Home and Ctrl+End
  // outside a text; false for any other key.
  bool scrollKey(const QKeyEvent* key, bool inText);

  Window& window_;
  QWidget* content_;
  QMenuBar* menuBar_ = nullptr;
  int menuBarHeight_ = 0;
  bool placing_ = false;
  bool syncPending_ = false;
  int wheelRemainder_ = 0;
  std::unique_ptr<WidgetPool> pool_;
  std::unordered_map<const Control*, Container> containers_;
  std::pair<const Control* const, Container>* lastContainer_ = nullptr;
  std::vector<BoundWidget*> bound_;
  ScrollBar* firstScrollBar_ = nullptr;
};

}  // namespace platform
