#pragma once
// The six control sets of the review window: the file headers' name field
// and box, and the match rows' line number, text, box and caption.
//
// Member 0 of a set is made by the layout and constructed with
// Constructor(index); every further member, a clone, is made with New, whose
// Constructor() gives it the set's design values (never the current state of
// member 0), its event hookup where the set has one (Derived::hookUp), and
// registers it under the set's name, where it takes the next index of its
// set. The design values are applied once, to a prototype kept for the run;
// the clones of a set in one window share one copy of them and one hookup,
// and each holds only its Top, index and own values, so that clones stay
// cheap. A clone that changes a shared value gets its own copy first.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/Window.h"
#include "window/Window2Layout.h"

template <class Derived, class Base>
class Window2SetMember : public Base {
 public:
  // The design member's constructor: the member's index, nothing else.
  void Constructor(int32_t index) { this->setIndex(index); }

  // The clone's constructor. NilObjectException when the member was made on
  // no window's behalf; it is then not registered.
  void Constructor() { cloneInto(dynamic_cast<platform::Window*>(this->host())); }

  // A new member of the set in the window, numbered next: Constructor()'s
  // work, with the window that made it known already.
  static Derived* New(platform::Window& window) {
    Derived* member = window.newControl<Derived>();
    member->cloneInto(&window);
    return member;
  }

  // Member 0, made by the layout; registered and given its values there.
  static platform::Control* makeDesignMember(platform::Window& window) {
    Derived* member = window.newControl<Derived>();
    member->Constructor(0);
    return member;
  }

  // The set's class table, registered as "Window2.<set>".
  static std::shared_ptr<const platform::ClassTable> classData() {
    auto table = std::make_shared<platform::ClassTable>();
    table->name = std::string("Window2.") + Derived::kSetName;
    table->registeredName = table->name;
    return table;
  }

  // No event hookup; a set with one hides this.
  static void hookUp(Derived&) {}

 private:
  // `window` is the one the member was made for (its host), or nil.
  void cloneInto(platform::Window* window) {
    this->cloneFrom(Design(), &hookUpClone);
    this->setIndex(0);
    if (!window) throw platform::NilObjectException(std::string("Window2.") + Derived::kSetName + " has no window");
    window->addControl(this, nameOfSet());
  }
  static void hookUpClone(platform::Control& member) { Derived::hookUp(static_cast<Derived&>(member)); }
  static const platform::String& nameOfSet() {
    static const platform::String name(Derived::kSetName);
    return name;
  }

  static const Base& Design() {
    static const std::unique_ptr<Base> design = [] {
      auto d = std::make_unique<Base>();
      if constexpr (std::is_same_v<Base, platform::TextArea>) d->setLineSpacing(1.0);
      d->setProperty("TextUnit", int32_t{0});
      platform::setProperties(*d, layout::designValues(Derived::kSetName));
      return d;
    }();
    return *design;
  }
};

// "TextField1": Member k shows file group k's name, read-only.
class Window2TextField1 : public Window2SetMember<Window2TextField1, platform::TextField> {
 public:
  static constexpr const char* kSetName = "TextField1";
};
extern template class Window2SetMember<Window2TextField1, platform::TextField>;

// "TextField2": Member i shows match row i's line number, red when the row is changed.
class Window2TextField2 : public Window2SetMember<Window2TextField2, platform::TextField> {
 public:
  static constexpr const char* kSetName = "TextField2";
};
extern template class Window2SetMember<Window2TextField2, platform::TextField>;

// "TextArea1": Member i holds match row i's text, editable.
class Window2TextArea1 : public Window2SetMember<Window2TextArea1, platform::TextArea> {
 public:
  static constexpr const char* kSetName = "TextArea1";
  // Installs the member's TextChange handler, the window's
  // TextArea1_TextChange, once per member. NilObjectException when the
  // member's window is not a Window2. (Defined with Window2, whose handler
  // it hooks up.)
  static void hookUp(Window2TextArea1& member);
};
extern template class Window2SetMember<Window2TextArea1, platform::TextArea>;

// "CheckBox3": Member k is file group k's "No changes to this file" box.
class Window2CheckBox3 : public Window2SetMember<Window2CheckBox3, platform::CheckBox> {
 public:
  static constexpr const char* kSetName = "CheckBox3";
};
extern template class Window2SetMember<Window2CheckBox3, platform::CheckBox>;

// "CheckBox4": Member i is match row i's "No" box: leave this line unchanged.
class Window2CheckBox4 : public Window2SetMember<Window2CheckBox4, platform::CheckBox> {
 public:
  static constexpr const char* kSetName = "CheckBox4";
};
extern template class Window2SetMember<Window2CheckBox4, platform::CheckBox>;

// "Label3": Member i is the caption "changes" under match row i's "No" box.
class Window2Label3 : public Window2SetMember<Window2Label3, platform::Label> {
 public:
  static constexpr const char* kSetName = "Label3";
};
extern template class Window2SetMember<Window2Label3, platform::Label>;

// Member 0 of the set of that name, made on the window's behalf and
// constructed with its design constructor; nil for a name that is no set.
platform::Control* makeDesignMember(const char* setName, platform::Window& window);
