#pragma once
// Base of every control.
//
// A control is a plain object that holds its properties; it is cheap, so a
// window may hold hundreds of thousands. Its design values (Left, Width,
// Height, the locks, Enabled, Visible, the tab order, the extra values, and
// a text control's values other than its text and text colour) and its
// event handlers sit in one record that copies of one design share; a
// control that changes one of them gets a record of its own first, so a
// change never reaches another control. What a copy holds alone is its Top,
// its index and the values of its class (text, colour, value). The window
// shows a Qt widget only for the controls in or near its visible part, taken
// from a pool and bound to the control while it is in view (the control
// holds only a flag); everything the program reads comes from the control,
// never from a widget. Binding fires no event.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Counted.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/PropertyId.h"
#include "platform/runtime/PropertyValue.h"

namespace platform {

class Control;
class ControlHost;

enum class ControlEvent { TextChange, Action, ValueChanged };
using Delegate = std::function<void(Control&)>;

class Control : public Object {
 public:
  enum class Kind : uint8_t { Canvas, TextField, TextArea, CheckBox, Label, PushButton, Rectangle, ScrollBar };

  // What changed, for the window that shows the control.
  enum Change : unsigned {
    Geometry = 1u << 0,
    Content = 1u << 1,  // text, caption, value, range
    Look = 1u << 2,     // colours, enabled, visible, read-only and the like
    Parent = 1u << 3,   // moved into another container
    Moved = 1u << 4,    // Top changed (always with Geometry)
  };

  ~Control() override;

  // Controls are carved from large blocks, in slots of their own size: no
  // heap header per control, and the controls of rows made together lie
  // together. A freed slot is kept for the next control of that size; the
  // blocks are never given back. Controls are made and destroyed on one
  // thread. Under the address sanitizer each control is a heap object of
  // its own, so that misuse is still caught.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  Kind kind() const { return kind_; }

  // The window on whose behalf the control was made (see Window's
  // newControl), or nil.
  ControlHost* host() const { return host_; }

  const String& Name() const { return *name_; }
  void setName(const String& name);
  // Member index within its control set; -1 for a control outside a set.
  int32_t Index() const { return index_; }
  void setIndex(int32_t index) { index_ = index; }

  // The container the control lies in (a Canvas), or nil for the window.
  Control* parent() const { return parent_; }
  void setParent(Control* parent);

  // Pixels, relative to the parent (the window's content area for nil).
  int32_t Left() const { return design_->left; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return design_->width; }
  int32_t Height() const { return design_->height; }
  void setLeft(int32_t v);
  void setTop(int32_t v);
  void setWidth(int32_t v);
  void setHeight(int32_t v);

  // A locked edge keeps its distance to the same edge of the window when the
  // window's size changes; the edge moves by the change, from the current
  // geometry.
  bool LockLeft() const { return design_->lockLeft; }
  bool LockTop() const { return design_->lockTop; }
  bool LockRight() const { return design_->lockRight; }
  bool LockBottom() const { return design_->lockBottom; }
  void setLockLeft(bool v);
  void setLockTop(bool v);
  void setLockRight(bool v);
  void setLockBottom(bool v);
  void applyLocks(int32_t dWidth, int32_t dHeight);

  bool Enabled() const { return design_->enabled; }
  void setEnabled(bool v);
  bool Visible() const { return design_->visible; }
  void setVisible(bool v);
  // Plain values: a change shows at the next move of the focus.
  int32_t TabIndex() const { return design_->tabIndex; }
  void setTabIndex(int32_t v);
  bool TabStop() const { return design_->tabStop; }
  void setTabStop(bool v);

  // Values with no counterpart in Qt, kept as set (data source, text unit,
  // help tag and the like).
  void setExtra(const String& name, const PropertyValue& v);
  const PropertyValue* extra(const String& name) const;

  // Applies one design value; a name the control does not know is kept as an
  // extra value. "InitialParent" is kept as an extra value too, and names
  // the container the control lies in once it is registered (at once when
  // it already is).
  void setProperty(const String& name, const PropertyValue& v);

  void addEventHandler(ControlEvent event, Delegate handler);
  std::size_t handlerCount(ControlEvent event) const;
  // Calls the event's handlers in the order added. An exception that escapes
  // a handler is reported in a message box and goes no further.
  void raise(ControlEvent event);

  // Copies every property (not the name, index, parent, window or handlers)
  // from a control of the same kind; the design values are shared with it
  // until one of the two changes one.
  virtual void copyDesignFrom(const Control& other);

  // Makes this control, not yet registered, a clone of `prototype` in its
  // window: it takes the prototype's values, and the design values and
  // event handlers that every clone of that prototype in the window
  // shares. The first clone of a prototype in a window makes them: a copy
  // of the prototype's design values, and the handlers that `hook` adds to
  // it. Later clones share those, whatever the first clone changed since.
  // Without a window the control takes the values and its own hook.
  void cloneFrom(const Control& prototype, const std::function<void(Control&)>& hook);
  // The design values and the handlers are those of `other` (shared).
  bool sharesDesignWith(const Control& other) const { return design_ == other.design_; }

