#pragma once
// How a text control's bytes are shown in a Qt text widget, and how an edit
// made in the widget maps back to a change of a byte range.
//
// Valid UTF-8 is decoded; every byte that is not part of a valid sequence
// is shown as one character of its own (bytes A0 to FF as their Latin-1
// character, the others as U+FFFD) and is never written back, so it
// survives every edit that does not remove it. A document widget
// (QPlainTextEdit) shows CR LF as one line break: the CR is hidden and goes
// with its LF, so text typed at the end of such a line goes before the CR.
// A CR on its own is shown as a line break too, except one that ends the
// text: that CR is not shown at all and no widget edit removes it or types
// after it, so a row read from a CR LF file keeps its line end whatever the
// user types at its end, and an unedited text reads back exactly as set.
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

namespace platform {

class TextMapping {
 public:
  // The text as the widget shows it. With `starts`, fills per UTF-16 unit
  // the byte offset at which it starts, plus one last entry for the end.
  static QString display(std::string_view bytes, bool document, std::vector<uint32_t>* starts = nullptr);
  // display(bytes, document).size(), without making the text.
  static int displayLength(std::string_view bytes, bool document);

  // A change of the bytes: `removed` bytes at `start` replaced by `inserted`.
  struct Edit {
    std::size_t start = 0;
    std::size_t removed = 0;
    String inserted;
    bool changes = false;  // false when the widget's change left the text as it was
  };
  // The byte change for a widget change that replaced the units
  // [pos, pos + removed) of display(bytes) by `added`. Characters of `added`
  // that equal the ones they replace at the start or the end (a widget may
  // report more than it changed) keep their bytes. Line breaks in `added`
  // (LF or U+2029) become LF; everything else is written as UTF-8.
  //
  // Where lookalikes meet (a typed "é" beside a byte E9 shown as "é"),
  // several choices of the kept characters give the same display; they
  // differ in which bytes stay. `caret` is the widget's caret after the
  // change, in units of the new text, or -1. A caret within
  // [pos, pos + added.size()] is taken as the end of what the user's edit
  // put in (typing, deleting and pasting leave it there), so the typed text
  // goes where it was typed and a deletion removes the character it
  // removed. Without one, the choice removes as few as possible of the old
  // characters whose bytes are not the UTF-8 of what they show (a byte
  // shown as Latin-1 or U+FFFD, a CR LF or CR shown as a line break), and
  // among equals puts the new text after the lookalikes.
  //
  // Reads all of `bytes` but keeps only the replaced part of what is shown,
  // so an edit of a long text costs one pass over its bytes.
  static Edit edit(std::string_view bytes, bool document, int pos, int removed, const QString& added, int caret = -1);

  // UTF-8 of a widget's text, paragraph separators written as LF.
  static String toBytes(const QString& s);
};

}  // namespace platform
