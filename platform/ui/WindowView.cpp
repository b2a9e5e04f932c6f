/*
 * Implements a Window's surface as a Qt top-level widget holding an optional menu bar above a
 * content area. Control notifications (controlAdded, controlChanged, designsMoved) keep, per
 * container, a Top-ordered child list and ask for a queued sync. sync then walks those lists from
 * the top-level controls down through Canvas containers, binds pooled widgets to the controls in
 * or near view, and releases the rest. Qt resize, move and close events go back to the Window.
 * Wheel, key and focus events on the content area and bound widgets, seen through eventFilter,
 * drive the first scroll bar and the per-container tab order.
 */
#include "platform/ui/WindowView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ui/MenuBar.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextEdit.h"
#include "platform/ui/WidgetPool.h"
#include "platform/ui/Window.h"

namespace platform {

std::unique_ptr<WindowSurface> makeWindowView(Window& window) { return std::make_unique<WindowView>(window); }

// The cast holds only while view_ was made by makeWindowView.
WindowView* Window::view() const { return static_cast<WindowView*>(view_.get()); }

// Immediate: the bound widgets are brought up to date first, then painted at once. Otherwise only
// a paint is queued, and any pending sync still runs on its own turn.
void WindowView::refresh(bool immediately) {
  if (immediately) {
    sync();
    repaint();
  } else {
    update();
  }
}

void WindowView::showMenuBar(const MenuBar* menuBar) { setQtMenuBar(menuBar ? menuBar->qtMenuBar() : nullptr); }

namespace {

// Only these five kinds take the focus, and then only with TabStop set and with the control and
// every ancestor visible and enabled.
bool takesFocus(const Control* c) {
  switch (c->kind()) {
    case Control::Kind::TextField:
    case Control::Kind::TextArea:
    case Control::Kind::CheckBox:
    case Control::Kind::PushButton:
    case Control::Kind::ScrollBar:
      break;
    default:
      return false;
  }
  if (!c->TabStop()) return false;
  for (; c; c = c->parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

// Pairs compare TabIndex first, so ties fall to registration order: (2,7) < (2,9) < (3,1).
std::pair<int32_t, uint32_t> tabKey(const Control* c) { return {c->TabIndex(), c->registrationSerial()}; }

// A strict order: two distinct controls never compare equal, because serials differ, so sorting,
// merging and binary searches over the same list agree.
bool byTop(const Control* a, const Control* b) {
  return a->Top() != b->Top() ? a->Top() < b->Top() : a->registrationSerial() < b->registrationSerial();
}

// A property that is absent gives the fallback. A present one is converted by toBool.
bool boolValue(const Window& w, const char* name, bool fallback) {
  const PropertyValue* v = w.property(name);
  return v ? toBool(*v) : fallback;
}

}  // namespace

// The pool is built on the content area, so bound widgets are its children. The filter on the
// content area feeds wheel events to wheel().
WindowView::WindowView(Window& window)
    : window_(window), content_(new QWidget(this)), pool_(std::make_unique<WidgetPool>(content_, this)) {
  content_->installEventFilter(this);
  // The content area never takes the focus itself, so keys with no bound widget focused reach
  // keyPressEvent.
  content_->setFocusPolicy(Qt::NoFocus);
}

// The pool goes first, in the body, while the other members and the Qt children (deleted later by
// QWidget's destructor) still exist.
WindowView::~WindowView() { pool_.reset(); }

void WindowView::placeWindow() {
  // placing_ keeps the resize and move events caused here from being reported back to the Window
  // as user changes.
  placing_ = true;
  const int mbh = menuBarHeight_;
  if (boolValue(window_, "Resizeable", true)) {
    setMinimumSize(window_.MinWidth(), window_.MinHeight() + mbh);
    setMaximumSize(std::min(window_.MaxWidth(), QWIDGETSIZE_MAX), std::min(window_.MaxHeight() + mbh, QWIDGETSIZE_MAX));
  } else {
    setFixedSize(window_.Width(), window_.Height() + mbh);
  }
  // The Window's Top and Height describe the content area, so the widget starts the menu bar's
  // height higher and is that much taller. Top 100, Height 400 and a 24-pixel bar give y 76 and
  // height 424.
  setGeometry(window_.Left(), window_.Top() - mbh, window_.Width(), window_.Height() + mbh);
  layoutChildren();
  placing_ = false;
  scheduleSync();
}

// menuBarHeight_ is worked out here, so this must run before placeWindow.
void WindowView::applyProperties() {
  setWindowTitle(QString::fromUtf8(window_.Title().data(), static_cast<qsizetype>(window_.Title().size())));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  if (boolValue(window_, "CloseButton", true)) flags |= Qt::WindowCloseButtonHint;
  if (boolValue(window_, "MinimizeButton", true)) flags |= Qt::WindowMinimizeButtonHint;
  if (boolValue(window_, "MaximizeButton", true)) flags |= Qt::WindowMaximizeButtonHint;
  // setWindowFlags hides a shown widget, hence the comparison, which avoids needless hiding, and
  // the show afterwards.
  if (flags != windowFlags()) {
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
  }
  const bool menuShown = boolValue(window_, "MenuBarVisible", true);
  // Zero when there is no menu bar or it is hidden, so the content area then starts at the top.
  menuBarHeight_ = menuBar_ && menuShown ? menuBar_->sizeHint().height() : 0;
  if (menuBar_) menuBar_->setVisible(menuShown);
  const bool ownBack = boolValue(window_, "HasBackColor", false);
  content_->setAutoFillBackground(ownBack);
  if (ownBack) {
    const PropertyValue* back = window_.property("BackColor");
    // A packed 0xRRGGBB value, white when BackColor is absent. 0x336699 gives red 0x33, green 0x66
    // and blue 0x99.
    const uint32_t rgb = back ? toColor(*back).rgb : 0xFFFFFF;
    QPalette pal = content_->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    content_->setPalette(pal);
  }
}

// Order matters: properties set the menu bar height that placing uses, and sync does nothing until
// the widget is shown.
void WindowView::showWindow() {
  applyProperties();
  placeWindow();
  show();
  sync();
}

void WindowView::setQtMenuBar(QMenuBar* bar) {
  // Without this check, installing the current bar again would delete it.
  if (bar == menuBar_) return;
  delete menuBar_;
  menuBar_ = bar;
  // Reparenting makes the view the bar's owner, so the next replacement deletes it.
  if (menuBar_) menuBar_->setParent(this);
  // The menu bar height depends on the bar, so the properties and the placement are redone.
  applyProperties();
  placeWindow();
}

void WindowView::layoutChildren() {
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuBarHeight_);
  // The content area fills what is left under the menu bar, never a negative height.
  content_->setGeometry(0, menuBarHeight_, width(), std::max(0, height() - menuBarHeight_));
}

void WindowView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
  // The Window hears the content-area size, without the menu bar, and not for the resizes
  // placeWindow makes itself.
  if (!placing_) window_.viewResized(width(), height() - menuBarHeight_);
  scheduleSync();
}

void WindowView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Reports where the content area starts, the widget's y plus the menu bar height, and only for
  // moves of a shown window not made by placeWindow.
  if (!placing_ && isVisible()) window_.viewMoved(geometry().x(), geometry().y() + menuBarHeight_);
}

