/*
 * Holds each control's own state (interned name, top, index, parent) beside a counted design
 * record that copies share, and that ownDesign copies before any setter writes to it. Controls
 * come from a pool of size-classed slots unless the address sanitizer is on, and take their window
 * from the ConstructingScope active on their thread. Property names go through apply, and unknown
 * ones become extras; setProperties lets controls given the same list share one extras map.
 * Cloning takes a per-prototype record from the host.
 */
#include "platform/ui/Control.h"

#include <array>
#include <new>
#include <unordered_set>
#include <utility>

#include "platform/ui/Interaction.h"

namespace platform {

namespace {

// The names looked up last are tried first: rows are made of a few sets in
// turn, many rows in a row.
const String* interned(const String& name) {
  // The set stores nodes, so the address of each stored name stays valid as it grows and controls
  // may keep the returned pointer; the ring of the last 8 results skips hashing for repeats.
  static std::unordered_set<String> names;
  static std::array<const String*, 8> recent{};
  static std::size_t next = 0;
  for (const String* r : recent)
    if (r && sameName(*r, name)) return r;
  const String* found = &*names.insert(name).first;
  recent[next] = found;
  next = (next + 1) % recent.size();
  return found;
}

const String* noName() {
  // Every unnamed control points at this one interned text, so setName with an equal name changes
  // nothing.
  static const String* const none = interned(String());
  return none;
}

const CountedPtr<Control::Design>& defaultDesign() {
  // This static reference keeps the count above one, so the first setter of any new control copies
  // the record and the default itself is never written.
  static const auto design = makeCounted<Control::Design>();
  return design;
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnHeapObjects = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnHeapObjects = true;
#else
constexpr bool kOwnHeapObjects = false;
#endif
#else
constexpr bool kOwnHeapObjects = false;
#endif

// Slots of every size up to kLargest bytes in steps of 8, carved from
// blocks of kBlock bytes; larger controls are heap objects of their own.
class SlotPool {
 public:
  static constexpr std::size_t kStep = 8, kLargest = 1024, kBlock = 64 * 1024;

  // Rounds up to a multiple of kStep: 13 gives (13 + 7) / 8 * 8 = 16.
  static std::size_t rounded(std::size_t size) { return (size + kStep - 1) / kStep * kStep; }

  void* take(std::size_t size) {
    // One free list per rounded size: 16 bytes use index 1, and 1024 uses the last of 128; a freed
    // slot of that size is reused before new space is carved.
    Slot*& head = free_[rounded(size) / kStep - 1];
    if (head) return std::exchange(head, head->next);
    size = rounded(size);
    // The remainder of the current block is abandoned when it is too small, and blocks are never
    // released.
    if (left_ < size) {
      cursor_ = static_cast<char*>(::operator new(kBlock));
      left_ = kBlock;
    }
    left_ -= size;
    return std::exchange(cursor_, cursor_ + size);
  }

  void give(void* p, std::size_t size) {
    Slot*& head = free_[rounded(size) / kStep - 1];
    // The freed slot's own bytes hold the link to the previous head; every slot is at least kStep
    // bytes.
    head = ::new (p) Slot{head};
  }

 private:
  struct Slot {
    Slot* next;
  };
  std::array<Slot*, kLargest / kStep> free_{};
  char* cursor_ = nullptr;
  std::size_t left_ = 0;
};

SlotPool& slotPool() {
  // It is never destroyed, so controls destroyed late can still give their slots back.
  static auto* pool = new SlotPool();  // outlives every control
  return *pool;
}

thread_local ControlHost* constructingHost = nullptr;

}  // namespace

ControlHost* ControlHost::constructing() { return constructingHost; }

ControlHost::ConstructingScope::ConstructingScope(ControlHost* host) : previous_(constructingHost) {
  constructingHost = host;
}

ControlHost::ConstructingScope::~ConstructingScope() { constructingHost = previous_; }

Control::Control(Kind kind)
    : host_(ControlHost::constructing()), name_(noName()), design_(defaultDesign()), kind_(kind) {}

Control::~Control() = default;

void* Control::operator new(std::size_t size) {
  // The sized delete below receives the same size (the dynamic type's, through the virtual
  // destructor), so each slot returns to the list it came from.
  if (kOwnHeapObjects || size > SlotPool::kLargest) return ::operator new(size);
  return slotPool().take(size);
}

void Control::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (kOwnHeapObjects || size > SlotPool::kLargest) ::operator delete(p);
  else slotPool().give(p, size);
}

void Control::setName(const String& name) {
  if (!sameName(name, *name_)) name_ = interned(name);
}

Control::Design& Control::ownDesign() {
  // Copy on write: the copy starts unowned, and for a registered control with a host the host
  // adopts it, so that resizing moves its locked edges.
  if (designShared()) {
    design_ = makeCounted<Design>(*design_);
    design_->owner = nullptr;
    if (serial_ != 0 && host_) host_->adoptDesign(design_);
  }
  return *design_;
}

void Control::setParent(Control* parent) {
  if (parent == parent_ || parent == this) return;
  parent_ = parent;
  changed(Geometry | Parent);
}

void Control::setLeft(int32_t v) {
  if (v == design_->left) return;
  ownDesign().left = v;
  changed(Geometry);
}

void Control::setTop(int32_t v) {
  // Top lives in the control, not in the design record, so no copy is made; Moved tells the window
  // that the vertical position changed.
  if (v == top_) return;
  top_ = v;
  changed(Geometry | Moved);
}

void Control::setWidth(int32_t v) {
  if (v == design_->width) return;
  ownDesign().width = v;
  changed(Geometry);
}

void Control::setHeight(int32_t v) {
  if (v == design_->height) return;
  ownDesign().height = v;
  changed(Geometry);
}

void Control::setLockLeft(bool v) {
  if (v != design_->lockLeft) ownDesign().lockLeft = v;
}
void Control::setLockTop(bool v) {
  if (v != design_->lockTop) ownDesign().lockTop = v;
}
void Control::setLockRight(bool v) {
  if (v != design_->lockRight) ownDesign().lockRight = v;
}
void Control::setLockBottom(bool v) {
  if (v != design_->lockBottom) ownDesign().lockBottom = v;
}

// Example: with LockLeft and LockRight and dWidth 20, a width of 100 becomes 120; with only
// LockRight, Left 50 becomes 70. Bottom edges work the same way with Height and Top.
void Control::applyLocks(int32_t dWidth, int32_t dHeight) {
  if (LockRight()) {
    if (LockLeft()) setWidth(Width() + dWidth);
    else setLeft(Left() + dWidth);
  }
  if (LockBottom()) {
    if (LockTop()) setHeight(Height() + dHeight);
    else setTop(top_ + dHeight);
  }
}

void Control::setTabIndex(int32_t v) {
  if (v != design_->tabIndex) ownDesign().tabIndex = v;
}
void Control::setTabStop(bool v) {
  if (v != design_->tabStop) ownDesign().tabStop = v;
}

void Control::setEnabled(bool v) {
  if (v == design_->enabled) return;
  ownDesign().enabled = v;
  changed(Look);
}

void Control::setVisible(bool v) {
  if (v == design_->visible) return;
  ownDesign().visible = v;
  changed(Look | Geometry);
}

void Control::setExtra(const String& name, const PropertyValue& v) {
  // An unchanged value returns before ownDesign, so setting what is already there never splits a
  // shared record.
  const auto& extras = design_->extras;
  if (extras) {
    auto it = extras->find(name);
    if (it != extras->end() && it->second == v) return;
  }
  Design& own = ownDesign();
  // The map may be shared beyond this record (see setProperties), so it is copied whenever another
  // holder exists.
  if (!own.extras) own.extras = std::make_shared<std::map<String, PropertyValue>>();
  else if (own.extras.use_count() > 1) own.extras = std::make_shared<std::map<String, PropertyValue>>(*own.extras);
  (*own.extras)[name] = v;
}

const PropertyValue* Control::extra(const String& name) const {
  const auto& extras = design_->extras;
  if (!extras) return nullptr;
  auto it = extras->find(name);
  return it == extras->end() ? nullptr : &it->second;
}

bool Control::apply(PropertyId id, const PropertyValue& v) {
  switch (id) {
    case PropertyId::Name: setName(toString(v)); return true;
    case PropertyId::Index:
      // A registered member keeps the index its set gave it.
      if (serial_ == 0) setIndex(toInt32(v));
      return true;
    case PropertyId::InitialParent:
      if (serial_ != 0 && host_) setParent(host_->lookup(toString(v)));
      return false;  // kept as an extra value as well
    case PropertyId::Left: setLeft(toInt32(v)); return true;
    case PropertyId::Top: setTop(toInt32(v)); return true;
    case PropertyId::Width: setWidth(toInt32(v)); return true;
    case PropertyId::Height: setHeight(toInt32(v)); return true;
    case PropertyId::LockLeft: setLockLeft(toBool(v)); return true;
    case PropertyId::LockTop: setLockTop(toBool(v)); return true;
    case PropertyId::LockRight: setLockRight(toBool(v)); return true;
    case PropertyId::LockBottom: setLockBottom(toBool(v)); return true;
    case PropertyId::Enabled: setEnabled(toBool(v)); return true;
    case PropertyId::Visible: setVisible(toBool(v)); return true;
    case PropertyId::TabIndex: setTabIndex(toInt32(v)); return true;
    case PropertyId::TabStop: setTabStop(toBool(v)); return true;
    default: return false;
  }
}

void Control::setProperty(const String& name, const PropertyValue& v) {
  if (!apply(propertyIdOf(name), v)) setExtra(name, v);
}

// The list is never changed in place: adding makes a new one, so that the
// controls sharing the old one keep it.
void Control::addEventHandler(ControlEvent event, Delegate handler) {
  const auto& current = design_->handlers;
  // Copies the current list and appends, so controls sharing the record keep the old list once
  // ownDesign gives this control its own record.
  auto list = current ? makeCounted<HandlerList>(*current) : makeCounted<HandlerList>();
  list->entries.emplace_back(event, std::move(handler));
  ownDesign().handlers = CountedPtr<const HandlerList>(list.get());
}

std::size_t Control::handlerCount(ControlEvent event) const {
  std::size_t n = 0;
  if (const auto& list = design_->handlers)
    for (const auto& h : list->entries) n += h.first == event ? 1 : 0;
  return n;
}

void Control::raise(ControlEvent event) {
  // The list as it stands now: handlers added while the event runs wait for
  // its next raising.
  const CountedPtr<const HandlerList> list = design_->handlers;
  if (!list) return;
  for (const auto& [e, handler] : list->entries) {
    if (e != event) continue;
    try {
      handler(*this);
    } catch (const std::exception& ex) {
      // Only std::exception is caught; anything else leaves raise and skips the remaining
      // handlers.
      Interaction::UnhandledException(ex);
    }
  }
}

void Control::copyDesignFrom(const Control& other) {
  top_ = other.top_;
  if (other.design_->handlers == design_->handlers) {
    design_ = other.design_;
  } else {
    // The handlers stay this control's own.
    auto handlers = design_->handlers;
    design_ = other.design_;
    // Taking the other's record makes it shared, so ownDesign copies it here before this control's
    // handlers are put back.
    ownDesign().handlers = std::move(handlers);
  }
  changed(Geometry | Moved | Content | Look);
}

void Control::cloneFrom(const Control& prototype, const std::function<void(Control&)>& hook) {
  copyDesignFrom(prototype);
  if (!host_) {
    hook(*this);
    return;
  }
  ControlHost::CloneDesign& shared = host_->cloneDesignOf(&prototype);
  if (!shared.design) {
    // Kept only once the hook has succeeded: a hook that throws throws for
    // every clone.
    if (design_->handlers) ownDesign().handlers = {};
    hook(*this);
    // The record is built from the prototype's values, so only the hook's handlers enter it; the
    // hook's other design changes are dropped when this clone takes the shared record below.
    auto design = makeCounted<Design>(*prototype.design_);
    design->handlers = design_->handlers;
    design->owner = nullptr;
    shared.design = std::move(design);
    host_->adoptDesign(shared.design);
  }
  design_ = shared.design;
}

void Control::changed(unsigned what) {
  if (host_) host_->controlChanged(this, what);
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

void setProperties(Control& control, const PropertyList& values) {
  thread_local std::vector<SharedExtras> shared;
  thread_local std::size_t nextSlot = 0;
  std::vector<const Property*> unknown;
  for (const Property& p : values) {
    if (!control.apply(propertyIdOf(p.name), p.value)) unknown.push_back(&p);
  }
  if (unknown.empty()) return;
  // Only a control without extras may take a cached map, since assigning one would drop the extras
  // it already has.
  const bool fresh = !control.design_->extras;
  if (fresh) {
    for (const SharedExtras& s : shared) {
      // The Property address is a cheap first test that passes when the same list is applied
      // again; the values are still compared, since another list could occupy the same memory.
      if (s.origin == unknown.front() && s.matches(unknown)) {
        // The map is now shared, so a later setExtra on either control copies it first.
        control.ownDesign().extras = s.map;
        return;
      }
    }
  }
  for (const Property* p : unknown) control.setExtra(p->name, p->value);
  if (!fresh) return;
  SharedExtras entry;
  entry.origin = unknown.front();
  for (const Property* p : unknown) entry.values.emplace_back(p->name, p->value);
  entry.map = control.design_->extras;
  // Up to 16 lists are kept; after that, entries are replaced in turn: slot 0, then 1, up to 15,
  // and back to 0.
  if (shared.size() < kSharedLists) {
    shared.push_back(std::move(entry));
  } else {
    shared[nextSlot] = std::move(entry);
    nextSlot = (nextSlot + 1) % kSharedLists;
  }
}

}  // namespace platform
