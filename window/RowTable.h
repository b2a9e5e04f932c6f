#pragma once
// The review window's rows and file groups, and what the window knows of the
// files behind them.
//
// Per row: its group, its line in its file, the text that its file holds
// there as far as the window knows (the text first shown, or the text this
// window last wrote there), whether the row's text differs from that, and
// whether its "No" box is ticked. Per group: its first row, its number of
// rows, its file, and whether its "No changes to this file" box is ticked.
//
// Files are told apart by a key (the caller gives the real path), so two
// groups that name one file in different ways, or one file in two runs of
// rows, share what is known of each of its lines: a save through one group
// is expected by the others. Per file the known lines form an array sorted
// by line number; rows of one line share an entry.
//
// After the window writes a row whose text holds k LFs, that text stands on
// k + 1 lines, and every known line below it in the file moves down by k
// (or up, when a text with more LFs is replaced by one with fewer).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/Result.h"
#include "platform/text/Text.h"

class RowTable {
 public:
  struct Group {
    int32_t first = 0;
    int32_t count = 0;
    int32_t file = 0;  // index of its file's known lines
    bool excluded = false;
  };
  // A row's current text, as its control holds it; the view stays valid
  // until that row's text is set or edited, which no call of the table does.
  using TextOf = std::function<std::string_view(int32_t row)>;

  RowTable() = default;
  // Per group its first row and number of rows (consecutive, covering every
  // row) and its file's key; per row its 0-based line index and its text as
  // first shown. Of rows that name one line of one file, the first one's
  // text is what the window knows to be there. The texts are not copied:
  // they must stay as they are while the table lives, and `storage`, when
  // given, is kept for as long as they are used (the buffer they lie in).
  // A text the window writes is held by the table itself from then on.
  RowTable(const std::vector<int32_t>& strtndx, const std::vector<int32_t>& linecount,
           const platform::StringList& groupFileKeys, const std::vector<int32_t>& rowLines,
           std::span<const std::string_view> rowTexts, std::shared_ptr<const void> storage = nullptr);

  int32_t rowCount() const { return static_cast<int32_t>(rows_.size()); }
  int32_t groupCount() const { return static_cast<int32_t>(groups_.size()); }
  const Group& group(int32_t g) const { return groups_[static_cast<std::size_t>(g)]; }
  int32_t groupOf(int32_t row) const { return row_(row).group; }
  // 0-based; below 0 for a line number that names no line.
  int32_t line(int32_t row) const { return known_(row).line; }
  std::string_view known(int32_t row) const { return known_(row).text; }
  bool differs(int32_t row) const { return row_(row).differs; }
  bool excluded(int32_t row) const { return row_(row).excluded; }

  void setExcluded(int32_t row, bool excluded) { rows_[static_cast<std::size_t>(row)].excluded = excluded; }
  void setGroupExcluded(int32_t g, bool excluded) { groups_[static_cast<std::size_t>(g)].excluded = excluded; }

  // The row now shows `text`; gives whether it differs from what its file
  // holds as far as the window knows.
  bool noteText(int32_t row, std::string_view text);

  // The groups that a save writes, ascending: not excluded, and with a row
  // that differs and is not excluded.
  std::vector<int32_t> chosenGroups() const;
  // How many files the groups name: a file in several groups, or named in
  // several ways, counts once.
  int32_t fileCount(const std::vector<int32_t>& groups) const;
  // The rows of group g that a save writes, ascending.
  std::vector<int32_t> rowsToWrite(int32_t g) const;

  // Puts the texts of `rows` (all of one group) into `content`, the text of
  // its file, each in place of the lines that the window knows it to stand
  // on, once every one of them is found there (see saving::mergeLines); the
  // result goes to `merged`. Refused with the reason otherwise, `merged`
  // left as it was.
  platform::Result<void> merge(const std::vector<int32_t>& rows, const TextOf& text, std::string_view content,
                               platform::String& merged) const;

  // What noteWritten changed for the controls.
  struct Changes {
    std::vector<int32_t> moved;       // rows whose line moved, ascending
    std::vector<int32_t> recoloured;  // rows whose `differs` changed, ascending
    // Rows that show a written line with another text: each is to show
    // known(row) now. Ascending.
    std::vector<int32_t> retexted;
  };
  // Gives whether a row is still to be written by a later group of the save
  // under way.
  using StillToWrite = std::function<bool(int32_t row)>;
  // The merged lines of `rows` were written: their texts are now what the
  // file holds at their lines, and the lines below each move by the LFs
  // that it added or removed. Every other row that shows a written line
  // (the line written twice, once more through a later group, by another
  // name, or a row whose text lost to a later row's) takes the text written
  // there and no longer differs, so that no later save can put an older
  // text back. Two kinds of row keep their own text, and differ by it: one
  // that `stillToWrite` names, and a changed row kept out of the save by its
  // own or its group's "No" box (what was typed there is never dropped). `text` is asked for every row of that file whose line
  // was written.
  Changes noteWritten(const std::vector<int32_t>& rows, const TextOf& text,
                      const StillToWrite& stillToWrite = nullptr);

 private:
  struct Row {
    int32_t group = 0;
    int32_t slot = 0;  // index into its file's known lines
    bool differs = false;
    bool excluded = false;
  };
  struct KnownLine {
    int32_t line = 0;
    // The write whose bytes `text` lies in, from 1 (see File::writes); 0 for
    // the caller's storage.
    uint32_t write = 0;
    std::string_view text;
  };
  // The texts of one write, end to end, and how many known lines still lie
  // in them: freed when the last of them is written again.
  struct Write {
    std::shared_ptr<const platform::String> bytes;
    int32_t lines = 0;
  };
  struct File {
    std::vector<KnownLine> lines;  // ascending by line; their spans never overlap
    std::vector<int32_t> rows;     // every row of the file, ascending
    std::vector<Write> writes;
  };

  const Row& row_(int32_t row) const { return rows_[static_cast<std::size_t>(row)]; }
  const KnownLine& known_(int32_t row) const {
    const Row& r = row_(row);
    return files_[static_cast<std::size_t>(groups_[static_cast<std::size_t>(r.group)].file)]
        .lines[static_cast<std::size_t>(r.slot)];
  }
  File& fileOf(int32_t row) {
    return files_[static_cast<std::size_t>(groups_[static_cast<std::size_t>(row_(row).group)].file)];
  }

  std::vector<Row> rows_;
  std::vector<Group> groups_;
  std::vector<File> files_;
  std::shared_ptr<const void> storage_;
};
