#pragma once
// The seam through which logic shows a modal message and asks the
// application to quit. The application installs the real message box and
// quit; tests install recorders, so that no box blocks.
#include <exception>
#include <functional>

#include "platform/text/Text.h"

namespace platform {

class Interaction {
 public:
  using MsgBoxHandler = std::function<void(const String&)>;
  using QuitHandler = std::function<void(int32_t)>;
  enum class SaveAnswer { Save, Discard, Cancel };
  using AskSaveHandler = std::function<SaveAnswer(const String&)>;

  // Shows the message and returns once it is dismissed.
  static void MsgBox(const String& message);
  // Asks for the end of the run and returns at once.
  static void Quit(int32_t code);
  // Asks, before something unsaved is dropped, whether to save it, drop it
  // or keep it (the desktop's Save, Discard and Cancel; Escape cancels), and
  // returns the answer. With no handler installed the answer is Cancel, so
  // that nothing is lost unasked.
  static SaveAnswer askSave(const String& message);

  // Reports an exception that escaped an event handler: one message box with
  // the exception's class and message. The run goes on.
  static void UnhandledException(const std::exception& e);

  static void setMsgBoxHandler(MsgBoxHandler handler);
  static void setQuitHandler(QuitHandler handler);
  static void setAskSaveHandler(AskSaveHandler handler);
  // The handlers installed now (empty when none), so that the application
  // can keep a test's recorder and put it back at the end of the run.
  static MsgBoxHandler currentMsgBoxHandler();
  static QuitHandler currentQuitHandler();
  static AskSaveHandler currentAskSaveHandler();
};

inline void MsgBox(const String& message) { Interaction::MsgBox(message); }
inline void Quit(int32_t code) { Interaction::Quit(code); }

}  // namespace platform
