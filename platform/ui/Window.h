#pragma once
// A top-level window: its placement, its layout properties, its registered
// controls and its six events.
//
// Left, Top, Width and Height are those of the content area, in screen
// pixels; the menu bar lies outside it, above it. Setting and reading use one
// convention, so a placement read and set again puts the window exactly
// where it was.
//
// A window is one of the open windows, findable by its class's registered
// name, from the start of its construction until its Close event has
// returned. It appears only when Show is called. Closing the last open
// window ends the run.
#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/WindowClass.h"

class QWidget;

namespace platform {

class MenuBar;
class WindowView;

// The members of a set of a window's controls as T, by index: a view of
// the window's own list, valid as long as the window. Empty until bound.
template <class T>
class SetMembers {
 public:
  SetMembers() = default;
  explicit SetMembers(const std::vector<Control*>* members) : members_(members) {}
  std::size_t size() const { return members_ ? members_->size() : 0; }
  T* operator[](std::size_t i) const { return static_cast<T*>((*members_)[i]); }

 private:
  const std::vector<Control*>* members_ = nullptr;
};

// The window's Qt side, as the window drives it. WindowView implements it
// and makeWindowView makes one, so that the window itself needs no Qt
// widget code.
class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  // Puts the top-level widget where the window's bounds say.
  virtual void placeWindow() = 0;
  // Applies the layout values that Qt can show (title, frame buttons, ...).
  virtual void applyProperties() = 0;
  virtual void showWindow() = 0;
  virtual void hideWindow() = 0;
  virtual bool isShown() const = 0;
  // Binds the controls in view and repaints, now or at the next turn of the
  // event loop.
  virtual void refresh(bool immediately) = 0;
  virtual void controlAdded(Control* control) = 0;
  // Makes room in the container's index for `more` children, about to be
  // added.
  virtual void reserveChildren(const Control* container, std::size_t more) = 0;
  virtual void controlChanged(Control* control, unsigned what) = 0;
  // Shared design records moved (the window's locks); heights changed by at
  // most dHeight.
  virtual void designsMoved(int32_t dHeight) = 0;
  // Shows the menus of `menuBar` as they stand now above the content area;
  // nil removes the menu bar.
  virtual void showMenuBar(const MenuBar* menuBar) = 0;
  virtual QWidget* asWidget() = 0;
};

// Makes the Qt side of `window` (defined with WindowView).
std::unique_ptr<WindowSurface> makeWindowView(Window& window);

class Window : public Object, public ControlHost {
 public:
  explicit Window(const WindowClass* windowClass);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const WindowClass* windowClass() const { return windowClass_; }

  // The default construction: raises Layout, then CreateControls, then Open,
  // each through the class table's window-event entries. The window is one
  // of the open windows from the start.
  void Constructor();

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void setLeft(int32_t v);
  void setTop(int32_t v);
  // Width and height are kept within the minimum and maximum size; a change
  // of size moves the locked edges of every control and raises Resized. A
  // size change by the user (Qt reports each step of a live resize as one
  // resize) moves the locks and raises Resizing, then Resized.
  void setWidth(int32_t v);
  void setHeight(int32_t v);

  // Layout properties (applied by the window's Layout event). Width and
  // Height given here set the design size: they move no control and raise
  // no event. Names Qt has no counterpart for are kept as values.
  void setProperty(const String& name, const PropertyValue& v);
  // A layout value as set, or nil when it was never set.
  const PropertyValue* property(const String& name) const;
  int32_t MinWidth() const;
  int32_t MinHeight() const;
  int32_t MaxWidth() const;
  int32_t MaxHeight() const;
  const String& Title() const;

  void Show();
  bool isShown() const;
  // Repaints now (immediately) or at the next turn of the event loop.
  void Refresh(bool immediately = true);
  // Closes the window: raises CancelClose, and unless that keeps the window
  // open raises Close, then drops it from the open windows. Gives false when
  // the window stays open. An exception that escapes CancelClose is
  // reported and keeps the window open.
  bool Close();

  // Makes a control of class T on this window's behalf: T's constructor runs
  // with Control::host() already giving this window. The window owns the
  // control from then on; it is not yet registered.
  template <class T, class... Args>
  T* newControl(Args&&... args) {
    ConstructingScope scope(this);
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = control.get();
    adopt(std::move(control));
    return raw;
  }

