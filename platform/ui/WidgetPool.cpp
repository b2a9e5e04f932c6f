/*
 * Binds controls to Qt widgets and keeps the two in step. bind takes a spare widget of the
 * control's kind, or makes one, then fills its content and look and shows it. release hides the
 * widget and returns it to the spare list for reuse. update carries a control's changes to its
 * widget, and the widgets' signals carry user input back; text edits reach TextEdit::userEdit
 * through lineEdited or documentChanged. The per-binding counter filling marks changes the pool
 * makes itself, so their signals are not echoed back. The flags ownEdit, inEdit and refillPending
 * keep a user's edit from being written back over the widget that made it.
 */
#include "platform/ui/WidgetPool.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextAreaWidget.h"
#include "platform/ui/TextEdit.h"
#include "platform/text/TextMapping.h"

namespace platform {

namespace {

// Reads the colour as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor toQColor(Color c) { return QColor::fromRgb((c.rgb >> 16) & 0xFF, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF); }

QString shown(std::string_view bytes) { return TextMapping::display(bytes, false); }

// A Rectangle: its fill and a border whose top and left edges take one
// colour and whose bottom and right edges take the other.
class PanelWidget : public QWidget {
 public:
  PanelWidget(QWidget* parent, const BoundWidget* bound) : QWidget(parent), bound_(bound) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // A released panel has no control, and casting a null pointer gives null, so nothing is
    // painted.
    const auto* r = dynamic_cast<const Rectangle*>(bound_->control);
    if (!r) return;
    QPainter p(this);
    p.fillRect(rect(), toQColor(r->FillColor));
    const int b = std::max(0, r->BorderWidth);
    if (b == 0) return;
    // The bottom and right edges are painted last and cover the corners they share with the top
    // and left edges, so the top-right and bottom-left corners take BottomRightColor.
    p.fillRect(0, 0, width(), b, toQColor(r->TopLeftColor));
    p.fillRect(0, 0, b, height(), toQColor(r->TopLeftColor));
    p.fillRect(0, height() - b, width(), b, toQColor(r->BottomRightColor));
    p.fillRect(width() - b, 0, b, height(), toQColor(r->BottomRightColor));
  }