void WindowView::closeEvent(QCloseEvent* event) {
  // The Window decides. Ignoring the event keeps the window open.
  if (window_.Close()) event->accept();
  else event->ignore();
}

// Rows are made and moved container by container: the container used last
// is tried first. Entries are never removed, so the one remembered stays
// valid.
WindowView::Container& WindowView::containerOf(const Control* container) {
  if (lastContainer_ && lastContainer_->first == container) return lastContainer_->second;
  // try_emplace makes an empty container on first use. The key nullptr stands for the top-level
  // controls. Element addresses in an unordered_map survive rehashing, so the cached pointer stays
  // usable as other entries are added.
  lastContainer_ = &*containers_.try_emplace(container).first;
  return lastContainer_->second;
}

void WindowView::place(Container& c, Control* control) {
  // With sorted Tops 0, 20 and 40, a new child at Top 60 is appended and one at Top 10 goes to
  // pending.
  if (c.children.empty() || !byTop(control, c.children.back())) c.children.push_back(control);
  else c.pending.push_back(control);
}

// The pending children are sorted and merged in place: no second copy of
// the sorted children is made (they may be hundreds of thousands). A few
// pending children (the top panel's controls, made before the rows) are
// each placed by a binary search, and the children after them move once,
// without being compared; many are merged in one pass over all.
void WindowView::mergePending(Container& c) {
  auto& kids = c.children;
  auto& pending = c.pending;
  std::sort(pending.begin(), pending.end(), byTop);
  const std::size_t old = kids.size();
  // depth is floor(log2(old)) + 1, about the comparisons one binary search costs. For 1000
  // children it is 10, so fewer than 100 pending take the binary-search path.
  std::size_t depth = 1;
  for (std::size_t n = old; n > 1; n /= 2) ++depth;
  if (pending.size() * depth < old) {
    // The positions are taken against the unchanged sorted children. With pending sorted, they
    // never decrease.
    std::vector<std::size_t> at(pending.size());
    for (std::size_t k = 0; k < pending.size(); ++k)
      at[k] = static_cast<std::size_t>(std::upper_bound(kids.begin(), kids.end(), pending[k], byTop) - kids.begin());
    kids.resize(old + pending.size());
    std::size_t end = old;
    // Filled from the back: pending[k] lands at at[k]+k, because k pending children precede it.
    // The children from at[k] up to the previous stop shift right by k+1. Tops [10,30,50] with
    // pending [20,40] give at=[1,2], and then [10,20,30,40,50].
    for (std::size_t k = pending.size(); k-- > 0;) {
      const auto from = kids.begin() + static_cast<std::ptrdiff_t>(at[k]);
      std::move_backward(from, kids.begin() + static_cast<std::ptrdiff_t>(end),
                         kids.begin() + static_cast<std::ptrdiff_t>(end + k + 1));
      kids[at[k] + k] = pending[k];
      end = at[k];
    }
  } else {
    const auto sorted = static_cast<std::ptrdiff_t>(old);
    kids.insert(kids.end(), pending.begin(), pending.end());
    // The appended block is sorted, so one linear merge finishes the work.
    std::inplace_merge(kids.begin(), kids.begin() + sorted, kids.end(), byTop);
  }
  pending.clear();
}

