// The review window's saving: "Save changes", the hand-off to the TeX
// editor, and the question before closing with unsaved rows.
#include <exception>
#include <future>
#include <new>
#include <optional>
#include <system_error>

#include "platform/files/FolderItem.h"
#include "platform/files/TextInputStream.h"
#include "platform/files/TextOutputStream.h"
#include "platform/process/Shell.h"
#include "platform/runtime/IOException.h"
#include "platform/ui/Interaction.h"
#include "startup/Module1.h"
#include "window/Saving.h"
#include "window/Window2.h"

using platform::String;

namespace {

// The platform's message names the file and the system's reason.
String notSaved(const platform::IOException& e) { return e.message() + ". The file was not saved."; }

// Writes `content` to the item's file on a thread of its own; the future
// gives nothing when the file was written, else the sentence that tells why
// it was not. Every failure of the write ends there, whatever was thrown,
// so that one file's failure never stops the save of the others. Where no
// thread can be started, the write runs when the result is asked for.
std::future<platform::Result<void>> startWrite(platform::FolderItemPtr item, std::shared_ptr<const String> content) {
  const auto write = [item = std::move(item), content = std::move(content)]() -> platform::Result<void> {
    const auto refused = [&item](const String& reason) {
      return platform::Refusal{"Cannot write " + item->POSIXPath() + ": " + reason + ". The file was not saved."};
    };
    try {
      auto out = platform::TextOutputStream::Create(item);
      out->Write(content);
      out->Close();
      return {};
    } catch (const platform::IOException& e) {
      return platform::Refusal{notSaved(e)};
    } catch (const std::bad_alloc&) {
      return refused("there is not enough memory");
    } catch (const std::exception& e) {
      return refused(e.what());
    } catch (...) {
      return refused("an unexpected failure");
    }
  };
  try {
    return std::async(std::launch::async, write);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, write);
  }
}

// Row i's text as its text area holds it.
RowTable::TextOf textsOf(platform::SetMembers<platform::TextArea> texts) {
  return [texts](int32_t i) { return texts[static_cast<std::size_t>(i)]->textView(); };
}

}  // namespace

platform::Result<std::shared_ptr<const String>> Window2::mergeGroup(const String& path,
                                                                   const platform::FolderItemPtr& item,
                                                                   const std::vector<int32_t>& rows) {
  if (!item || !item->Exists()) return platform::Refusal{"Can't locate file " + path};
  String content;
  try {
    auto in = platform::TextInputStream::Open(item);
    content = in->ReadAll();
    in->Close();
  } catch (const platform::IOException& e) {
    return platform::Refusal{notSaved(e)};
  }
  String merged;
  const platform::Result<void> merging = table_.merge(rows, textsOf(rowTexts_), content, merged);
  if (!merging) {
    Module1::lines = platform::TextList::Split(std::move(content), Module1::lf);
    return platform::Refusal{"The file " + path + " was not saved: " + merging.reason() + "."};
  }
  // One text, written and kept as the lines.
  auto written = std::make_shared<const String>(std::move(merged));
  Module1::lines = platform::TextList::Split(written, Module1::lf);
  return std::shared_ptr<const String>(std::move(written));
}

void Window2::noteGroupWritten(const std::vector<int32_t>& rows, const RowTable::StillToWrite& stillToWrite) {
  const RowTable::Changes changes = table_.noteWritten(rows, textsOf(rowTexts_), stillToWrite);
  for (int32_t j : changes.moved)
    rowNumbers_[static_cast<std::size_t>(j)]->setText(platform::Str(int64_t{table_.line(j)} + 1));
  for (int32_t j : changes.retexted) rowTexts_[static_cast<std::size_t>(j)]->setText(String(table_.known(j)));
  for (int32_t j : changes.recoloured)
    rowNumbers_[static_cast<std::size_t>(j)]->setTextColor(table_.differs(j) ? kChangedColor : kUnchangedColor);
}

std::vector<int32_t> Window2::unsavedGroups() {
  if (!activated) return {};
  readExclusions();
  return table_.chosenGroups();
}

void Window2::PushButton2_Action(platform::PushButton&) { saveChanges(); }

