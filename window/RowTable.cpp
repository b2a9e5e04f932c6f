/*
 * Keeps, per row, its group, its known-line slot and whether its typed text differs, and per file
 * the known lines that its rows read. The constructor groups rows into files by key and gives rows
 * on one line a shared slot. noteText, chosenGroups and rowsToWrite pick changed rows not kept out
 * by a box, and merge turns them into edits for saving::mergeLines. noteWritten then records their
 * texts as the file's known lines and shifts the line numbers below them.
 */
#include "window/RowTable.h"

#include <algorithm>
#include <map>

#include "window/Saving.h"

using platform::String;

// The known lines keep views into rowTexts, so the table holds storage for its own lifetime.
RowTable::RowTable(const std::vector<int32_t>& strtndx, const std::vector<int32_t>& linecount,
                   const platform::StringList& groupFileKeys, const std::vector<int32_t>& rowLines,
                   std::span<const std::string_view> rowTexts, std::shared_ptr<const void> storage)
    : storage_(std::move(storage)) {
  rows_.resize(rowLines.size());
  std::map<String, int32_t> fileByKey;
  for (std::size_t g = 0; g < strtndx.size(); ++g) {
    // Groups with equal keys share one file: keys a, b, a give files 0, 1, 0.
    auto [it, added] = fileByKey.emplace(groupFileKeys[g], static_cast<int32_t>(files_.size()));
    if (added) files_.emplace_back();
    groups_.push_back({strtndx[g], linecount[g], it->second, false});
    for (int32_t i = strtndx[g]; i < strtndx[g] + linecount[g]; ++i) {
      rows_[static_cast<std::size_t>(i)].group = static_cast<int32_t>(g);
      files_[static_cast<std::size_t>(it->second)].rows.push_back(i);
    }
  }
  for (File& file : files_) {
    // A file's groups need not be adjacent, so its rows are sorted by index.
    std::sort(file.rows.begin(), file.rows.end());
    std::vector<int32_t> byLine = file.rows;
    const auto lineOrder = [&](int32_t a, int32_t b) {
      return rowLines[static_cast<std::size_t>(a)] < rowLines[static_cast<std::size_t>(b)];
    };
    // The search prints each file's lines in order; only a file in several
    // groups needs sorting.
    if (!std::is_sorted(byLine.begin(), byLine.end(), lineOrder))
      std::stable_sort(byLine.begin(), byLine.end(), lineOrder);
    file.lines.reserve(byLine.size());
    for (int32_t i : byLine) {
      const int32_t line = rowLines[static_cast<std::size_t>(i)];
      if (file.lines.empty() || file.lines.back().line != line)
        file.lines.push_back({line, 0, rowTexts[static_cast<std::size_t>(i)]});
      rows_[static_cast<std::size_t>(i)].slot = static_cast<int32_t>(file.lines.size()) - 1;
    }
  }
}

bool RowTable::noteText(int32_t row, std::string_view text) {
  const bool differs = text != known(row);
  rows_[static_cast<std::size_t>(row)].differs = differs;
  return differs;
}

std::vector<int32_t> RowTable::chosenGroups() const {
  std::vector<int32_t> chosen;
  for (int32_t g = 0; g < groupCount(); ++g) {
    const Group& group = groups_[static_cast<std::size_t>(g)];
    if (group.excluded) continue;
    for (int32_t i = group.first; i < group.first + group.count; ++i) {
      if (differs(i) && !excluded(i)) {
        chosen.push_back(g);
        break;
      }
    }
  }
  return chosen;
}

// Counts distinct files after sort and unique: groups on files 0, 1, 0 give 2.
int32_t RowTable::fileCount(const std::vector<int32_t>& groups) const {
  std::vector<int32_t> files;
  files.reserve(groups.size());
  for (int32_t g : groups) files.push_back(group(g).file);
  std::sort(files.begin(), files.end());
  return static_cast<int32_t>(std::unique(files.begin(), files.end()) - files.begin());
}

std::vector<int32_t> RowTable::rowsToWrite(int32_t g) const {
  std::vector<int32_t> rows;
  const Group& group = groups_[static_cast<std::size_t>(g)];
  for (int32_t i = group.first; i < group.first + group.count; ++i)
    if (differs(i) && !excluded(i)) rows.push_back(i);
  return rows;
}

platform::Result<void> RowTable::merge(const std::vector<int32_t>& rows, const TextOf& text,
                                       std::string_view content, String& merged) const {
  std::vector<saving::LineEdit> edits;
  edits.reserve(rows.size());
  for (int32_t i : rows) edits.push_back({line(i), known(i), text(i)});
  return saving::mergeLines(content, edits, merged);
}

RowTable::Changes RowTable::noteWritten(const std::vector<int32_t>& rows, const TextOf& text,
                                        const StillToWrite& stillToWrite) {
  Changes changes;
  if (rows.empty()) return changes;
  // All rows are taken to belong to the first row's file.
  File& file = fileOf(rows.front());
  // Per known line, the text now written there (the later row's of a line)
  // and the row whose text it is, or -1.
  std::vector<std::string_view> written(file.lines.size());
  std::vector<int32_t> writer(file.lines.size(), -1);
  // When two rows share a slot, the later one in rows gives the written text.
  for (int32_t i : rows) {
    const auto s = static_cast<std::size_t>(row_(i).slot);
    written[s] = text(i);
    writer[s] = i;
  }
  // The written texts, in one buffer that their known lines share.
  auto buffer = std::make_shared<String>();
  std::size_t size = 0;
  for (std::string_view w : written) size += w.size();
  buffer->reserve(size);
  for (std::string_view w : written) buffer->append(w);
  file.writes.push_back({buffer, 0});
  // A 1-based write number, so that 0 in a known line's write means it still reads from the
  // constructor's texts.
  const auto write = static_cast<uint32_t>(file.writes.size());
  std::vector<bool> movedSlot(file.lines.size(), false);
  int32_t shift = 0;
  std::size_t at = 0;
  for (std::size_t s = 0; s < file.lines.size(); ++s) {
    KnownLine& k = file.lines[s];
    if (shift != 0) {
      k.line += shift;
      movedSlot[s] = true;
    }
    if (writer[s] >= 0) {
      const std::string_view text(buffer->data() + at, written[s].size());
      at += text.size();
      shift += saving::lineBreaks(text) - saving::lineBreaks(k.text);
      k.text = text;
      if (k.write != 0) {
        Write& before = file.writes[k.write - 1];
        if (--before.lines == 0) before.bytes.reset();
      }
      k.write = write;
      ++file.writes.back().lines;
    }
  }
  for (int32_t i : file.rows) {
    Row& r = rows_[static_cast<std::size_t>(i)];
    const auto s = static_cast<std::size_t>(r.slot);
    if (movedSlot[s]) changes.moved.push_back(i);
    if (writer[s] < 0) continue;
    bool differs = false;
    // A row that shares a written line but holds other typed text either stays marked, when it is
    // still to be written or kept out by a box, or is given the line's new text.
    if (writer[s] != i && text(i) != file.lines[s].text) {
      // A changed row kept out of the save by a "No" box keeps what was
      // typed into it, as does a row that a later group still writes.
      const bool keptOut = r.excluded || groups_[static_cast<std::size_t>(r.group)].excluded;
      if ((stillToWrite && stillToWrite(i)) || (r.differs && keptOut))
        differs = true;
      else
        changes.retexted.push_back(i);
    }
    // The writing rows end unmarked, so they are recoloured whenever they were marked before.
    if (differs != r.differs) changes.recoloured.push_back(i);
    r.differs = differs;
  }
  return changes;
}
