#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/ui/ScrollBar.h"

namespace platform {

namespace {

std::vector<Window*>& openList() {
  static std::vector<Window*> list;
  return list;
}

// Windows made by implicitInstance: owned here from their making until they
// are destroyed after their Close event. Never destroyed at exit: a window
// still open then goes with the process, after Qt's application is gone.
std::vector<std::unique_ptr<Window>>& ownedWindows() {
  static auto* list = new std::vector<std::unique_ptr<Window>>();
  return *list;
}

// Calls f with every registered member that its set's entry owns.
template <class Registry, class F>
void forEachOwnedMember(const Registry& registry, F f) {
  for (const auto& [name, set] : registry)
    for (std::size_t i = 0; i < set.owned.size(); ++i)
      if (set.owned[i]) f(set.members[i]);
}

}  // namespace

Window::Window(const WindowClass* windowClass) : windowClass_(windowClass), view_(makeWindowView(*this)) {
  view_->placeWindow();
}

Window::~Window() {
  auto& open = openList();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  view_.reset();
  owned_.clear();
  forEachOwnedMember(registry_, [](Control* member) { delete member; });
  // Records that outlive the window (held by controls made elsewhere) are
  // owned by none.
  for (const auto& d : designs_)
    if (d->owner == this) d->owner = nullptr;
}

void Window::Constructor() {
  auto& open = openList();
  if (std::find(open.begin(), open.end(), this) == open.end()) open.push_back(this);
  if (!menuBar_ && Application::current() && Application::current()->MenuBar()) {
    setMenuBar(Application::current()->MenuBar());
  }
  raiseEvent(WindowEvent::Layout);
  raiseEvent(WindowEvent::CreateControls);
  raiseEvent(WindowEvent::Open);
}

int32_t Window::Left() const { return left_; }
int32_t Window::Top() const { return top_; }
int32_t Window::Width() const { return width_; }
int32_t Window::Height() const { return height_; }

void Window::setLeft(int32_t v) {
  left_ = v;
  view_->placeWindow();
}

void Window::setTop(int32_t v) {
  top_ = v;
  view_->placeWindow();
}

void Window::setWidth(int32_t v) { resizeTo(v, height_); }
void Window::setHeight(int32_t v) { resizeTo(width_, v); }

void Window::resizeTo(int32_t width, int32_t height) {
  width = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_));
  height = std::clamp(height, minHeight_, std::max(minHeight_, maxHeight_));
  if (!moveLocks(width, height)) return;
  view_->placeWindow();
  raiseEvent(WindowEvent::Resized);
}

void Window::viewResized(int32_t width, int32_t height) {
  if (!moveLocks(width, height)) return;
  raiseEvent(WindowEvent::Resizing);
  raiseEvent(WindowEvent::Resized);
}

// The edges move once per design record, not control by control: every
// clone of one design moves with its record. Only a control whose bottom is
// locked and whose top is not moves its own Top.
bool Window::moveLocks(int32_t width, int32_t height) {
  const int32_t dw = width - width_, dh = height - height_;
  if (dw == 0 && dh == 0) return false;
  width_ = width;
  height_ = height;
  bool geometry = false, topLocks = false;
  std::erase_if(designs_, [&](const CountedPtr<Control::Design>& d) {
    if (d->owner != this) return true;
    if (d.useCount() == 1) {
      d->owner = nullptr;
      return true;
    }
    if (d->lockRight && dw != 0) {
      (d->lockLeft ? d->width : d->left) += dw;
      geometry = true;
    }
    if (d->lockBottom && !d->lockTop) topLocks = true;
    if (d->lockBottom && d->lockTop && dh != 0) {
      d->height += dh;
      geometry = true;
    }
    return false;
  });
  if (topLocks && dh != 0) {
    const auto moveTop = [dh](Control* control) {
      if (control->serial_ != 0 && control->LockBottom() && !control->LockTop()) control->setTop(control->Top() + dh);
    };
    for (const auto& control : owned_) moveTop(control.get());
    forEachOwnedMember(registry_, moveTop);
  }
  if (geometry) view_->designsMoved(dh);
  return true;
}

void Window::viewMoved(int32_t left, int32_t top) {
  left_ = left;
  top_ = top;
}

