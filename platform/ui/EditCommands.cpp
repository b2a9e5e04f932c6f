/*
 * Maps menu item names to edit commands, then decides and runs them against a widget; only a
 * QLineEdit or QPlainTextEdit can serve. canAct judges whether a command applies now from the
 * widget's read-only state, selection, undo history and clipboard. act checks the same before
 * doing anything, so a call for an unavailable command does nothing.
 */
#include "platform/ui/EditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <utility>

namespace platform {

namespace {

bool clipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

bool canActOnLine(EditCommands::Command command, const QLineEdit& e) {
  const bool writable = !e.isReadOnly();
  // A field whose echo mode is not Normal offers no cut or copy, so its hidden text never reaches
  // the clipboard.
  const bool shown = e.echoMode() == QLineEdit::Normal;
  switch (command) {
    case EditCommands::Command::Undo: return writable && e.isUndoAvailable();
    case EditCommands::Command::Cut: return writable && shown && e.hasSelectedText();
    case EditCommands::Command::Copy: return shown && e.hasSelectedText();
    case EditCommands::Command::Paste: return writable && clipboardHasText();
    case EditCommands::Command::Clear: return writable && e.hasSelectedText();
    case EditCommands::Command::SelectAll: return !e.text().isEmpty();
  }
  return false;
}

bool canActOnPlain(EditCommands::Command command, const QPlainTextEdit& e) {
  const bool writable = !e.isReadOnly();
  const bool selection = e.textCursor().hasSelection();
  switch (command) {
    case EditCommands::Command::Undo:
      // Undo needs both the widget's undo/redo switch and an undo step in its document.
      return writable && e.isUndoRedoEnabled() && e.document()->isUndoAvailable();
    case EditCommands::Command::Cut: return writable && selection;
    case EditCommands::Command::Copy: return selection;
    // canPaste asks the widget whether it can paste what the clipboard holds.
    case EditCommands::Command::Paste: return writable && e.canPaste();
    case EditCommands::Command::Clear: return writable && selection;
    case EditCommands::Command::SelectAll: return !e.document()->isEmpty();
  }
  return false;
}

// A selection exists when these run (canAct checked it).
void removeSelection(QLineEdit& e) { e.del(); }
void removeSelection(QPlainTextEdit& e) {
  // textCursor returns a copy; setting it back leaves the widget's cursor where the removal ended.
  QTextCursor cursor = e.textCursor();
  cursor.removeSelectedText();
  e.setTextCursor(cursor);
}

template <class Edit>
void actOn(EditCommands::Command command, Edit& e) {
  switch (command) {
    case EditCommands::Command::Undo: e.undo(); break;
    case EditCommands::Command::Cut: e.cut(); break;
    case EditCommands::Command::Copy: e.copy(); break;
    case EditCommands::Command::Paste: e.paste(); break;
    case EditCommands::Command::Clear: removeSelection(e); break;
    case EditCommands::Command::SelectAll: e.selectAll(); break;
  }
}

}  // namespace

bool EditCommands::commandFor(const String& itemName, Command& command) {
  // Names must match exactly; any other item name leaves command untouched and gives false.
  static const std::array<std::pair<const char*, Command>, 6> kNames{{
      {"EditUndo", Command::Undo},
      {"EditCut", Command::Cut},
      {"EditCopy", Command::Copy},
      {"EditPaste", Command::Paste},
      {"EditClear", Command::Clear},
      {"EditSelectAll", Command::SelectAll},
  }};
  for (const auto& [name, c] : kNames) {
    if (itemName == name) {
      command = c;
      return true;
    }
  }
  return false;
}

bool EditCommands::canAct(Command command, QWidget* widget) {
  // A disabled widget takes no command at all, and a widget of any other class gives false further
  // down.
  if (!widget || !widget->isEnabled()) return false;
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return canActOnLine(command, *line);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return canActOnPlain(command, *plain);
  return false;
}

void EditCommands::act(Command command, QWidget* widget) {
  if (!canAct(command, widget)) return;
  if (auto* line = qobject_cast<QLineEdit*>(widget))
    actOn(command, *line);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    actOn(command, *plain);
}

}  // namespace platform