  // Registers the control under the name. A control-set member (Index() of
  // 0 or more when registered) takes the next index of its set: 0 for the
  // first, then 1, 2, ... in the order registered. Its InitialParent, when it
  // names a registered container, becomes its parent.
  void addControl(Control* control, const String& name);
  // Makes room for controls about to be made, by name and count, so that
  // their lists grow once to their size instead of doubling as they come:
  // the window's list of controls, each set's member list, and the index of
  // the container that member 0 of the set is in. A name that no set
  // member is registered under needs no list and is left alone.
  void reserveControls(std::span<const std::pair<String, std::size_t>> counts);
  // The registered control of that name (for a set, its member 0), or nil.
  Control* lookup(const String& name) const override;
  // Member `index` of the set of that name, or nil.
  Control* lookup(const String& name, int32_t index) const;
  // Number of members of the set of that name.
  int32_t memberCount(const String& name) const;
  // The accessors' check: the control (or member `index` of the set; a
  // negative index names no member), cast to T; NilObjectException when it
  // is missing or of another class.
  // The members of the set of that name as T, by index, as the set grows;
  // no copy of the set's list. NilObjectException when the set is missing
  // or its member 0 is of another class; every member is then taken to be a
  // T, as the members of a set are clones of member 0.
  template <class T>
  SetMembers<T> membersAs(const String& name) const {
    const auto* members = membersNamed(name);
    if (!members || members->empty() || !dynamic_cast<T*>(members->front())) throwMissing(name);
    return SetMembers<T>(members);
  }
  template <class T>
  T* lookupAs(const String& name) const {
    T* t = dynamic_cast<T*>(lookup(name));
    if (!t) throwMissing(name);
    return t;
  }
  template <class T>
  T* lookupAs(const String& name, int32_t index) const {
    T* t = dynamic_cast<T*>(lookup(name, index));
    if (!t) throwMissing(name + "(" + std::to_string(index) + ")");
    return t;
  }

  // Raises a window event through the class table. An exception that
  // escapes the handler is reported in a message box and goes no further.
  void raiseEvent(WindowEvent event);

  // Shows the menu bar above the content area: a Qt menu bar built by
  // MenuBar::qtMenuBar() as the menus stand now, owned by this window. Nil
  // removes it. Constructor() installs the application's menu bar when none
  // was set.
  void setMenuBar(MenuBar* menuBar);
  MenuBar* menuBar() const { return menuBar_; }

  // The open window whose class has that registered name, or nil.
  static Window* getImplicitWindow(const String& registeredName);
  // The open windows, oldest first.
  static const std::vector<Window*>& openWindows();

  // Finds the open window of the class `className` (by its registered name)
  // or makes one from the class table and constructs it.
  static Window* implicitInstance(const String& className);

  // The top-level widget (platform and tests only).
  QWidget* widget() const;
  // The Qt side itself (defined with WindowView).
  WindowView* view() const;

  void controlChanged(Control* control, unsigned what) override;
  CloneDesign& cloneDesignOf(const Control* prototype) override;
  void adoptDesign(const CountedPtr<Control::Design>& design) override;

 private:
  friend class WindowView;
  friend class Control;
  // The controls registered under one name, by index. A set member that
  // the window made (newControl) is held here instead of in owned_: owned[i]
  // says the window owns members[i]. owned is never longer than members; a
  // member beyond its end is not owned (controls made elsewhere need no
  // bits).
  struct Registered {
    std::vector<Control*> members;
    std::vector<bool> owned;
  };
  // The members registered under the name, or nil.
  const std::vector<Control*>* membersNamed(const String& name) const;
  const Registered* entryNamed(const String& name) const;
  Registered* entryNamed(const String& name);
  // Gives up owned_'s hold on `control`, which the caller keeps owning;
  // false when owned_ does not hold it. Searched from the back, where a
  // control registered right after its making is found at once.
  bool releaseOwned(const Control* control) noexcept;
  // The content area's size changed by the user (or the window system).
  void viewResized(int32_t width, int32_t height);
  // The content area's position changed by the user (or the window system).
  void viewMoved(int32_t left, int32_t top);
  void resizeTo(int32_t width, int32_t height);
  // Takes the new size and moves every registered control's locked edges by
  // the change; false when the size is unchanged.
  bool moveLocks(int32_t width, int32_t height);
  static void destroyLater(Window* window);

  void adopt(std::unique_ptr<Control> control);
  [[noreturn]] static void throwMissing(const String& what);

  const WindowClass* windowClass_;
  int32_t left_ = 50, top_ = 50, width_ = 640, height_ = 480;
  int32_t minWidth_ = 64, minHeight_ = 64, maxWidth_ = 32000, maxHeight_ = 32000;
  String title_;
  std::unordered_map<String, PropertyValue> properties_;
  MenuBar* menuBar_ = nullptr;
  uint32_t nextSerial_ = 0;
  std::unique_ptr<WindowSurface> view_;
  // The controls made through newControl, but for the set members, which
  // their set's entry holds once registered.
  std::vector<std::unique_ptr<Control>> owned_;
  std::unordered_map<const Control*, CloneDesign> cloneDesigns_;  // by prototype
  std::array<std::pair<const Control* const, CloneDesign>*, 8> lastClones_{};
  std::size_t nextClone_ = 0;
  // Adopted; a record whose owner is another window now, or that no control
  // holds any more, is dropped at the next resize.
  std::vector<CountedPtr<Control::Design>> designs_;
  std::unordered_map<String, Registered> registry_;
  mutable std::array<const std::pair<const String, Registered>*, 8> lastFound_{};
  mutable std::size_t nextFound_ = 0;
  // The containers that the extra values registered last named (rows are
  // made of a few sets in turn).
  struct InitialParent {
    std::shared_ptr<std::map<String, PropertyValue>> extras;
    Control* parent = nullptr;
  };
  std::array<InitialParent, 8> initialParents_;
  std::size_t nextInitialParent_ = 0;
};

}  // namespace platform
