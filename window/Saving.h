#pragma once
// Saving, as data: where a group's file is and which file it is, the merge
// of rows' texts into a file's text with its check that the file still holds
// what the window expects, and the command that hands the saved files to
// the TeX editor. Nothing here touches a control or a file's bytes on disk.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/Result.h"
#include "platform/text/Text.h"

namespace saving {

// The path of a file named as the line search printed it: an absolute name
// as it is, any other name within the main file's folder.
platform::String savePath(const platform::String& folder, const platform::String& name);

// What tells files apart: the path with every symbolic link, "." and ".."
// resolved, so that two names of one file give one key. A path that cannot
// be resolved (a missing file) is its own key.
platform::String fileKey(const platform::String& path);

// A file as the system knows it (device and inode): every name of one file,
// hard links included, gives one identity. `known` is false when the path
// names no file that can be looked at; such identities match nothing.
struct FileIdentity {
  bool known = false;
  unsigned long long device = 0, inode = 0;
};
FileIdentity fileIdentity(const platform::String& path);
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// One row's text put into a file.
struct LineEdit {
  int32_t index;              // 0-based index of the first line covered
  std::string_view expected;  // what the covered lines hold, joined at LF
  std::string_view text;      // what replaces them
};

// Puts rows' texts into a file's text, after checking that the file still
// holds what the window expects there.
//
// The file's lines are its text split at LF: a text ending with LF has an
// empty last piece, which is no line of its own, so the merged text keeps
// the final LF or its absence, its CRs and every byte not covered as read.
// An edit covers the lines that its expected text spans (one, plus one per
// LF in it) from its index on, and puts its new text there, so a text with
// k LFs stands on k + 1 lines.
//
// Every edit is checked against `content` before any is applied. When all
// hold, `merged` becomes the content with the edits in place (one pass, one
// copy). Otherwise the first bad edit (in the order given) refuses the
// merge, `merged` is left as it was, and the reason names its line number:
// below 1, past the file's last line, or no longer holding its expected
// text. Edits of one index give the later edit's text; edits of different
// indices must not cover each other's lines (the row table never makes
// such edits; given them, the result is some text, never a read out of
// bounds).
platform::Result<void> mergeLines(std::string_view content, const std::vector<LineEdit>& edits,
                                  platform::String& merged);

// The number of LFs in a text: the lines it adds when written as a line.
int32_t lineBreaks(std::string_view text);

// The command that hands the saved files to the TeX editor:
// "cd '<folder>';open -a TeXShop " followed, per file, by a blank and the
// quoted name: two blanks stand before the first name, nothing follows the
// last, and with no file the command ends with the blank after "TeXShop".
// The empty folder (the root's, as a path's folder part) is "/". Every
// apostrophe in the folder and the names is written '\'' so that no name can
// end the quoting early.
// `quote` is the apostrophe that the start-up keeps for quoting.
platform::String handOffCommand(const platform::String& folder, const platform::StringList& names,
                                const platform::String& quote);

}  // namespace saving