void WindowView::controlAdded(Control* control) {
  // Top-level controls go in the container keyed by nullptr.
  Container& c = containerOf(control->parent());
  c.maxHeight = std::max(c.maxHeight, control->Height());
  place(c, control);
  // A Canvas gets its own, possibly empty, container at once.
  if (control->kind() == Control::Kind::Canvas) containerOf(control);
  // Only the first scroll bar added is kept, and it is never replaced here.
  if (!firstScrollBar_ && control->kind() == Control::Kind::ScrollBar) firstScrollBar_ = static_cast<ScrollBar*>(control);
  scheduleSync();
}

void WindowView::reserveChildren(const Control* container, std::size_t more) {
  Container& c = containerOf(container);
  // Pending children count too, since they are merged into the same vector.
  c.children.reserve(c.children.size() + c.pending.size() + more);
}

void WindowView::controlChanged(Control* control, unsigned what) {
  // The container the control left is not known, so every other one is marked dirty. Until it is
  // rebuilt, the stale entry is skipped by the parent checks in collect and nextInTabOrder.
  if (what & Control::Parent) {
    // The container it left keeps it until sorted again, which drops it.
    for (auto& [owner, other] : containers_)
      if (owner != control->parent()) other.dirty = true;
  }
  if (what & (Control::Geometry | Control::Parent)) {
    Container& c = containerOf(control->parent());
    // maxHeight only grows here. rebuild brings it back down to the tallest child.
    c.maxHeight = std::max(c.maxHeight, control->Height());
    if (what & Control::Parent) {
      place(c, control);
    } else if ((what & Control::Moved) && !c.dirty) {
      // The child added last, placed right after it was added, keeps the
      // order when it stays below the others; any other move sorts the
      // container again.
      if (!c.pending.empty() && c.pending.back() == control) {
        c.pending.pop_back();
        place(c, control);
      } else if (!c.children.empty() && c.children.back() == control) {
        c.children.pop_back();
        place(c, control);
      } else {
        // A dirty container is sorted whole on its next use, so a move inside one needs no
        // handling.
        c.dirty = true;
      }
    }
  }
  if (what & (Control::Geometry | Control::Parent | Control::Look)) scheduleSync();
  // The bound widget, if any, follows the change whatever the bits.
  if (BoundWidget* bound = pool_->boundTo(control)) pool_->update(bound, what);
  if ((what & Control::Look) && control->kind() == Control::Kind::Canvas) {
    // Enabled is inherited: the widgets inside follow their container.
    for (BoundWidget* b : bound_) {
      // Every other bound widget gets a Look update, not only those inside the Canvas, so the cost
      // grows with the number bound.
      if (b->control != control) pool_->update(b, Control::Look);
    }
  }
}

