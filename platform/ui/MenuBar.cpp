#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <exception>
#include <vector>

#include "platform/ui/EditCommands.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/QuitMenuItem.h"

namespace platform {

namespace {

// Runs a menu action; an exception never leaves it into Qt's event loop.
template <class F>
void guarded(F&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    Interaction::UnhandledException(e);
  }
}

// "Cmd" is the platform's command key, Ctrl on Linux; "Option" is Alt.
QKeySequence keySequence(const String& shortcut) {
  QString text = QString::fromUtf8(shortcut);
  text.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
  text.replace(QStringLiteral("Option"), QStringLiteral("Alt"));
  return QKeySequence(text, QKeySequence::PortableText);
}

// The widget that the Edit commands act on, and the enabled state of the
// Edit actions that AutoEnable governs kept in step with it, so that their
// shortcuts work (a disabled action's shortcut does nothing) and the open
// menu shows the truth. That widget is the focused one, except while a menu
// bar holds the focus for keyboard navigation (Alt, or a menu opened by its
// mnemonic): the bar takes the focus from the widget the user edits and
// gives it back when left, so that widget stays the one acted on, and a
// text field keeps its selection meanwhile (it drops it when the focus
// leaves it for anything but a popup). Owned by the Qt menu bar.
class EditTarget : public QObject {
 public:
  explicit EditTarget(QObject* owner) : QObject(owner), target_(QApplication::focusWidget()) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (!qobject_cast<QMenuBar*>(now)) target_ = now;
      else if (!qobject_cast<QMenuBar*>(old)) target_ = old;
      watch(target_);
      update();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { update(); });
    watch(target_);
  }

  // Nil when no widget has the focus or the focused one is gone.
  QWidget* widget() const { return target_; }

  void add(QAction* action, EditCommands::Command command) {
    entries_.push_back({action, command});
    action->setEnabled(EditCommands::canAct(command, target_));
  }

  void update() {
    for (const auto& e : entries_) e.action->setEnabled(EditCommands::canAct(e.command, target_));
  }

 protected:
  // The text field, watched while it is the target, loses the focus to the
  // menu bar as to a popup.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut || static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason)
      return false;
    QFocusEvent toPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(watched, &toPopup);
    return true;
  }

 private:
  struct Entry {
    QAction* action;
    EditCommands::Command command;
  };

  void watch(QWidget* widget) {
    for (const auto& c : watched_) disconnect(c);
    watched_.clear();
    if (watchedLine_) watchedLine_->removeEventFilter(this);
    watchedLine_ = qobject_cast<QLineEdit*>(widget);
    auto refresh = [this] { update(); };
    if (auto* line = watchedLine_.data()) {
      line->installEventFilter(this);
      watched_.push_back(connect(line, &QLineEdit::textChanged, this, refresh));
      watched_.push_back(connect(line, &QLineEdit::selectionChanged, this, refresh));
      watched_.push_back(connect(line, &QLineEdit::cursorPositionChanged, this, refresh));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
      watched_.push_back(connect(plain, &QPlainTextEdit::textChanged, this, refresh));
      watched_.push_back(connect(plain, &QPlainTextEdit::selectionChanged, this, refresh));
      watched_.push_back(connect(plain, &QPlainTextEdit::undoAvailable, this, refresh));
      watched_.push_back(connect(plain, &QPlainTextEdit::copyAvailable, this, refresh));
    }
  }

  QPointer<QWidget> target_;
  QPointer<QLineEdit> watchedLine_;
  std::vector<Entry> entries_;
  std::vector<QMetaObject::Connection> watched_;
};

QAction* makeAction(const MenuItem& item, QWidget* owner, EditTarget& edit) {
  // A separator's "-" is its kind, not a label: given a text, styles draw
  // the text beside the line.
  auto* action = new QAction(item.isSeparator() ? QString() : QString::fromUtf8(item.Text()), owner);
  action->setVisible(item.Visible());
  if (item.isSeparator()) {
    action->setSeparator(true);
    return action;
  }
  if (!item.KeyboardShortcut().empty()) action->setShortcut(keySequence(item.KeyboardShortcut()));
  EditCommands::Command command;
  if (item.isQuitItem()) {
    action->setMenuRole(QAction::QuitRole);
    // Deferred, so that the menu and its action are left before the window
    // that holds them closes.
    QObject::connect(action, &QAction::triggered, qApp, [] {
      QMetaObject::invokeMethod(
          qApp, [] { guarded([] { QuitMenuItem::quitAction(); }); }, Qt::QueuedConnection);
    });
  } else if (EditCommands::commandFor(item.Name(), command)) {
    QObject::connect(action, &QAction::triggered, &edit, [command, &edit] {
      guarded([command, &edit] { EditCommands::act(command, edit.widget()); });
    });
    if (item.AutoEnable()) edit.add(action, command);
  }
  return action;
}

// Adds the item's children to a menu or to the menu bar: a child of the
// bar, or one with children of its own, becomes a menu; any other an action.
void addChildren(const MenuItem& parent, QWidget* target, bool isBar, EditTarget& edit) {
  for (int32_t i = 0; i < parent.Count(); ++i) {
    const MenuItem& child = *parent.Item(i);
    const bool asMenu = !child.isSeparator() && (isBar || child.Count() > 0);
    if (!asMenu) {
      target->addAction(makeAction(child, target, edit));
      continue;
    }
    auto* menu = new QMenu(QString::fromUtf8(child.Text()), target);
    menu->menuAction()->setVisible(child.Visible());
    QObject::connect(menu, &QMenu::aboutToShow, &edit, [&edit] { edit.update(); });
    addChildren(child, menu, false, edit);
    target->addAction(menu->menuAction());
  }
}

}  // namespace

QMenuBar* MenuBar::qtMenuBar() const {
  auto* bar = new QMenuBar;
  auto* edit = new EditTarget(bar);
  addChildren(*this, bar, true, *edit);
  return bar;
}

}  // namespace platform
