#pragma once
// The values that the start-up routine and the window share for the whole
// run, and the start-up routine itself. Everything runs on the user-interface
// thread; nothing is locked.
#include "platform/files/FolderItem.h"
#include "platform/runtime/Result.h"
#include "platform/text/Text.h"
#include "platform/text/TextList.h"

class Module1 {
 public:
  // In the order of initialisation.
  static platform::String lf;            // the line feed, once init has begun
  // The per-row lists refer into the search's output, held once (see
  // TextList); a text written later is held by the list itself.
  static platform::TextList lines;      // the search's output lines, then each row's text
  static platform::TextList filename;   // per row, the file name as the search printed it
  static platform::TextList lineno;     // per row, its line number as text
  static platform::String sq;            // the apostrophe, once init has begun
  static platform::StringList filelist;   // per file group, its file name relative to pdir
  static platform::String pdir;          // the main file's folder, absolute, no final "/" ("" for the root)
  static bool quitnow;                   // True once start-up has failed
  static platform::TextList origlines;  // per row, its text as first shown
  static platform::FolderItemPtr prefsfile;  // the preferences file's item; nil when it cannot be made

  // The end of every message that says the window's placement cannot be
  // stored (the start-up routine's and the window's when it closes).
  static const platform::String kNotRemembered;

  // Gives every value its initial value, in the order above.
  static void RuntimeInitializers();
  // Empties and releases every value but quitnow, in the same order.
  static void RuntimeFinalizers();

  // The start-up routine: request and include scan, line search, placement.
  // A start-up failure shows one message, sets quitnow, asks to quit with 0
  // and returns at once.
  static void init();

  // The line search's shell command: changes into `folder` ("/" when it is
  // empty), then runs grep
  // over `files` for the fixed text `searchText`, ignoring case. The folder,
  // the search text and every file name are quoted with `sq` (the
  // apostrophe), each apostrophe inside written '\'' , and "--" ends the options, so no name can run
  // a command or pass for an option.
  static platform::String searchCommand(const platform::String& folder,
                                        const platform::String& searchText,
                                        const platform::StringList& files);
  // The names that `mainText` pulls in with "\include{" (each name up to the
  // first "}" with ".tex" appended), in order; an include whose line holds a
  // "%" before it (other than an escaped "\%") is commented out, one whose
  // "}" is missing before the next include or the end is skipped.
  static platform::StringList includedFiles(const platform::String& mainText);

 private:
  // What the request asks for.
  struct Request {
    platform::String searchText;
    platform::StringList files;  // the main file first, then its includes
  };
  // The stages of init; a refusal's reason is the start-up failure's
  // message.
  static platform::Result<Request> readRequest();
  static platform::Result<void> searchLines(const platform::String& searchText, const platform::StringList& files);
  static void placeWindow(const platform::String& searchText);
  // The preferences file's fields, or none when it cannot be used; sets
  // prefsfile when the file exists or was created.
  static platform::StringList readPlacement();
  // The item's whole text; refused with the path and the system's reason.
  static platform::Result<platform::String> readText(const platform::FolderItemPtr& item);
  // The start-up failure: one message, quitnow, a quit with 0.
  static void fail(const platform::String& message);
};