void WindowView::designsMoved(int32_t dHeight) {
  // Tops are not shared, so the order stands; a child may have grown.
  if (dHeight > 0)
    for (auto& [owner, c] : containers_) c.maxHeight += dHeight;
  scheduleSync();
}

void WindowView::scheduleSync() {
  // A hidden view schedules nothing, since showWindow syncs once it is shown.
  if (syncPending_ || !isVisible()) return;
  syncPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // A direct sync() in between clears the flag, so this queued call then does nothing.
        if (syncPending_) sync();
      },
      Qt::QueuedConnection);
}

void WindowView::rebuild(const Control* owner, Container& c) {
  auto& kids = c.children;
  kids.insert(kids.end(), c.pending.begin(), c.pending.end());
  c.pending.clear();
  // Drops the entries left behind by controls that moved to another container.
  std::erase_if(kids, [owner](const Control* k) { return k->parent() != owner; });
  // The children come nearly in order: rows are made top to bottom, and only
  // a few controls (made late, or moved since) break the order. Those are
  // set aside, sorted and merged back; sorting everything is kept for when
  // many are out of place.
  std::vector<Control*> strays;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Control* k = kids[i];
    // A child is kept only if it is not before the last kept child and not after the next one.
    // Tops [0,10,5,20] keep [0,5,20] and set 10 aside, since 5 follows it.
    const bool afterKept = kept == 0 || !byTop(k, kids[kept - 1]);
    const bool beforeNext = i + 1 == kids.size() || !byTop(kids[i + 1], k);
    if (afterKept && beforeNext) kids[kept++] = k;
    else strays.push_back(k);
  }
  kids.resize(kept);
  // More than a quarter out of place: one full sort is done instead of sorting and merging.
  if (strays.size() > kids.size() / 4) {
    kids.insert(kids.end(), strays.begin(), strays.end());
    std::sort(kids.begin(), kids.end(), byTop);
  } else if (!strays.empty()) {
    std::sort(strays.begin(), strays.end(), byTop);
    kids.insert(kids.end(), strays.begin(), strays.end());
    std::inplace_merge(kids.begin(), kids.begin() + static_cast<std::ptrdiff_t>(kept), kids.end(), byTop);
  }
  // byTop never ties distinct controls, so a control listed twice ends up adjacent to itself and
  // only one copy stays.
  kids.erase(std::unique(kids.begin(), kids.end()), kids.end());
  c.maxHeight = 0;
  for (const Control* k : kids) c.maxHeight = std::max(c.maxHeight, k->Height());
  c.dirty = false;
}

void WindowView::collect(const Control* owner, int x, int y, const QRect& clip,
                         std::vector<std::pair<Control*, QRect>>& out) {
  Container& c = containerOf(owner);
  if (c.dirty) rebuild(owner, c);
  else if (!c.pending.empty()) mergePending(c);
  // No child above this Top can reach the clip, since no child is taller than maxHeight. Clip top
  // −100, y 0 and maxHeight 30 give −130. 64-bit arithmetic keeps the subtraction from
  // overflowing.
  const int64_t from = int64_t(clip.top()) - y - c.maxHeight;
  auto it = std::lower_bound(c.children.begin(), c.children.end(), from,
                             [](const Control* k, int64_t top) { return k->Top() < top; });
  for (; it != c.children.end(); ++it) {
    Control* k = *it;
    const int top = y + k->Top();
    // Children are in Top order, so the first one starting below the clip ends the scan.
    if (top > clip.bottom()) break;
    // An invisible child is skipped along with everything inside it.
    if (k->parent() != owner || !k->Visible()) continue;
    const QRect r(x + k->Left(), top, k->Width(), k->Height());
    if (!r.intersects(clip)) continue;
    out.emplace_back(k, r);
    // Children of a Canvas are searched from its absolute origin, clipped to its own rectangle.
    if (k->kind() == Control::Kind::Canvas) collect(k, r.x(), r.y(), clip & r, out);
  }
}

QRect WindowView::absoluteRect(const Control* control) const {
  int x = 0, y = 0;
  // Adds Left and Top up to the top-level control, giving content-area coordinates.
  for (const Control* c = control; c; c = c->parent()) {
    x += c->Left();
    y += c->Top();
  }
  return QRect(x, y, control->Width(), control->Height());
}

