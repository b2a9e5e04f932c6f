#pragma once
// What the six control-set classes of the review window share.
//
// Member 0 of a set is made by the layout and constructed with
// Constructor(index); every further member, a clone, is made with New, whose
// Constructor() gives it the set's design values (never the current state of
// member 0), its event hookup where the set has one (Derived::Hook), and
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
  void Constructor() {
    this->cloneFrom(Design(), [](platform::Control& member) { Derived::Hook(static_cast<Derived&>(member)); });
    this->setIndex(0);
    auto* window = dynamic_cast<platform::Window*>(this->host());
    if (!window) throw platform::NilObjectException(std::string("Window2.") + Derived::kSetName + " has no window");
    this->setName(Derived::kSetName);
    window->addControl(this, Derived::kSetName);
  }

  // A new member of the set in the window, numbered next.
  static Derived* New(platform::Window& window) {
    Derived* member = window.newControl<Derived>();
    member->Constructor();
    return member;
  }

  // Member 0, made by the layout; registered and given its values there.
  static platform::Control* MakeDesignMember(platform::Window& window) {
    Derived* member = window.newControl<Derived>();
    member->Constructor(0);
    return member;
  }

  // The set's class table: "Window2.<set>" on its platform base class, with
  // its two constructors.
  static std::shared_ptr<const platform::ClassTable> classData() {
    auto table = std::make_shared<platform::ClassTable>();
    table->name = std::string("Window2.") + Derived::kSetName;
    table->registeredName = table->name;
    table->base = Derived::kBaseName;
    const std::pair<platform::String, platform::String> scope{"__Scope", "Public"};
    table->operations = {{"Constructor", "(index As Int32)", {scope}}, {"Constructor", "()", {scope}}};
    return table;
  }

  // No event hookup; a set with one hides this.
  static void Hook(Derived&) {}

 private:
  static const Base& Design() {
    static const std::unique_ptr<Base> design = [] {
      auto d = std::make_unique<Base>();
      if constexpr (std::is_same_v<Base, platform::TextArea>) d->LineSpacing = 1.0;
      d->setProperty("TextUnit", int32_t{0});
      platform::setProperties(*d, Window2Layout::DesignValues(Derived::kSetName));
      return d;
    }();
    return *design;
  }
};
