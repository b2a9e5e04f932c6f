#pragma once
// Qt widgets for the controls in view: one pool of spare widgets per kind
// of control, a widget taken from it and filled from a control when the
// control comes into view, and given back when it leaves.
//
// Filling a widget fires no event of the control. What the user does in a
// bound widget reaches its control at once: typed text as a change of a
// byte range (TextMapping), ticks, presses and scroll values through the
// control's setters, so the control stays the one record of its state.
#include <QPointer>
#include <QRect>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Control.h"

class QWidget;
class QObject;
class QString;

namespace platform {

struct BoundWidget {
  Control::Kind kind;
  QWidget* widget = nullptr;
  Control* control = nullptr;
  int filling = 0;             // above 0 while the widget is written from the control
  bool ownEdit = false;        // the control's next Content change is the widget's own edit
  bool inEdit = false;         // a widget edit is being applied to the control
  bool refillPending = false;  // the text changed during that edit: write it back after
};

class WidgetPool {
 public:
  // Widgets are made as children of `host`, with `filter` watching their
  // events (keyboard focus moves).
  WidgetPool(QWidget* host, QObject* filter);
  ~WidgetPool();
  WidgetPool(const WidgetPool&) = delete;
  WidgetPool& operator=(const WidgetPool&) = delete;

  // A spare widget of the control's kind (made when none is spare), placed
  // at `geometry`, filled from the control and tied to it; hidden until the
  // caller shows it. Placed before it is filled: a text area lays its text
  // out for its width, and a long text laid out at a spare's old width
  // would be laid out again when placed.
  BoundWidget* bind(Control* control, const QRect& geometry);
  // Unties the widget from its control, hides it and keeps it for reuse.
  void release(BoundWidget* bound);
  // Writes what changed in the control into its widget. A text changed
  // while the widget's own edit is applied is written after that edit.
  void update(BoundWidget* bound, unsigned what);
  // The binding whose widget is `object` or holds it, or nil.
  BoundWidget* find(const QObject* object) const;
  // The binding of the control, or nil.
  BoundWidget* boundTo(const Control* control) const {
    if (!control->isBound()) return nullptr;
    auto it = byControl_.find(control);
    return it == byControl_.end() ? nullptr : it->second;
  }
  // Widgets made so far (spare and bound).
  std::size_t widgetCount() const { return all_.size(); }

 private:
  QWidget* make(BoundWidget* bound);
  void fillContent(BoundWidget* bound);
  void fillLook(BoundWidget* bound);
  void writeText(BoundWidget* bound);
  void lineEdited(BoundWidget* bound, const QString& text);
  void documentChanged(BoundWidget* bound, int pos, int removed, int added);
  void afterEdit(BoundWidget* bound);

  QWidget* host_;
  QObject* filter_;
  std::vector<std::unique_ptr<BoundWidget>> all_;
  std::array<std::vector<BoundWidget*>, 8> spare_;
  std::unordered_map<const QObject*, BoundWidget*> byWidget_;
  std::unordered_map<const Control*, BoundWidget*> byControl_;  // the bound ones
};

}  // namespace platform