void WindowView::sync() {
  // Cleared first, so a sync queued earlier sees it and does nothing.
  syncPending_ = false;
  if (!isVisible()) return;
  const QRect view = content_->rect();
  std::vector<std::pair<Control*, QRect>> want;
  // The clip reaches kMargin pixels above and below the visible area, so widgets are bound just
  // before they scroll into view.
  collect(nullptr, 0, 0, view.adjusted(0, -kMargin, 0, kMargin), want);
  // The control with the keyboard focus keeps its widget out of view too.
  BoundWidget* focused = pool_->find(QApplication::focusWidget());
  if (focused && focused->control &&
      std::none_of(want.begin(), want.end(), [focused](const auto& w) { return w.first == focused->control; })) {
    // Without this the focused widget would be released while scrolled out of view and the focus
    // would be lost.
    want.emplace_back(focused->control, absoluteRect(focused->control));
  }
  std::vector<const Control*> wanted;
  wanted.reserve(want.size());
  for (const auto& w : want) wanted.push_back(w.first);
  // Sorted by address so each bound widget is checked by binary search.
  std::sort(wanted.begin(), wanted.end());

  bool restack = false;
  std::erase_if(bound_, [&](BoundWidget* b) {
    if (std::binary_search(wanted.begin(), wanted.end(), b->control)) return false;
    pool_->release(b);
    return true;
  });
  for (const auto& [control, rect] : want) {
    // A Canvas's widget covers only its part inside the visible area, not its whole rectangle.
    const QRect r = control->kind() == Control::Kind::Canvas ? rect & view : rect;
    BoundWidget* b = pool_->boundTo(control);
    if (!b) {
      b = pool_->bind(control, r);
      bound_.push_back(b);
      restack = true;
    }
    if (b->widget->geometry() != r) b->widget->setGeometry(r);
    if (b->widget->isHidden()) b->widget->show();
  }
  if (restack) {
    // Rectangles are in content-area coordinates, so widgets are stacked by raising each in
    // registration order, which leaves the last registered on top.
    std::sort(bound_.begin(), bound_.end(), [](const BoundWidget* a, const BoundWidget* b) {
      return a->control->registrationSerial() < b->control->registrationSerial();
    });
    for (BoundWidget* b : bound_) b->widget->raise();
  }
}

QWidget* WindowView::widgetOf(const Control* control) const {
  const BoundWidget* b = pool_->boundTo(control);
  return b ? b->widget : nullptr;
}

std::size_t WindowView::widgetCount() const { return pool_->widgetCount(); }

Control* WindowView::nextInTabOrder(const Control* control, bool forward) const {
  // Only the control's own container is searched, so Tab never leaves it. A control whose parent
  // has no container gets nil.
  auto it = containers_.find(control->parent());
  if (it == containers_.end()) return nullptr;
  const auto key = tabKey(control);
  Control* next = nullptr;
  Control* wrap = nullptr;
  // Pending and possibly stale entries are included. The parent check drops the stale ones, and a
  // control found twice changes nothing.
  for (const auto* kids : {&it->second.children, &it->second.pending}) {
    for (Control* k : *kids) {
      if (k == control || k->parent() != control->parent() || !takesFocus(k)) continue;
      const auto kk = tabKey(k);
      if (forward) {
        // next is the least key above the control's own, and wrap the least of all. With keys
        // (1,4), (2,3) and (2,8), forward from (2,3) gives (2,8), and from (2,8) it wraps to
        // (1,4).
        if (kk > key && (!next || kk < tabKey(next))) next = k;
        if (!wrap || kk < tabKey(wrap)) wrap = k;
      } else {
        if (kk < key && (!next || kk > tabKey(next))) next = k;
        if (!wrap || kk > tabKey(wrap)) wrap = k;
      }
    }
  }
  // The control itself is never a candidate, so nil means no other control in the container takes
  // the focus.
  return next ? next : wrap;
}

void WindowView::scrollIntoView(Control* control) {
  // A top-level control is never scrolled.
  if (!control->parent()) return;
  const QRect r = absoluteRect(control);
  const int h = content_->height();
  if (r.top() >= 0 && r.top() + r.height() <= h) return;
  // A control above the view, or taller than it, is aligned by its top. One below is aligned by
  // its bottom. With height 500, top 600 and height 40, dy is 500 − 640 = −140.
  const int dy = (r.top() < 0 || r.height() > h) ? -r.top() : h - (r.top() + r.height());
  Control* root = control;
  while (root->parent()) root = root->parent();
  // The whole top-level ancestor moves, carrying the control with it.
  const int top = root->Top() + dy;
  // Through the scroll bar, so that it keeps showing where the view is; its
  // ValueChanged handler moves the container.
  if (firstScrollBar_) firstScrollBar_->setValue(-top);
  else root->setTop(top);
}

