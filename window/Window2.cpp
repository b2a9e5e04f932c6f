/*
 * Defines the review window's class. classData builds the table the class registry holds: window
 * event handlers, the close check, and a factory. instance registers that table on first use
 * before returning the implicit window. CreateControls builds every control of layout::controls,
 * applies its design values, and attaches the kHookups handlers that route control events to the
 * window's methods. The accessors look controls up by name, and by index for control sets.
 */
#include "window/Window2.h"

#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/NilObjectException.h"
#include "window/Window2Layout.h"
#include "window/Window2Sets.h"

using platform::String;

namespace {

// The layout's hookups: control, event, and the handler called on the window.
struct Hookup {
  const char* control;
  platform::ControlEvent event;
  void (*call)(Window2&, platform::Control&);
};

// Each entry attaches only to the control whose design name equals `control`. Its lambda casts the
// sender to the type the handler takes.
const Hookup kHookups[] = {
    {"TextArea1", platform::ControlEvent::TextChange,
     [](Window2& w, platform::Control& c) { w.TextArea1_TextChange(static_cast<platform::TextArea&>(c)); }},
    {"TextField3", platform::ControlEvent::TextChange,
     [](Window2& w, platform::Control& c) { w.TextField3_TextChange(static_cast<platform::TextField&>(c)); }},
    {"TextField4", platform::ControlEvent::TextChange,
     [](Window2& w, platform::Control& c) { w.TextField4_TextChange(static_cast<platform::TextField&>(c)); }},
    {"PushButton1", platform::ControlEvent::Action,
     [](Window2& w, platform::Control& c) { w.PushButton1_Action(static_cast<platform::PushButton&>(c)); }},
    {"PushButton2", platform::ControlEvent::Action,
     [](Window2& w, platform::Control& c) { w.PushButton2_Action(static_cast<platform::PushButton&>(c)); }},
    {"ScrollBar1", platform::ControlEvent::ValueChanged,
     [](Window2& w, platform::Control& c) { w.ScrollBar1_ValueChanged(static_cast<platform::ScrollBar&>(c)); }},
};

}  // namespace

Window2::Window2(const platform::WindowClass* windowClass) : platform::Window(windowClass) {}

Window2::~Window2() = default;

Window2* Window2::instance() {
  // Registering first means the implicit instance can be made even when no initializer ran.
  if (!platform::ClassRegistry::lookup("Window2")) registerClass();
  return static_cast<Window2*>(platform::Window::implicitInstance("Window2"));
}

std::shared_ptr<const platform::WindowClass> Window2::classData() {
  auto table = std::make_shared<platform::WindowClass>();
  table->name = "Window2";
  table->registeredName = "Window2.Window2";
  using platform::WindowEvent;
  // Adapts a no-argument member function to the registry's window callback by casting back to
  // Window2; the table's make builds only Window2 windows.
  auto on = [](void (Window2::*op)()) {
    return [op](platform::Window& w) { (static_cast<Window2&>(w).*op)(); };
  };
  table->windowEvents = {
      {WindowEvent::Layout, on(&Window2::Layout)},
      {WindowEvent::CreateControls, on(&Window2::CreateControls)},
      {WindowEvent::Open, on(&Window2::Event_Open)},
      {WindowEvent::Resized, on(&Window2::Event_Resized)},
      {WindowEvent::Resizing, on(&Window2::Event_Resizing)},
      {WindowEvent::Close, on(&Window2::Event_Close)},
  };
  table->cancelClose = [](platform::Window& w) { return static_cast<Window2&>(w).CancelClose(); };
  // The class data is looked up by name each time a window is made.
  table->make = [] { return std::make_unique<Window2>(platform::WindowClass::lookup("Window2")); };
  return table;
}

void Window2::registerClass() { platform::ClassRegistry::registerTable(classData()); }