void Window::setProperty(const String& name, const PropertyValue& v) {
  properties_[name] = v;
  switch (propertyIdOf(name)) {
    case PropertyId::Width: width_ = std::max(0, toInt32(v)); break;
    case PropertyId::Height: height_ = std::max(0, toInt32(v)); break;
    case PropertyId::Left: left_ = toInt32(v); break;
    case PropertyId::Top: top_ = toInt32(v); break;
    default:
      if (name == "MinWidth") minWidth_ = std::max(0, toInt32(v));
      else if (name == "MinHeight") minHeight_ = std::max(0, toInt32(v));
      else if (name == "MaxWidth") maxWidth_ = toInt32(v);
      else if (name == "MaxHeight") maxHeight_ = toInt32(v);
      else if (name == "Title") title_ = toString(v);
      break;
  }
  view_->applyProperties();
  view_->placeWindow();
}

const PropertyValue* Window::property(const String& name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? nullptr : &it->second;
}

int32_t Window::MinWidth() const { return minWidth_; }
int32_t Window::MinHeight() const { return minHeight_; }
int32_t Window::MaxWidth() const { return maxWidth_; }
int32_t Window::MaxHeight() const { return maxHeight_; }
const String& Window::Title() const { return title_; }

void Window::Show() { view_->showWindow(); }

bool Window::isShown() const { return view_->isShown(); }

void Window::Refresh(bool immediately) { view_->refresh(immediately); }

bool Window::Close() {
  auto& open = openList();
  if (std::find(open.begin(), open.end(), this) == open.end()) return true;
  if (windowClass_ && windowClass_->cancelClose) {
    try {
      if (windowClass_->cancelClose(*this)) return false;
    } catch (const std::exception& e) {
      Interaction::UnhandledException(e);
      return false;
    }
  }
  raiseEvent(WindowEvent::Close);
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  view_->hideWindow();
  destroyLater(this);
  if (open.empty()) Interaction::Quit(0);
  return true;
}

void Window::destroyLater(Window* window) {
  auto& owned = ownedWindows();
  auto it = std::find_if(owned.begin(), owned.end(), [window](const auto& w) { return w.get() == window; });
  if (it == owned.end()) return;
  auto* held = it->release();
  owned.erase(it);
  // Destroyed at the next turn of the event loop, never inside a handler of
  // its own; a run that ends first leaves it to the process's end.
  QTimer::singleShot(0, QCoreApplication::instance(), [held] { delete held; });
}

// A window makes rows of a few sets in turn: the records used last are
// tried first. Entries are never removed, so the ones remembered stay valid.
ControlHost::CloneDesign& Window::cloneDesignOf(const Control* prototype) {
  for (auto* entry : lastClones_)
    if (entry && entry->first == prototype) return entry->second;
  auto* entry = &*cloneDesigns_.try_emplace(prototype).first;
  lastClones_[nextClone_] = entry;
  nextClone_ = (nextClone_ + 1) % lastClones_.size();
  return entry->second;
}

void Window::adoptDesign(const CountedPtr<Control::Design>& design) {
  design->owner = this;
  designs_.push_back(design);
}

void Window::adopt(std::unique_ptr<Control> control) { owned_.push_back(std::move(control)); }

bool Window::releaseOwned(const Control* control) noexcept {
  if (control->host_ != this) return false;
  const auto held =
      std::find_if(owned_.rbegin(), owned_.rend(), [control](const auto& c) { return c.get() == control; });
  if (held == owned_.rend()) return false;
  static_cast<void>(held->release());
  owned_.erase(std::next(held).base());
  return true;
}

void Window::reserveControls(std::span<const std::pair<String, std::size_t>> counts) {
  std::size_t staying = 0;
  std::unordered_map<const Control*, std::size_t> byContainer;
  for (const auto& [name, count] : counts) {
    Registered* set = entryNamed(name);
    if (!set || set->members.empty() || set->members.front()->Index() < 0) {
      staying += count;
      continue;
    }
    set->members.reserve(set->members.size() + count);
    set->owned.reserve(set->members.size() + count);
    byContainer[set->members.front()->parent()] += count;
  }
  // Set members pass through owned_ one at a time, between their making and
  // their registration: one place more keeps that from doubling the list.
  owned_.reserve(owned_.size() + staying + 1);
  for (const auto& [container, count] : byContainer) view_->reserveChildren(container, count);
}

