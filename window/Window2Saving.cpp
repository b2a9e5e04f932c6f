// The review window's saving: "Save changes", the hand-off to the TeX
// editor, and the question before closing with unsaved rows.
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

bool Window2::saveGroup(int32_t g, const std::vector<int32_t>& rows) {
  const String path = saving::savePath(Module1::pdir, Module1::filelist[static_cast<std::size_t>(g)]);
  platform::FolderItemPtr item = platform::GetFolderItem(path, 1);
  if (!item || !item->Exists()) {
    platform::MsgBox("Can't locate file " + path);
    return false;
  }
  // The platform's message names the file and the system's reason.
  const auto ioFailed = [](const platform::IOException& e) {
    platform::MsgBox(e.message() + ". The file was not saved.");
    return false;
  };
  String content;
  try {
    auto in = platform::TextInputStream::Open(item);
    content = in->ReadAll();
    in->Close();
  } catch (const platform::IOException& e) {
    return ioFailed(e);
  }
  const auto textOf = [this](int32_t j) -> const String& { return rowTexts_[static_cast<std::size_t>(j)]->Text(); };
  String merged;
  const platform::Result<void> merging = table_.merge(rows, textOf, content, merged);
  // `lines` holds the file's lines: as read when the save is refused, with
  // the changed rows in place otherwise.
  if (!merging) {
    Module1::lines = platform::TextList::Split(std::move(content), Module1::lf);
    platform::MsgBox("The file " + path + " was not saved: " + merging.reason() + ".");
    return false;
  }
  // One text, written and kept as the lines.
  const auto written = std::make_shared<const String>(std::move(merged));
  Module1::lines = platform::TextList::Split(written, Module1::lf);

  try {
    auto out = platform::TextOutputStream::Create(item);
    out->Write(written);
    out->Close();
  } catch (const platform::IOException& e) {
    return ioFailed(e);
  }
  const RowTable::Changes changes = table_.noteWritten(rows, textOf);
  for (int32_t j : changes.moved)
    rowNumbers_[static_cast<std::size_t>(j)]->setText(platform::Str(int64_t{table_.line(j)} + 1));
  for (int32_t j : changes.recoloured)
    rowNumbers_[static_cast<std::size_t>(j)]->setTextColor(table_.differs(j) ? kChangedColor : kUnchangedColor);
  return true;
}

std::vector<int32_t> Window2::unsavedGroups() {
  if (!activated) return {};
  readExclusions();
  return table_.chosenGroups();
}

void Window2::PushButton2_Action(platform::PushButton&) {
  if (!activated) return;
  const std::vector<int32_t> chosen = unsavedGroups();
  if (chosen.empty()) return;
  // Which rows each group writes is settled before any file is written: a
  // save through one name of a file must not make another group write its
  // unchanged rows back.
  std::vector<std::vector<int32_t>> rowsOf;
  rowsOf.reserve(chosen.size());
  for (int32_t g : chosen) rowsOf.push_back(table_.rowsToWrite(g));

  platform::StringList written;
  for (std::size_t c = 0; c < chosen.size(); ++c)
    if (saveGroup(chosen[c], rowsOf[c])) written.push_back(Module1::filelist[static_cast<std::size_t>(chosen[c])]);

  platform::Shell shell;
  shell.setMode(0);
  shell.TimeOut = 10000;
  const String command = saving::handOffCommand(Module1::pdir, written);
  platform::MsgBox(command);
  shell.Execute(command);
}

bool Window2::CancelClose() {
  const std::size_t files = unsavedGroups().size();
  if (files == 0) return false;
  const String count = files == 1 ? String("1 file") : platform::Str(static_cast<int64_t>(files)) + " files";
  switch (platform::Interaction::askSave("There are unsaved changes in " + count +
                                         ". Save them before closing?")) {
    case platform::Interaction::SaveAnswer::Save: {
      platform::PushButton* saveChanges = PushButton2();
      PushButton2_Action(*saveChanges);
      return false;
    }
    case platform::Interaction::SaveAnswer::Discard:
      return false;
    case platform::Interaction::SaveAnswer::Cancel:
      break;
  }
  return true;
}
