#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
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

// Keeps the enabled state of the Edit actions that AutoEnable governs in
// step with the focused widget, so that their shortcuts work (a disabled
// action's shortcut does nothing) and the open menu shows the truth.
// Owned by the Qt menu bar.
class EditEnabler : public QObject {
 public:
  explicit EditEnabler(QObject* owner) : QObject(owner) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      watch(now);
      update();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { update(); });
    watch(QApplication::focusWidget());
  }

  void add(QAction* action, EditCommands::Command command) {
    entries_.push_back({action, command});
    action->setEnabled(EditCommands::canAct(command, QApplication::focusWidget()));
  }

  void update() {
    QWidget* focus = QApplication::focusWidget();
    for (const auto& e : entries_) e.action->setEnabled(EditCommands::canAct(e.command, focus));
  }

 private:
  struct Entry {
    QAction* action;
    EditCommands::Command command;
  };

  void watch(QWidget* widget) {
    for (const auto& c : watched_) disconnect(c);
    watched_.clear();
    auto refresh = [this] { update(); };
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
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

  std::vector<Entry> entries_;
  std::vector<QMetaObject::Connection> watched_;
};

QAction* makeAction(const MenuItem& item, QWidget* owner, EditEnabler& enabler) {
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
    QObject::connect(action, &QAction::triggered, action, [command] {
      guarded([command] { EditCommands::act(command, QApplication::focusWidget()); });
    });
    if (item.AutoEnable()) enabler.add(action, command);
  }
  return action;
}

// Adds the item's children to a menu or to the menu bar: a child of the
// bar, or one with children of its own, becomes a menu; any other an action.
void addChildren(const MenuItem& parent, QWidget* target, bool isBar, EditEnabler& enabler) {
  for (int32_t i = 0; i < parent.Count(); ++i) {
    const MenuItem& child = *parent.Item(i);
    const bool asMenu = !child.isSeparator() && (isBar || child.Count() > 0);
    if (!asMenu) {
      target->addAction(makeAction(child, target, enabler));
      continue;
    }
    auto* menu = new QMenu(QString::fromUtf8(child.Text()), target);
    menu->menuAction()->setVisible(child.Visible());
    QObject::connect(menu, &QMenu::aboutToShow, &enabler, [&enabler] { enabler.update(); });
    addChildren(child, menu, false, enabler);
    target->addAction(menu->menuAction());
  }
}

}  // namespace

QMenuBar* MenuBar::qtMenuBar() const {
  auto* bar = new QMenuBar;
  auto* enabler = new EditEnabler(bar);
  addChildren(*this, bar, true, *enabler);
  return bar;
}

}  // namespace platform