std::vector<std::function<void()>> Window2::classInitializers() {
  using platform::ClassRegistry;
  // The window's own class comes first, then the classes of its control sets.
  return {
      &Window2::registerClass,
      [] { ClassRegistry::registerTable(Window2TextField1::classData()); },
      [] { ClassRegistry::registerTable(Window2TextField2::classData()); },
      [] { ClassRegistry::registerTable(Window2TextArea1::classData()); },
      [] { ClassRegistry::registerTable(Window2CheckBox3::classData()); },
      [] { ClassRegistry::registerTable(Window2CheckBox4::classData()); },
      [] { ClassRegistry::registerTable(Window2Label3::classData()); },
  };
}

void Window2::Layout() {
  // Design values are set in the layout's order.
  for (const auto& p : layout::windowValues()) setProperty(p.name, p.value);
}

void Window2::CreateControls() { createControls0(); }

void Window2::createControls0() {
  for (const auto& design : layout::controls()) {
    // A design with its own maker builds the control that way; the others are made as design
    // members by name. Either way the control is then found by its name.
    addControl(design.make ? design.make(*this) : makeDesignMember(design.name, *this), design.name);
    platform::Control* control = lookup(design.name);  // a set's member 0
    if (auto* area = dynamic_cast<platform::TextArea*>(control)) area->setLineSpacing(1.0);
    // These defaults come before the design values, which are applied after them.
    if (design.showsText) control->setProperty("TextUnit", int32_t{0});
    platform::setProperties(*control, design.values);
    // Every hookup naming this control is attached. The handler captures `this` and the function
    // pointer, so it always calls this window.
    for (const auto& h : kHookups) {
      if (String(h.control) != design.name) continue;
      auto call = h.call;
      control->addEventHandler(h.event, [this, call](platform::Control& sender) { call(*this, sender); });
    }
  }
}

// Each accessor finds its control by design name; for a set, the index picks the member.
platform::Canvas* Window2::Canvas1() const { return lookupAs<platform::Canvas>("Canvas1"); }
platform::TextField* Window2::TextField1(int32_t index) const {
  return lookupAs<platform::TextField>("TextField1", index);
}
platform::TextField* Window2::TextField2(int32_t index) const {
  return lookupAs<platform::TextField>("TextField2", index);
}
platform::TextArea* Window2::TextArea1(int32_t index) const { return lookupAs<platform::TextArea>("TextArea1", index); }
platform::CheckBox* Window2::CheckBox3(int32_t index) const { return lookupAs<platform::CheckBox>("CheckBox3", index); }
platform::CheckBox* Window2::CheckBox4(int32_t index) const { return lookupAs<platform::CheckBox>("CheckBox4", index); }
platform::Label* Window2::Label3(int32_t index) const { return lookupAs<platform::Label>("Label3", index); }
platform::Rectangle* Window2::Rectangle1() const { return lookupAs<platform::Rectangle>("Rectangle1"); }
platform::Label* Window2::Label2() const { return lookupAs<platform::Label>("Label2"); }
platform::Label* Window2::Label1() const { return lookupAs<platform::Label>("Label1"); }
platform::TextField* Window2::TextField3() const { return lookupAs<platform::TextField>("TextField3"); }
platform::TextField* Window2::TextField4() const { return lookupAs<platform::TextField>("TextField4"); }
platform::CheckBox* Window2::CheckBox1() const { return lookupAs<platform::CheckBox>("CheckBox1"); }
platform::PushButton* Window2::PushButton1() const { return lookupAs<platform::PushButton>("PushButton1"); }
platform::PushButton* Window2::PushButton2() const { return lookupAs<platform::PushButton>("PushButton2"); }
platform::ScrollBar* Window2::ScrollBar1() const { return lookupAs<platform::ScrollBar>("ScrollBar1"); }

// Every member of the set, clone or design member, is hooked once.
void Window2TextArea1::hookUp(Window2TextArea1& member) {
  // The handler keeps the host window found here. A member placed on a host that is not a Window2
  // throws instead of being hooked.
  Window2* window = dynamic_cast<Window2*>(member.host());
  if (!window) throw platform::NilObjectException("Window2.TextArea1 is not on a Window2");
  member.addEventHandler(platform::ControlEvent::TextChange, [window](platform::Control& sender) {
    window->TextArea1_TextChange(static_cast<platform::TextArea&>(sender));
  });
}