  // Whether the window has a widget bound to the control (the window keeps
  // the binding itself).
  bool isBound() const { return bound_; }
  void setBound(bool bound) { bound_ = bound; }

  // The order in which the window registered the control, from 1; 0 while
  // it is not registered. Ties of the tab order and the stacking follow it.
  uint32_t registrationSerial() const { return serial_; }

  struct HandlerList : Counted {
    std::vector<std::pair<ControlEvent, Delegate>> entries;
  };
  // The record of design values and handlers that copies share.
  struct Design : Counted {
    int32_t left = 0, width = 0, height = 0;
    bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
    bool enabled = true, visible = true;
    bool tabStop = false;
    int32_t tabIndex = 0;
    // The values of text controls (TextField, TextArea), unused by other
    // kinds: they are rarely set one control at a time.
    struct TextValues {
      Color backColor{0xFFFFFF};
      int32_t limitText = 0;  // characters; 0 means no limit
      int32_t alignment = 0;  // 0 left, 1 left, 2 centre, 3 right
      bool acceptTabs = false;
      bool border = true;
      bool readOnly = false;
      bool multiline = true;          // TextArea only
      bool scrollbarVertical = true;  // TextArea only
      double lineSpacing = 1.0;       // TextArea only
    } text;
    std::shared_ptr<std::map<String, PropertyValue>> extras;  // shared until written
    // Never changed in place: adding a handler makes a new list, so that a
    // raising in progress keeps the one it started with. Nil for none.
    CountedPtr<const HandlerList> handlers;
    // The window whose resizing moves this record's locked edges in place,
    // for every control that shares it; nil while no registered control
    // holds it. That window holds the record too.
    const ControlHost* owner = nullptr;
  };

 protected:
  // Only the classes of the controls make one, each with its own kind: a
  // control of kind TextField or TextArea is a TextEdit, of kind CheckBox a
  // CheckBox, and so on.
  explicit Control(Kind kind);
  // Tells the window that shows the control what changed.
  void changed(unsigned what);
  // Applies a design value the class knows; false for one it does not know
  // (the caller keeps it as an extra value). Overrides handle their own
  // values and pass the rest on to their base.
  virtual bool apply(PropertyId id, const PropertyValue& v);
  const Design& design() const { return *design_; }
  // The design record, made this control's own first when it is shared.
  Design& ownDesign();

 private:
  friend class Window;
  friend void setProperties(Control& control, const PropertyList& values);
  // Whether another control, or the clone records of a window, hold the
  // design record too (the window that owns it does not count).
  bool designShared() const { return design_.useCount() > (design_->owner ? 2 : 1); }
  // Wide members first and the byte-sized ones last, so that a derived
  // class's first small members fill the padding after them.
  ControlHost* host_ = nullptr;
  Control* parent_ = nullptr;
  const String* name_;  // interned: controls of one name share the text
  CountedPtr<Design> design_;
  uint32_t serial_ = 0;
  int32_t index_ = -1;
  int32_t top_ = 0;
  Kind kind_;
  bool bound_ = false;
};

// What a control asks of the window it was made for; the window implements
// it, so that a control needs nothing else of its window.
class ControlHost {
 public:
  // What the clones of one prototype share in one window: their design
  // values and handlers.
  struct CloneDesign {
    CountedPtr<Control::Design> design;
  };

  // The registered control of that name (for a set, its member 0), or nil.
  virtual Control* lookup(const String& name) const = 0;
  // Called by controls when a property the window shows has changed.
  virtual void controlChanged(Control* control, unsigned what) = 0;
  // The record the clones of `prototype` share here; empty at first.
  virtual CloneDesign& cloneDesignOf(const Control* prototype) = 0;
  // Takes a design record that registered controls hold: resizing moves its
  // locked edges in place, once for all its holders. The host holds the
  // record while it owns it.
  virtual void adoptDesign(const CountedPtr<Control::Design>& design) = 0;

  // The host on whose behalf a control is being made, or nil.
  static ControlHost* constructing();

 protected:
  ~ControlHost() = default;
  // Makes `host` the one that controls made meanwhile belong to.
  class ConstructingScope {
   public:
    explicit ConstructingScope(ControlHost* host);
    ~ConstructingScope();
    ConstructingScope(const ConstructingScope&) = delete;
    ConstructingScope& operator=(const ConstructingScope&) = delete;

   private:
    ControlHost* previous_;
  };
};

// Applies a list of design values in order.
void setProperties(Control& control, const PropertyList& values);

// Whether two control names are equal. The names of sets differ mostly in
// their last character ("CheckBox3", "CheckBox4"): it is looked at first.
inline bool sameName(const String& a, const String& b) {
  return a.size() == b.size() && (a.empty() || a.back() == b.back()) && a == b;
}

}  // namespace platform
