#include "window/Saving.h"

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>

#include "platform/process/Shell.h"

namespace saving {

using platform::Refusal;
using platform::Str;

platform::String savePath(const platform::String& folder, const platform::String& name) {
  if (!name.empty() && name.front() == '/') return name;
  return folder + "/" + name;
}

platform::String fileKey(const platform::String& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  platform::String key(real);
  std::free(real);
  return key;
}

FileIdentity fileIdentity(const platform::String& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.device == b.device && a.inode == b.inode;
}

int32_t lineBreaks(std::string_view text) {
  int32_t n = 0;
  for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++n;
  return n;
}

platform::Result<void> mergeLines(std::string_view content, const std::vector<LineEdit>& edits,
                                  platform::String& merged) {
  // Where each piece starts; one entry more, one past the end plus 1, so
  // that piece p is content[starts[p], starts[p + 1] - 1).
  std::vector<std::size_t> starts;
  starts.reserve(content.size() / 32 + 2);
  starts.push_back(0);
  for (std::size_t at = content.find('\n'); at != std::string_view::npos; at = content.find('\n', at + 1))
    starts.push_back(at + 1);
  starts.push_back(content.size() + 1);
  const auto pieces = static_cast<int64_t>(starts.size()) - 1;
  // A final empty piece is what follows a final LF (or an empty file), not a
  // line.
  const int64_t lineCount = pieces - (content.empty() || content.back() == '\n' ? 1 : 0);
  for (const auto& e : edits) {
    const int64_t number = int64_t{e.index} + 1;
    const int64_t lastNumber = number + lineBreaks(e.expected);
    if (number < 1) return Refusal{"line " + Str(number) + " is not a line number"};
    // A span may end on the empty piece after the final LF (a text ending
    // with LF, written at the last line), and an empty text may stand there
    // (what remains after an empty text was written over such a span).
    if (lastNumber > pieces || (number > lineCount && !e.expected.empty()))
      return Refusal{"line " + Str(std::max(number, lastNumber)) + " is past the file's end (" + Str(lineCount) +
                     (lineCount == 1 ? " line)" : " lines)")};
    const std::size_t from = starts[static_cast<std::size_t>(e.index)];
    if (content.substr(from, starts[static_cast<std::size_t>(lastNumber)] - 1 - from) != e.expected)
      return Refusal{"line " + Str(number) + " no longer holds the text found by the search"};
  }

  // Apply by ascending index; of edits with one index the later one wins.
  std::vector<std::size_t> order(edits.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return edits[a].index < edits[b].index; });
  std::size_t size = content.size();
  for (const auto& e : edits) size += e.text.size();
  platform::String out;
  out.reserve(size);
  std::size_t copied = 0;  // content before this is in `out` or covered
  for (std::size_t k = 0; k < order.size(); ++k) {
    const LineEdit& e = edits[order[k]];
    if (k + 1 < order.size() && edits[order[k + 1]].index == e.index) continue;
    const std::size_t from = std::max(copied, starts[static_cast<std::size_t>(e.index)]);
    out.append(content.substr(copied, from - copied));
    out.append(e.text);
    // The LF that ends the span stays, with everything after it.
    const auto next = static_cast<std::size_t>(e.index) + static_cast<std::size_t>(lineBreaks(e.expected)) + 1;
    copied = std::max(from, std::min(starts[next] - 1, content.size()));
  }
  out.append(content.substr(copied));
  merged = std::move(out);
  return {};
}

platform::String handOffCommand(const platform::String& folder, const platform::StringList& names,
                                const platform::String& quote) {
  platform::String command = platform::Shell::changeFolderCommand(folder, quote) + ";open -a TeXShop ";
  for (const auto& name : names) command += " " + platform::Shell::quotedWord(name, quote);
  return command;
}

}  // namespace saving