void Window::addControl(Control* control, const String& name) {
  if (!control) throw NilObjectException("no control to register as " + name);
  control->setName(name);
  Registered* found = entryNamed(name);
  Registered& set = found ? *found : registry_[name];
  auto& members = set.members;
  if (control->Index() >= 0) {
    control->setIndex(static_cast<int32_t>(members.size()));
    members.push_back(control);
    if (control->host_ == this) {
      // Members before it that were made elsewhere are not owned.
      if (set.owned.size() + 1 < members.size()) set.owned.resize(members.size() - 1);
      set.owned.push_back(releaseOwned(control));
    }
  } else if (members.empty()) {
    members.push_back(control);
  } else {
    // A member 0 that the set owned goes back to the window's list.
    if (!set.owned.empty() && set.owned[0]) {
      owned_.emplace_back(members[0]);
      set.owned[0] = false;
    }
    members[0] = control;
  }
  // A new member 0 may be a container another control names.
  if (members.front() == control) initialParents_ = {};
  if (!control->parent()) {
    // Clones share their extra values, and so the parent they name.
    const auto& extras = control->design_->extras;
    const auto known = std::find_if(initialParents_.begin(), initialParents_.end(),
                                    [&extras](const InitialParent& p) { return extras && p.extras == extras; });
    if (known != initialParents_.end()) {
      if (known->parent) control->setParent(known->parent);
    } else if (const PropertyValue* initial = control->extra("InitialParent")) {
      const String parentName = toString(*initial);
      Control* parent = parentName.empty() ? nullptr : lookup(parentName);
      if (parent) control->setParent(parent);
      initialParents_[nextInitialParent_] = {extras, parent};
      nextInitialParent_ = (nextInitialParent_ + 1) % initialParents_.size();
    }
  }
  control->serial_ = ++nextSerial_;
  if (control->host_ == this && control->design_->owner != this) {
    // A record shared with controls elsewhere is not moved in place here.
    if (control->designShared()) control->design_ = makeCounted<Control::Design>(*control->design_);
    adoptDesign(control->design_);
  }
  view_->controlAdded(control);
}

// Entries of the registry are never removed, so the entries found last stay
// valid: look-ups that walk a few sets row by row find them by comparing
// names.
const Window::Registered* Window::entryNamed(const String& name) const {
  for (const auto* entry : lastFound_)
    if (entry && sameName(name, entry->first)) return &entry->second;
  auto it = registry_.find(name);
  if (it == registry_.end()) return nullptr;
  lastFound_[nextFound_] = &*it;
  nextFound_ = (nextFound_ + 1) % lastFound_.size();
  return &it->second;
}

Window::Registered* Window::entryNamed(const String& name) {
  return const_cast<Registered*>(std::as_const(*this).entryNamed(name));
}

const std::vector<Control*>* Window::membersNamed(const String& name) const {
  const Registered* set = entryNamed(name);
  return set ? &set->members : nullptr;
}

Control* Window::lookup(const String& name) const {
  const auto* members = membersNamed(name);
  return !members || members->empty() ? nullptr : members->front();
}

Control* Window::lookup(const String& name, int32_t index) const {
  const auto* members = membersNamed(name);
  if (!members || index < 0 || static_cast<std::size_t>(index) >= members->size()) return nullptr;
  return (*members)[static_cast<std::size_t>(index)];
}

int32_t Window::memberCount(const String& name) const {
  const auto* members = membersNamed(name);
  return members ? static_cast<int32_t>(members->size()) : 0;
}

void Window::throwMissing(const String& what) {
  throw NilObjectException("no control " + what + " of the expected class");
}

void Window::raiseEvent(WindowEvent event) {
  if (!windowClass_) return;
  for (const auto& entry : windowClass_->windowEvents) {
    if (entry.first != event || !entry.second) continue;
    try {
      entry.second(*this);
    } catch (const std::exception& e) {
      Interaction::UnhandledException(e);
    }
  }
}

void Window::setMenuBar(MenuBar* menuBar) {
  menuBar_ = menuBar;
  view_->showMenuBar(menuBar);
}

Window* Window::getImplicitWindow(const String& registeredName) {
  for (Window* w : openList()) {
    if (w->windowClass_ && w->windowClass_->registeredName == registeredName) return w;
  }
  return nullptr;
}

const std::vector<Window*>& Window::openWindows() { return openList(); }

Window* Window::implicitInstance(const String& className) {
  const ClassTable* table = ClassRegistry::lookup(className);
  if (!table) throw NilObjectException("no window class " + className);
  if (Window* open = getImplicitWindow(table->registeredName)) return open;
  std::unique_ptr<Object> object = ClassRegistry::RuntimeNewObject(className);
  auto* window = dynamic_cast<Window*>(object.get());
  if (!window) throw NilObjectException("the class " + className + " is not a window class");
  object.release();
  ownedWindows().emplace_back(window);
  window->Constructor();
  return window;
}

QWidget* Window::widget() const { return view_->asWidget(); }

void Window::controlChanged(Control* control, unsigned what) {
  if (control->serial_ != 0) view_->controlChanged(control, what);
}

}  // namespace platform