// Files are written one after another, each on a thread of its own while
// the window reads and merges the next group's file; the fsync that each
// write ends with then costs no time of the window's. Everything the user
// sees happens in group order, as if the files were saved one by one: a
// group's write is finished (its failure told, or the rows marked written)
// before any later group says anything, and before a later group that names
// the same file (by any name) is read.
bool Window2::saveChanges() {
  if (!activated) return true;
  const std::vector<int32_t> chosen = unsavedGroups();
  if (chosen.empty()) return true;
  // Which rows each group writes is settled before any file is written: a
  // save through one name of a file must not make another group write its
  // unchanged rows back, and a row that a later group writes keeps its text
  // until then, so that of two rows of one line the later one's is written.
  std::vector<std::vector<int32_t>> rowsOf;
  rowsOf.reserve(chosen.size());
  for (int32_t g : chosen) rowsOf.push_back(table_.rowsToWrite(g));
  std::vector<std::size_t> writtenBy(static_cast<std::size_t>(table_.rowCount()), 0);  // chosen index + 1
  for (std::size_t c = 0; c < chosen.size(); ++c)
    for (int32_t i : rowsOf[c]) writtenBy[static_cast<std::size_t>(i)] = c + 1;
  bool allWritten = true;

  platform::StringList written;
  struct InFlight {
    std::size_t chosenIndex;
    saving::FileIdentity file;
    std::future<platform::Result<void>> outcome;
  };
  std::optional<InFlight> inFlight;
  const auto finish = [&] {
    if (!inFlight) return;
    InFlight done = std::move(*inFlight);
    inFlight.reset();
    const platform::Result<void> result = done.outcome.get();
    if (!result) {
      allWritten = false;
      platform::MsgBox(result.reason());
      return;
    }
    noteGroupWritten(rowsOf[done.chosenIndex], [&writtenBy, after = done.chosenIndex + 1](int32_t i) {
      return writtenBy[static_cast<std::size_t>(i)] > after;
    });
    written.push_back(Module1::filelist[static_cast<std::size_t>(chosen[done.chosenIndex])]);
  };
  try {
    for (std::size_t c = 0; c < chosen.size(); ++c) {
      const int32_t g = chosen[c];
      const String path = saving::savePath(Module1::pdir, Module1::filelist[static_cast<std::size_t>(g)]);
      const saving::FileIdentity file = saving::fileIdentity(path);
      if (inFlight && (saving::sameFile(inFlight->file, file) ||
                       table_.group(chosen[inFlight->chosenIndex]).file == table_.group(g).file))
        finish();
      platform::FolderItemPtr item = platform::GetFolderItem(path, 1);
      platform::Result<std::shared_ptr<const String>> merged = mergeGroup(path, item, rowsOf[c]);
      finish();
      if (!merged) {
        allWritten = false;
        platform::MsgBox(merged.reason());
        continue;
      }
      inFlight = InFlight{c, file, startWrite(std::move(item), std::move(merged).value())};
    }
    finish();
  } catch (...) {
    // A write already under way still ends as it would have, and is told.
    finish();
    throw;
  }

  platform::Shell shell;
  shell.setMode(0);
  shell.TimeOut = 10000;
  const String command = saving::handOffCommand(Module1::pdir, written, Module1::sq);
  platform::MsgBox(command);
  shell.Execute(command);
  return allWritten;
}

bool Window2::CancelClose() {
  const std::vector<int32_t> chosen = unsavedGroups();
  if (chosen.empty()) return false;
  const int32_t files = table_.fileCount(chosen);
  const String count = files == 1 ? String("1 file") : platform::Str(int64_t{files}) + " files";
  switch (platform::Interaction::askSave("There are unsaved changes in " + count +
                                         ". Save them before closing?")) {
    case platform::Interaction::SaveAnswer::Save:
      // A file not written keeps the window, its rows still red, so that
      // nothing typed is lost; the user can set the cause right and close
      // again.
      return !saveChanges();
    case platform::Interaction::SaveAnswer::Discard:
      return false;
    case platform::Interaction::SaveAnswer::Cancel:
      break;
  }
  return true;
}