 private:
  const BoundWidget* bound_;
};

bool enabledWithContainers(const Control* c) {
  for (; c; c = c->parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

QString documentText(const QTextDocument* doc, int from, int count) {
  QString s;
  s.reserve(count);
  for (int i = from; i < from + count; ++i) s.append(doc->characterAt(i));
  return s;
}

// characterCount includes the paragraph end that a QTextDocument keeps at its end, so an empty
// document has length 0.
int documentLength(const QTextDocument* doc) { return doc->characterCount() - 1; }

// Units at the start and at the end on which the two texts agree, not
// overlapping.
std::pair<int, int> commonEnds(const QString& a, const QString& b) {
  const int n = static_cast<int>(std::min(a.size(), b.size()));
  int prefix = 0;
  while (prefix < n && a[prefix] == b[prefix]) ++prefix;
  int suffix = 0;
  while (suffix < n - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
  return {prefix, suffix};
}

}  // namespace

WidgetPool::WidgetPool(QWidget* host, QObject* filter) : host_(host), filter_(filter) {}

WidgetPool::~WidgetPool() {
  // The widgets go with the pool, so no signal of theirs reaches it after.
  for (const auto& bound : all_) {
    // A control that is still bound is told it no longer is, before its widget is deleted.
    if (bound->control) bound->control->setBound(false);
    delete bound->widget;
  }
}

QWidget* WidgetPool::make(BoundWidget* bound) {
  QWidget* w = nullptr;
  switch (bound->kind) {
    case Control::Kind::TextField: {
      auto* e = new QLineEdit(host_);
      // Each connection has the widget as its context, so it ends when the widget is deleted; the
      // lambdas keep bound, which all_ holds for the pool's lifetime.
      QObject::connect(e, &QLineEdit::textEdited, e, [this, bound](const QString& t) { lineEdited(bound, t); });
      w = e;
      break;
    }
    case Control::Kind::TextArea: {
      auto* e = new TextAreaWidget(host_);
      QObject::connect(e->document(), &QTextDocument::contentsChange, e,
                       [this, bound](int pos, int removed, int added) { documentChanged(bound, pos, removed, added); });
      w = e;
      break;
    }
    case Control::Kind::CheckBox: {
      auto* b = new QCheckBox(host_);
      QObject::connect(b, &QCheckBox::toggled, b, [bound](bool on) {
        // A change the pool makes while filling is not passed to the control, nor is one that
        // reaches a spare widget with no control.
        if (bound->filling == 0 && bound->control) static_cast<CheckBox*>(bound->control)->setValue(on);
      });
      w = b;
      break;
    }
    case Control::Kind::Label: {
      auto* l = new QLabel(host_);
      l->setTextFormat(Qt::PlainText);
      w = l;
      break;
    }
    case Control::Kind::PushButton: {
      auto* b = new QPushButton(host_);
      QObject::connect(b, &QPushButton::clicked, b, [bound] {
        if (bound->filling == 0 && bound->control) static_cast<PushButton*>(bound->control)->push();
      });
      w = b;
      break;
    }
    case Control::Kind::ScrollBar: {
      auto* s = new QScrollBar(Qt::Vertical, host_);
      QObject::connect(s, &QScrollBar::valueChanged, s, [bound](int v) {
        if (bound->filling == 0 && bound->control) static_cast<ScrollBar*>(bound->control)->setValue(v);
      });
      w = s;
      break;
    }
    case Control::Kind::Rectangle:
      w = new PanelWidget(host_, bound);
      break;
    case Control::Kind::Canvas:
      w = new QWidget(host_);
      // A canvas widget lets mouse events through to whatever lies below it.
      w->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
  }
  w->hide();
  w->installEventFilter(filter_);
  // byWidget_ lets find map a widget, or any object inside it, back to its binding.
  byWidget_[w] = bound;
  return w;
}

BoundWidget* WidgetPool::bind(Control* control, const QRect& geometry) {
  // Spare widgets are kept per kind, indexed by the kind's value, so a reused widget always
  // matches the control.
  auto& spare = spare_[static_cast<std::size_t>(control->kind())];
  BoundWidget* bound;
  if (spare.empty()) {
    all_.push_back(std::make_unique<BoundWidget>());
    bound = all_.back().get();
    bound->kind = control->kind();
    bound->widget = make(bound);
  } else {
    bound = spare.back();
    spare.pop_back();
  }
  bound->control = control;
  // A reused binding may still carry flags from its last control, so they start clear for the new
  // one.
  bound->ownEdit = bound->inEdit = bound->refillPending = false;
  control->setBound(true);
  byControl_[control] = bound;
  if (bound->widget->geometry() != geometry) bound->widget->setGeometry(geometry);
  bound->widget->show();
  fillContent(bound);
  fillLook(bound);
  return bound;
}

void WidgetPool::release(BoundWidget* bound) {
  if (bound->control) {
    bound->control->setBound(false);
    byControl_.erase(bound->control);
  }
  bound->control = nullptr;
  bound->widget->hide();
  spare_[static_cast<std::size_t>(bound->kind)].push_back(bound);
}

BoundWidget* WidgetPool::find(const QObject* object) const {
  // Walks up the parent chain, so an event on an inner object, such as a text area's viewport,
  // still finds its binding.
  for (; object; object = object->parent()) {
    auto it = byWidget_.find(object);
    if (it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

void WidgetPool::update(BoundWidget* bound, unsigned what) {
  if (what & Control::Content) {
    const bool text = bound->kind == Control::Kind::TextField || bound->kind == Control::Kind::TextArea;
    // ownEdit is set while the control applies the widget's own edit. The first content change it
    // reports is the widget's own text and is skipped. Any further change during the same edit
    // sets refillPending, and the edit handler writes the text once userEdit returns.
    if (text && bound->ownEdit) bound->ownEdit = false;
    else if (text && bound->inEdit) bound->refillPending = true;
    else if (text) writeText(bound);
    else fillContent(bound);
  }
  if (what & Control::Look) fillLook(bound);
}

void WidgetPool::fillContent(BoundWidget* bound) {
  // filling is a counter rather than a flag, so nested fills keep the widget's signals ignored
  // until the outermost fill ends.
  ++bound->filling;
  Control* c = bound->control;
  switch (bound->kind) {
    case Control::Kind::TextField: {
      auto* e = static_cast<QLineEdit*>(bound->widget);
      const auto* t = static_cast<TextEdit*>(c);
      const QSignalBlocker block(e);
      e->setMaxLength(t->LimitText() > 0 ? t->LimitText() : std::numeric_limits<int>::max());
      e->setText(shown(t->textView()));
      e->setCursorPosition(0);
      break;
    }
    case Control::Kind::TextArea: {
      auto* e = static_cast<TextAreaWidget*>(bound->widget);
      const QString text = TextMapping::display(static_cast<TextEdit*>(c)->textView(), true);
      // showText picks the wrap mode from the whole new text before setPlainText lays it out, and
      // then keeps the paragraphs' layouts.
      e->showText(text, [e, &text] { e->setPlainText(text); });
      break;
    }
    case Control::Kind::CheckBox: {
      auto* b = static_cast<QCheckBox*>(bound->widget);
      const QSignalBlocker block(b);
      b->setText(shown(static_cast<CheckBox*>(c)->Caption()));
      b->setChecked(static_cast<CheckBox*>(c)->Value());
      break;
    }
    case Control::Kind::Label:
      static_cast<QLabel*>(bound->widget)->setText(shown(static_cast<Label*>(c)->Text()));
      break;
    case Control::Kind::PushButton:
      static_cast<QPushButton*>(bound->widget)->setText(shown(static_cast<PushButton*>(c)->Caption()));
      break;
    case Control::Kind::ScrollBar: {
      auto* s = static_cast<QScrollBar*>(bound->widget);
      const auto* sb = static_cast<ScrollBar*>(c);
      const QSignalBlocker block(s);
      // As in ScrollBar::setValue, a maximum below the minimum counts as the minimum.
      s->setRange(sb->Minimum(), std::max(sb->Minimum(), sb->Maximum()));
      s->setSingleStep(sb->LineStep());
      s->setPageStep(sb->PageStep());
      s->setValue(sb->Value());
      break;
    }
    case Control::Kind::Rectangle:
    case Control::Kind::Canvas:
      break;
  }
  --bound->filling;
}

void WidgetPool::fillLook(BoundWidget* bound) {
  ++bound->filling;
  Control* c = bound->control;
  QWidget* w = bound->widget;
  w->setEnabled(enabledWithContainers(c));
  if (bound->kind == Control::Kind::TextField || bound->kind == Control::Kind::TextArea) {
    const auto* t = static_cast<TextEdit*>(c);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, toQColor(t->TextColor()));
    pal.setColor(QPalette::Base, toQColor(t->BackColor()));
    w->setPalette(pal);
    if (bound->kind == Control::Kind::TextField) {
      auto* e = static_cast<QLineEdit*>(w);
      e->setReadOnly(t->ReadOnly());
      e->setFrame(t->Border());
      // Alignment 3 is right, 2 is centre, and any other value is left.
      const Qt::Alignment h = t->Alignment() == 3 ? Qt::AlignRight : t->Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
      e->setAlignment(h | Qt::AlignVCenter);
    } else {
      auto* e = static_cast<QPlainTextEdit*>(w);
      e->setReadOnly(t->ReadOnly());
      e->setTabChangesFocus(!t->AcceptTabs());
      e->setVerticalScrollBarPolicy(static_cast<const TextArea*>(t)->ScrollbarVertical() ? Qt::ScrollBarAsNeeded
                                                                                         : Qt::ScrollBarAlwaysOff);
    }
  } else if (bound->kind == Control::Kind::Label) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, toQColor(static_cast<Label*>(c)->TextColor()));
    w->setPalette(pal);
  } else if (bound->kind == Control::Kind::Rectangle) {
    w->update();
  } else if (bound->kind == Control::Kind::ScrollBar) {
    // A focusable scroll bar takes the focus only when clicked, never by Tab.
    w->setFocusPolicy(static_cast<ScrollBar*>(c)->AcceptFocus() ? Qt::ClickFocus : Qt::NoFocus);
  }
  --bound->filling;
}

void WidgetPool::writeText(BoundWidget* bound) {
  ++bound->filling;
  const std::string_view bytes = static_cast<TextEdit*>(bound->control)->textView();
  if (bound->kind == Control::Kind::TextField) {
    auto* e = static_cast<QLineEdit*>(bound->widget);
    const QString now = shown(bytes);
    const QString old = e->text();
    // Only a differing text is written, so an equal one leaves the caret, selection and undo
    // history untouched.
    if (now != old) {
      const QSignalBlocker block(e);
      // Example: old "abcd" and new "abXYd" select the 1 unit at 2 and insert "XY" in its place.
      const auto [prefix, suffix] = commonEnds(old, now);
      if (e->isReadOnly()) {
        e->setText(now);
        e->setCursorPosition(0);
      } else {
        // An edit of the changed middle only, so the undo history stays.
        e->setSelection(prefix, static_cast<int>(old.size()) - prefix - suffix);
        e->insert(now.mid(prefix, now.size() - prefix - suffix));
      }
    }
  } else {
    // Not blockSignals: the widget lays its text out on the document's own
    // signals. `filling` makes documentChanged ignore this edit instead.
    auto* e = static_cast<TextAreaWidget*>(bound->widget);
    QTextDocument* doc = e->document();
    const QString now = TextMapping::display(bytes, true);
    // The document returns paragraph ends as QChar::ParagraphSeparator; mapped back to LF, its
    // text compares with the display text unit for unit.
    const QString old = documentText(doc, 0, documentLength(doc)).replace(QChar::ParagraphSeparator, QChar('\n'));
    if (now != old) {
      // Only the changed middle is replaced, inside showText, so the wrap mode suits the new text
      // before the document is edited.
      e->showText(now, [doc, &now, &old] {
        const auto [prefix, suffix] = commonEnds(old, now);
        QTextCursor cursor(doc);
        cursor.setPosition(prefix);
        cursor.setPosition(static_cast<int>(old.size()) - suffix, QTextCursor::KeepAnchor);
        cursor.insertText(now.mid(prefix, now.size() - prefix - suffix));
      });
    }
  }
  --bound->filling;
}

void WidgetPool::lineEdited(BoundWidget* bound, const QString& text) {
  if (bound->filling > 0 || !bound->control) return;
  auto* t = static_cast<TextEdit*>(bound->control);
  // The field tells only its whole new text; its caret tells where the
  // edit ended.
  const TextMapping::Edit edit = TextMapping::edit(t->textView(), false, 0, std::numeric_limits<int>::max(), text,
                                                   static_cast<QLineEdit*>(bound->widget)->cursorPosition());
  // An edit that the mapping finds to change no bytes is dropped.
  if (!edit.changes) return;
  // inEdit and ownEdit are set around userEdit so that update skips, or defers, the echo of this
  // very edit.
  bound->inEdit = bound->ownEdit = true;
  t->userEdit(edit.start, edit.removed, edit.inserted);
  bound->inEdit = bound->ownEdit = false;
  // A TextChange handler may have released or rebound the widget; if so, it now belongs to another
  // control and is left alone.
  if (bound->control != t) return;
  // The field is rewritten when a change came in during the edit, or when the control kept other
  // text than the field shows, as when LimitText cut the insert.
  if (bound->refillPending || shown(t->textView()) != static_cast<QLineEdit*>(bound->widget)->text()) {
    bound->refillPending = false;
    writeText(bound);
  }
}

void WidgetPool::documentChanged(BoundWidget* bound, int pos, int removed, int added) {
  if (bound->filling > 0 || !bound->control) return;
  auto* t = static_cast<TextEdit*>(bound->control);
  const auto* widget = static_cast<QPlainTextEdit*>(bound->widget);
  const QTextDocument* doc = widget->document();
  const int oldLength = TextMapping::displayLength(t->textView(), true);
  const int newLength = documentLength(doc);
  // The document may count its final paragraph end in the change; a report
  // that still does not add up is taken as a change of the whole text.
  const int over = std::max({0, pos + removed - oldLength, pos + added - newLength});
  // Example: with old length 5 and new length 6, a report of pos 0, removed 6, added 7 gives over
  // 1. That leaves removed 5 and added 6, and 5 − 5 equals 6 − 6.
  removed -= over;
  added -= over;
  if (pos < 0 || removed < 0 || added < 0 || oldLength - removed != newLength - added) {
    pos = 0;
    removed = oldLength;
    added = newLength;
  }
  // An input method's commit is reported as a change of its whole
  // paragraph; the caret tells where in it the text went.
  const TextMapping::Edit edit =
      TextMapping::edit(t->textView(), true, pos, removed, documentText(doc, pos, added),
                        widget->textCursor().position());
  if (!edit.changes) return;
  bound->inEdit = bound->ownEdit = true;
  t->userEdit(edit.start, edit.removed, edit.inserted);
  bound->inEdit = bound->ownEdit = false;
  if (bound->control != t) return;
  afterEdit(bound);
}

void WidgetPool::afterEdit(BoundWidget* bound) {
  const auto* t = static_cast<TextEdit*>(bound->control);
  const auto* doc = static_cast<QPlainTextEdit*>(bound->widget)->document();
  // Nothing is done when no change came in during the edit and the document's length matches the
  // control's display length; an insert cut by LimitText leaves the document longer.
  if (!bound->refillPending && TextMapping::displayLength(t->textView(), true) == documentLength(doc)) return;
  bound->refillPending = false;
  // The document may not be changed inside its own change signal.
  Control* control = bound->control;
  QMetaObject::invokeMethod(
      bound->widget,
      [this, bound, control] {
        // The queued rewrite runs only if the widget is still bound to the same control when it
        // arrives.
        if (bound->control == control) writeText(bound);
      },
      Qt::QueuedConnection);
}

}  // namespace platform
