/*
 * Keeps one installed handler each for the message box, the quit request and the save question,
 * and passes each call on to it. The handlers live in function-local statics, which are built on
 * first use. An empty handler makes MsgBox and Quit do nothing.
 */
#include "platform/ui/Interaction.h"

#include <utility>

#include "platform/runtime/RuntimeException.h"

namespace platform {

namespace {
Interaction::MsgBoxHandler& msgBoxHandler() {
  static Interaction::MsgBoxHandler handler;
  return handler;
}
Interaction::QuitHandler& quitHandler() {
  static Interaction::QuitHandler handler;
  return handler;
}
Interaction::AskSaveHandler& askSaveHandler() {
  static Interaction::AskSaveHandler handler;
  return handler;
}
}  // namespace

void Interaction::MsgBox(const String& message) {
  if (msgBoxHandler()) msgBoxHandler()(message);
}

void Interaction::Quit(int32_t code) {
  if (quitHandler()) quitHandler()(code);
}

Interaction::SaveAnswer Interaction::askSave(const String& message) {
  // Cancel is the answer when nothing is installed, so no unsaved work is dropped without asking.
  return askSaveHandler() ? askSaveHandler()(message) : SaveAnswer::Cancel;
}

void Interaction::UnhandledException(const std::exception& e) {
  // A RuntimeException names its own class. Any other exception, e.g. std::out_of_range, is
  // reported as "An exception of class std::exception was not handled: " followed by its what().
  const auto* runtime = dynamic_cast<const RuntimeException*>(&e);
  String className = runtime ? runtime->className() : "std::exception";
  MsgBox("An exception of class " + className + " was not handled: " + e.what());
}

void Interaction::setMsgBoxHandler(MsgBoxHandler handler) { msgBoxHandler() = std::move(handler); }
void Interaction::setQuitHandler(QuitHandler handler) { quitHandler() = std::move(handler); }
Interaction::MsgBoxHandler Interaction::currentMsgBoxHandler() { return msgBoxHandler(); }
Interaction::QuitHandler Interaction::currentQuitHandler() { return quitHandler(); }
void Interaction::setAskSaveHandler(AskSaveHandler handler) { askSaveHandler() = std::move(handler); }
Interaction::AskSaveHandler Interaction::currentAskSaveHandler() { return askSaveHandler(); }

}  // namespace platform
