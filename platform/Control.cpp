/*
 * Stores a control's position, size, anchoring locks, enabled and visible state, and any named
 * extra values. Every real change is reported to the window the control was built in, with flags
 * saying what kind of change it was. Properties arrive by name: apply sends the known ones to
 * their setters, and whatever it returns false for goes into the extras map. Controls share that
 * map and copy it only when one of them writes to it; both copyDesignFrom and _SetProperties set
 * up that sharing. Raising an event runs its handlers in the order they were added.
 */
#include "platform/Control.h"

#include <utility>

#include "platform/Interaction.h"
#include "platform/Window.h"

namespace platform {

// The window is whichever one is being built at this moment; a control with no window makes
// changed() do nothing.
Control::Control(Kind kind) : kind_(kind), window_(Window::constructing()) {}

Control::~Control() = default;

void Control::setParent(Control* parent) {
  // Setting the same parent again does nothing, and a control cannot be its own parent.
  if (parent == parent_ || parent == this) return;
  parent_ = parent;
  changed(Geometry | Parent);
}

void Control::setLeft(int32_t v) {
  if (v == left_) return;
  left_ = v;
  changed(Geometry);
}

void Control::setTop(int32_t v) {
  if (v == top_) return;
  top_ = v;
  changed(Geometry);
}

void Control::setWidth(int32_t v) {
  if (v == width_) return;
  width_ = v;
  changed(Geometry);
}

void Control::setHeight(int32_t v) {
  if (v == height_) return;
  height_ = v;
  changed(Geometry);
}

// On a resize by dWidth and dHeight, a control locked on both sides stretches, and one locked only
// on the right or bottom moves. For example, width 100 and dWidth 20 give width 120 with LockLeft
// and LockRight, but left moved by 20 with LockRight alone.
void Control::applyLocks(int32_t dWidth, int32_t dHeight) {
  if (LockRight) {
    if (LockLeft) setWidth(width_ + dWidth);
    else setLeft(left_ + dWidth);
  }
  if (LockBottom) {
    if (LockTop) setHeight(height_ + dHeight);
    else setTop(top_ + dHeight);
  }
}

void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  changed(Look);
}

void Control::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  changed(Look | Geometry);
}

void Control::setExtra(const String& name, const PropertyValue& v) {
  if (!extras_) {
    extras_ = std::make_shared<std::map<String, PropertyValue>>();
  } else if (extras_.use_count() > 1) {
    auto it = extras_->find(name);
    if (it != extras_->end() && it->second == v) return;
    extras_ = std::make_shared<std::map<String, PropertyValue>>(*extras_);
  }
  (*extras_)[name] = v;
}

const PropertyValue* Control::extra(const String& name) const {
  if (!extras_) return nullptr;
  auto it = extras_->find(name);
  return it == extras_->end() ? nullptr : &it->second;
}

bool Control::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::Name: setName(toString(v)); return true;
    case PropertyId::Index:
      // A registered member keeps the index its set gave it.
      if (serial_ == 0) setIndex(toInt32(v));
      return true;
    case PropertyId::InitialParent:
      if (serial_ != 0 && window_) setParent(window_->lookup(toString(v)));
      // Returning false makes setProperty store the name as an extra as well.
      return false;  // kept as an extra value as well
    case PropertyId::Left: setLeft(toInt32(v)); return true;
    case PropertyId::Top: setTop(toInt32(v)); return true;
    case PropertyId::Width: setWidth(toInt32(v)); return true;
    case PropertyId::Height: setHeight(toInt32(v)); return true;
    case PropertyId::LockLeft: LockLeft = toBool(v); return true;
    case PropertyId::LockTop: LockTop = toBool(v); return true;
    case PropertyId::LockRight: LockRight = toBool(v); return true;
    case PropertyId::LockBottom: LockBottom = toBool(v); return true;
    case PropertyId::Enabled: setEnabled(toBool(v)); return true;
    case PropertyId::Visible: setVisible(toBool(v)); return true;
    case PropertyId::TabIndex: TabIndex = toInt32(v); return true;
    case PropertyId::TabStop: TabStop = toBool(v); return true;
    default: return false;
  }
}