void WindowView::focusControl(Control* control) {
  scrollIntoView(control);
  // Syncing at once makes sure the control's widget is bound before it is given the focus. A
  // control that stays unbound gets no focus.
  sync();
  if (QWidget* w = widgetOf(control)) w->setFocus(Qt::TabFocusReason);
}

bool WindowView::wheel(QEvent* event) {
  auto* w = static_cast<QWheelEvent*>(event);
  if (!firstScrollBar_) return false;
  // Wheel deltas come in eighths of a degree, 120 to a standard notch. The remainder carries
  // partial deltas: 50, 50 and 50 make one notch and leave 30. −130 gives −1 notch and leaves −10.
  wheelRemainder_ += w->angleDelta().y();
  const int notches = wheelRemainder_ / 120;
  wheelRemainder_ -= notches * 120;
  // Turning the wheel away from the user (positive) lowers Value.
  if (notches != 0) firstScrollBar_->setValue(firstScrollBar_->Value() - notches * firstScrollBar_->wheelNotch());
  // The event is taken even when it added up to no whole notch yet.
  w->accept();
  return true;
}

bool WindowView::scrollKey(const QKeyEvent* key, bool inText) {
  if (!firstScrollBar_) return false;
  // The keypad flag is dropped so keypad PageUp and friends count. Other modifiers must match
  // exactly, so Shift+PageDown is passed on.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  ScrollBar& bar = *firstScrollBar_;
  if (mods == Qt::NoModifier && key->key() == Qt::Key_PageDown) {
    bar.setValue(bar.Value() + bar.PageStep());
  } else if (mods == Qt::NoModifier && key->key() == Qt::Key_PageUp) {
    bar.setValue(bar.Value() - bar.PageStep());
  } else if (mods == Qt::ControlModifier && !inText && key->key() == Qt::Key_Home) {
    bar.setValue(bar.Minimum());
  } else if (mods == Qt::ControlModifier && !inText && key->key() == Qt::Key_End) {
    bar.setValue(bar.Maximum());
  } else {
    return false;
  }
  return true;
}

// Keys that no widget took arrive here: with no widget focused, or passed on
// by the focused one (a text field does not use Ctrl+End, for one).
void WindowView::keyPressEvent(QKeyEvent* event) {
  const BoundWidget* focused = pool_->find(QApplication::focusWidget());
  // Tells scrollKey whether Ctrl+Home and Ctrl+End belong to a text.
  const bool inText = focused && (focused->kind == Control::Kind::TextField || focused->kind == Control::Kind::TextArea);
  if (scrollKey(event, inText)) event->accept();
  else QWidget::keyPressEvent(event);
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    if (watched == content_) return wheel(event);
    const BoundWidget* b = pool_->find(watched);
    // The scroll bar's own wheel step would be its LineStep.
    if (b && b->widget == watched && b->control == firstScrollBar_ && firstScrollBar_) return wheel(event);
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    // Qt too moves the focus along its own chain (when the focused widget is
    // disabled, for one), possibly to a widget bound in the margin out of view.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Mouse clicks and window activation are left out, so they never scroll.
    const bool byKeyboardOrCode = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                  reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    BoundWidget* b = byKeyboardOrCode ? pool_->find(watched) : nullptr;
    if (b && b->control && b->widget == watched) scrollIntoView(b->control);
    // Focus events are only watched, never consumed.
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  BoundWidget* b = pool_->find(watched);
  if (!b || !b->control) return false;
  if (b->widget == watched) {
    const bool inText = b->kind == Control::Kind::TextField || b->kind == Control::Kind::TextArea;
    // Scroll keys are handled only when the event is on the bound widget itself.
    if (scrollKey(key, inText)) return true;
  }
  if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
  // Tab with Ctrl, Alt or Meta is left to Qt and the widget.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
  // A text area that accepts tabs types it (its widget follows AcceptTabs).
  if (!back && b->kind == Control::Kind::TextArea && static_cast<TextEdit*>(b->control)->AcceptTabs()) return false;
  // Tab is consumed even when no control follows, so Qt's own focus chain never runs.
  if (Control* next = nextInTabOrder(b->control, !back)) focusControl(next);
  return true;
}

}  // namespace platform
