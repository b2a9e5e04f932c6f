#include "startup/Module1.h"

#include <array>

#include "platform/runtime/IOException.h"
#include "platform/ui/Interaction.h"
#include "platform/text/Lists.h"
#include "platform/runtime/NilObjectException.h"
#include "platform/ui/ScreenFit.h"
#include "platform/process/Shell.h"
#include "platform/files/SpecialFolder.h"
#include "platform/ui/TextEdit.h"
#include "platform/files/TextInputStream.h"
#include "platform/files/TextOutputStream.h"
#include "platform/ui/Window.h"

using platform::FolderItemPtr;
using platform::Refusal;
using platform::Result;
using platform::String;
using platform::StringList;

namespace {

const String kPrefsDefault = "50,50,950,700";
constexpr std::array<int32_t, 4> kBoundsDefault = {50, 50, 950, 700};

// The file's whole content, read as the bytes it holds. A file that cannot
// be opened or read raises IOException, whose message names the path and
// the system's reason.
String readWhole(const FolderItemPtr& item) {
  auto in = platform::TextInputStream::Open(item);
  String text = in->ReadAll();
  in->Close();
  return text;
}

// True when the field starts, after blanks, with a decimal number that Val
// reads: an optional sign, then a digit or a "." followed by a digit.
bool startsWithNumber(const String& field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  if (i < field.size() && field[i] == '.') ++i;
  return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

// The one window, found or made by its class name.
platform::Window& theWindow() {
  platform::Window* w = platform::Window::implicitInstance("Window2");
  if (!w) throw platform::NilObjectException("Window2 could not be made");
  return *w;
}

}  // namespace

String Module1::lf;
platform::TextList Module1::lines;
platform::TextList Module1::filename;
platform::TextList Module1::lineno;
String Module1::sq;
StringList Module1::filelist;
String Module1::pdir;
bool Module1::quitnow = false;
platform::TextList Module1::origlines;
FolderItemPtr Module1::prefsfile;
const String Module1::kNotRemembered = "The window's position and size will not be remembered.";

void Module1::RuntimeInitializers() {
  lf.clear();
  lines = StringList();
  filename = StringList();
  lineno = StringList();
  sq.clear();
  filelist = StringList();
  pdir.clear();
  quitnow = false;
  origlines = StringList();
  prefsfile.reset();
}

void Module1::RuntimeFinalizers() {
  lf.clear();
  lines.clear();
  filename.clear();
  lineno.clear();
  sq.clear();
  filelist.clear();
  pdir.clear();
  origlines.clear();
  prefsfile.reset();
}

void Module1::init() {
  const Result<Request> request = readRequest();
  if (!request) return fail(request.reason());
  const Result<void> searched = searchLines(request.value().searchText, request.value().files);
  if (!searched) return fail(searched.reason());
  placeWindow(request.value().searchText);
}

void Module1::fail(const String& message) {
  platform::MsgBox(message);
  quitnow = true;
  platform::Quit(0);
}

Result<String> Module1::readText(const FolderItemPtr& item) {
  try {
    return readWhole(item);
  } catch (const platform::IOException& e) {
    return Refusal{e.message() + "."};
  }
}

// The request "srchincl.txt" in the temporary-items folder: line 1 the search
// text as it stands, line 2 the main file's path, trimmed. Sets lf, sq and,
// once the main file is found, pdir; gives the search text and the files to
// search, the main file first. A request or main file that exists but cannot
// be read (a folder, say, or one closed to the user) fails with the path and
// the system's reason.
Result<Module1::Request> Module1::readRequest() {
  lf = platform::Chr(10);
  sq = platform::Chr(39);

  FolderItemPtr temporary = platform::SpecialFolder::Temporary();
  FolderItemPtr request = temporary ? temporary->Child("srchincl.txt") : nullptr;
  if (!request || !request->Exists()) return Refusal{"Cannot locate file srchincl.txt in TemporaryItems. Bailing out."};

  const Result<String> requestText = readText(request);
  if (!requestText) return Refusal{requestText.reason()};
  StringList requestLines = platform::Split(requestText.value(), lf);
  if (platform::Ubound(requestLines) < 1) return Refusal{"Insufficient data in srchincl.txt"};
  if (platform::LenB(requestLines[0]) == 0) return Refusal{"Empty search string"};
  String path = platform::Trim(requestLines[1]);
  if (platform::LenB(path) == 0) return Refusal{"Empty path to file"};
  Request asked;
  asked.searchText = requestLines[0];
  FolderItemPtr mainItem = platform::GetFolderItem(path, 1);
  if (!mainItem || !mainItem->Exists()) return Refusal{"No file found at " + path};

  // Everything below (the search, every save, the hand-off) works in the
  // main file's folder as an absolute path: a name without a folder is taken
  // in the program's working folder, once, here.
  StringList pieces = platform::Split(mainItem->POSIXPath(), "/");
  String mainName = pieces[platform::Ubound(pieces)];
  platform::Remove(pieces, platform::Ubound(pieces));
  pdir = platform::Join(pieces, "/");

  const Result<String> mainText = readText(mainItem);
  if (!mainText) return Refusal{mainText.reason()};
  asked.files = StringList{mainName};
  for (String& name : includedFiles(mainText.value())) asked.files.push_back(std::move(name));
  return asked;
}

StringList Module1::includedFiles(const String& mainText) {
  StringList names;
  StringList pieces = platform::Split(mainText, "\\include{");
  const int32_t last = platform::Ubound(pieces);
  for (int32_t i = 1; i <= last; ++i) {
    // The line head: what precedes this include since the last line feed
    // (or since the previous include on the same line).
    const String& before = pieces[i - 1];
    const std::size_t lineStart = before.rfind('\n');
    const String head =
        platform::ReplaceAll(lineStart == String::npos ? before : before.substr(lineStart + 1), "\\%", "");
    if (platform::InStr(head, "%") > 0) continue;
    int32_t close = platform::InStr(pieces[i], "}");
    if (close == 0) continue;
    names.push_back(platform::Left(pieces[i], close - 1) + ".tex");
  }
  return names;
}

String Module1::searchCommand(const String& folder, const String& searchText, const StringList& files) {
  StringList words;
  using platform::Shell;
  for (const String& name : files) words.push_back(Shell::quotedWord(name, sq));
  return Shell::changeFolderCommand(folder, sq) + ";/usr/bin/grep -aFHni -e " + Shell::quotedWord(searchText, sq) +
         " -- " +
         platform::Join(words, " ");
}

// Runs grep once over every file and keeps its output lines, in its order,
// in lines. Output past the shell's limit fails the start, whatever grep's
// exit status: its last line is cut and the files after it are missing, so
// no part of it is shown as rows. An exit status above 1 (a missing file,
// say, or a search that timed out) fails with grep's whole output, even
// when other files matched. The output is kept once; each line refers into
// it.
Result<void> Module1::searchLines(const String& searchText, const StringList& files) {
  platform::Shell shell;
  shell.TimeOut = 2000;
  shell.setMode(0);
  shell.Execute(searchCommand(pdir, searchText, files));
  const int32_t status = shell.ErrorCode();
  if (shell.outputCut())
    return Refusal{"The search text matches too many lines to show: grep's output is longer than the limit of " +
                   platform::Shell::outputLimitText() + "."};
  String output = shell.takeResult();
  if (status > 1) return Refusal{"Error running grep: " + output};

  lines = platform::TextList::Split(std::move(output), lf);
  while (platform::Ubound(lines) >= 0 && lines.back().empty()) lines.pop_back();
  if (platform::Ubound(lines) < 0) return Refusal{"No case-insensitive matches found in main file or includes"};
  return {};
}

// Reads the preferences file "QuorvanePrefs" in the application-data folder,
// creating it with the default bounds when missing, places the window by its
// first four fields (a missing field, or one that starts with no number,
// takes its default), keeps the window's top edge on a screen, fills "Search
// for" and shows the window. The first access makes the window, whose Open
// event reads the lines.
//
// The placement is a convenience and never stops the start: preferences
// that cannot be read give the defaults; a file that cannot be created, and
// something other than a regular file standing in its place (a folder, a
// named pipe, a link to a device), say once that the placement will not be
// remembered, and prefsfile stays nil so that closing does not try again.
void Module1::placeWindow(const String& searchText) {
  const StringList fields = readPlacement();
  std::array<int32_t, 4> bounds = kBoundsDefault;
  for (std::size_t k = 0; k < bounds.size() && k < fields.size(); ++k)
    if (startsWithNumber(fields[k])) bounds[k] = platform::CInt32(platform::Val(fields[k]));

  theWindow().setLeft(bounds[0]);
  theWindow().setTop(bounds[1]);
  theWindow().setWidth(bounds[2]);
  theWindow().setHeight(bounds[3]);
  platform::keepOnScreen(theWindow());
  theWindow().lookupAs<platform::TextField>("TextField3")->setText(searchText);
  theWindow().Show();
}

StringList Module1::readPlacement() {
  FolderItemPtr appData = platform::SpecialFolder::ApplicationData();
  if (!appData) {
    platform::MsgBox("There is no configuration folder. " + kNotRemembered);
    return {};
  }
  FolderItemPtr prefs = appData->Child("QuorvanePrefs");
  // Neither read nor written: reading a named pipe or a device would wait
  // or never end, and writing would block on a pipe or replace a folder.
  if (const String reason = prefs->notAFileReason(); !reason.empty()) {
    platform::MsgBox("Cannot use " + prefs->POSIXPath() + ": " + reason + ". " + kNotRemembered);
    return {};
  }
  if (!prefs->Exists()) {
    try {
      auto out = platform::TextOutputStream::Create(prefs);
      out->Write(kPrefsDefault);
      out->Close();
    } catch (const platform::IOException& e) {
      platform::MsgBox(e.message() + ". " + kNotRemembered);
      return {};
    }
  }
  prefsfile = prefs;
  try {
    return platform::Split(readWhole(prefs), ",");
  } catch (const platform::IOException&) {
    return {};
  }
}
