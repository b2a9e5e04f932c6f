#pragma once
// The standard Edit commands on the focused text widget (a QLineEdit or a
// QPlainTextEdit, subclasses included): what each can do there now, and
// doing it. Every change goes through the widget's own editing, so the
// widget's change signals and undo history see it as a user's edit.
#include "platform/text/Text.h"

class QWidget;

namespace platform {

class EditCommands {
 public:
  enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

  // The command an item of that name stands for; false for other names.
  static bool commandFor(const String& itemName, Command& command);
  // Whether the command can act on the widget (false for nil and for
  // widgets that are not text widgets or are disabled).
  static bool canAct(Command command, QWidget* widget);
  // Acts on the widget when it can; otherwise does nothing.
  static void act(Command command, QWidget* widget);
};

}  // namespace platform