void Control::setProperty(const String& name, const PropertyValue& v) {
  if (!apply(propertyIdOf(name), v)) setExtra(name, v);
}

void Control::addEventHandler(ControlEvent event, Delegate handler) {
  handlers_.emplace_back(event, std::move(handler));
}

std::size_t Control::handlerCount(ControlEvent event) const {
  std::size_t n = 0;
  for (const auto& h : handlers_) n += h.first == event ? 1 : 0;
  return n;
}

void Control::raise(ControlEvent event) {
  // Handlers added while the event runs wait for its next raising.
  const std::size_t count = handlers_.size();
  for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
    if (handlers_[i].first != event) continue;
    // The handler is copied before the call, so a handler that adds handlers and makes the vector
    // grow cannot remove the running handler from under itself.
    Delegate handler = handlers_[i].second;
    // An exception from one handler goes to Interaction::UnhandledException, and the remaining
    // handlers still run.
    try {
      handler(*this);
    } catch (const std::exception& e) {
      Interaction::UnhandledException(e);
    }
  }
}

void Control::copyDesignFrom(const Control& other) {
  left_ = other.left_;
  top_ = other.top_;
  width_ = other.width_;
  height_ = other.height_;
  LockLeft = other.LockLeft;
  LockTop = other.LockTop;
  LockRight = other.LockRight;
  LockBottom = other.LockBottom;
  enabled_ = other.enabled_;
  visible_ = other.visible_;
  TabIndex = other.TabIndex;
  TabStop = other.TabStop;
  // The map is shared rather than copied; setExtra copies it on the first write that changes a
  // value.
  extras_ = other.extras_;
  changed(Geometry | Content | Look);
}

void Control::changed(unsigned what) {
  if (window_) window_->controlChanged(this, what);
}

namespace {

// The extra values of a list applied to a control without extras, and the
// map made from them: the next control given the same values shares that
// map instead of building its own. A few lists are remembered (one per
// control set); each hit is checked value by value.
struct SharedExtras {
  const Property* origin = nullptr;  // where the list's first extra value stood
  std::vector<std::pair<String, PropertyValue>> values;
  std::shared_ptr<std::map<String, PropertyValue>> map;

  bool matches(const std::vector<const Property*>& unknown) const {
    if (unknown.size() != values.size()) return false;
    for (std::size_t i = 0; i < unknown.size(); ++i) {
      if (values[i].first != unknown[i]->name || !(values[i].second == unknown[i]->value)) return false;
    }
    return true;
  }
};

constexpr std::size_t kSharedLists = 16;

}  // namespace

void _SetProperties(Control& control, const PropertyList& values) {
  thread_local std::vector<SharedExtras> shared;
  thread_local std::size_t nextSlot = 0;
  std::vector<const Property*> unknown;
  for (const Property& p : values) {
    if (!control.apply(propertyIdOf(p.name), p.value)) unknown.push_back(&p);
  }
  if (unknown.empty()) return;
  const bool fresh = !control.extras_;
  if (fresh) {
    for (const SharedExtras& s : shared) {
      // A list counts as the same only when its first extra is the very same Property object and
      // every name and value matches, in order.
      if (s.origin == unknown.front() && s.matches(unknown)) {
        control.extras_ = s.map;
        return;
      }
    }
  }
  for (const Property* p : unknown) control.setExtra(p->name, p->value);
  // A control that already had extras keeps its own map and is not remembered.
  if (!fresh) return;
  SharedExtras entry;
  entry.origin = unknown.front();
  for (const Property* p : unknown) entry.values.emplace_back(p->name, p->value);
  entry.map = control.extras_;
  // Once 16 lists are held, each new one replaces the oldest: nextSlot runs from 0 to 15 and then
  // wraps.
  if (shared.size() < kSharedLists) {
    shared.push_back(std::move(entry));
  } else {
    shared[nextSlot] = std::move(entry);
    nextSlot = (nextSlot + 1) % kSharedLists;
  }
}

}  // namespace platform
