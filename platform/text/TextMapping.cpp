#include "platform/text/TextMapping.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Calls `unit(u, start)` for each UTF-16 unit of what a widget shows of
// `bytes`, with the byte offset at which the character of that unit starts
// (both units of a surrogate pair give the same offset). Returns the byte
// offset at which what is shown ends.
template <class Unit>
std::size_t forEachShownUnit(std::string_view bytes, bool document, Unit&& unit) {
  // A document hides a CR that ends the text: it is never shown, and the
  // end of what is shown maps to the byte before it, so no edit reaches it.
  const std::size_t shownEnd = document && !bytes.empty() && bytes.back() == '\r' ? bytes.size() - 1 : bytes.size();
  std::size_t i = 0;
  while (i < shownEnd) {
    const auto start = static_cast<uint32_t>(i);
    const Utf8Char c = readUtf8(bytes, i);
    char32_t code = c.code;
    std::size_t len = c.length;
    if (len == 0) {
      code = code >= 0xA0 ? code : char32_t(0xFFFD);
      len = 1;
    } else if (document && code == '\r') {
      if (i + 1 < shownEnd && bytes[i + 1] == '\n') len = 2;  // CR LF: one break, starting at the CR
      code = '\n';
    }
    i += len;
    if (code >= 0x10000) {
      unit(QChar(QChar::highSurrogate(code)), start);
      unit(QChar(QChar::lowSurrogate(code)), start);
    } else {
      unit(QChar(static_cast<char16_t>(code)), start);
    }
  }
  return shownEnd;
}

}  // namespace

QString TextMapping::display(std::string_view bytes, bool document, std::vector<uint32_t>* starts) {
  // No character takes more UTF-16 units than it has bytes.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* const first = out.data();
  QChar* next = first;
  if (!starts) {
    forEachShownUnit(bytes, document, [&next](QChar c, uint32_t) { *next++ = c; });
    out.truncate(next - first);
    return out;
  }
  starts->resize(bytes.size() + 1);
  uint32_t* const startsFirst = starts->data();
  uint32_t* nextStart = startsFirst;
  const std::size_t shownEnd = forEachShownUnit(bytes, document, [&](QChar c, uint32_t start) {
    *next++ = c;
    *nextStart++ = start;
  });
  *nextStart++ = static_cast<uint32_t>(shownEnd);
  starts->resize(static_cast<std::size_t>(nextStart - startsFirst));
  out.truncate(next - first);
  return out;
}

int TextMapping::displayLength(std::string_view bytes, bool document) {
  int length = 0;
  forEachShownUnit(bytes, document, [&length](QChar, uint32_t) { ++length; });
  return length;
}

TextMapping::Edit TextMapping::edit(std::string_view bytes, bool document, int pos, int removed, const QString& added,
                                    int caret) {
  // Only the replaced units are kept: the units [pos, pos + removed) of what
  // is shown and, per unit, the byte offset at which it starts, plus the
  // offset after the last of them.
  const qint64 from = std::max(pos, 0);
  const qint64 to = from + std::max(removed, 0);
  QString old;
  std::vector<uint32_t> starts;
  int shownSize = 0;
  const std::size_t shownEnd = forEachShownUnit(bytes, document, [&](QChar c, uint32_t start) {
    if (shownSize >= from && shownSize <= to) {
      if (shownSize < to) old.append(c);
      starts.push_back(start);
    }
    ++shownSize;
  });
  pos = static_cast<int>(std::min<qint64>(from, shownSize));
  removed = static_cast<int>(old.size());
  if (starts.size() == static_cast<std::size_t>(removed)) starts.push_back(static_cast<uint32_t>(shownEnd));
  // starts[k]: the start of unit pos + k.
  Edit result;
  const int addedSize = static_cast<int>(added.size());
  auto same = [](QChar a, QChar b) {
    auto norm = [](QChar c) { return c == QChar::ParagraphSeparator ? QChar('\n') : c; };
    return norm(a) == norm(b);
  };
  // The most units that either end alone could keep, and the most that both
  // together keep. Every suffix in [low, high], with the prefix `kept` less
  // it, keeps that many.
  const int most = std::min(removed, addedSize);
  int prefixMost = 0;
  while (prefixMost < most && same(old[prefixMost], added[prefixMost])) ++prefixMost;
  int suffixMost = 0;
  while (suffixMost < most && same(old[removed - 1 - suffixMost], added[addedSize - 1 - suffixMost])) ++suffixMost;
  const int kept = std::min(prefixMost + suffixMost, most);
  const int low = std::max(0, kept - prefixMost);
  const int high = std::min(suffixMost, kept);
  int suffix = low;
  if (caret >= pos && caret <= pos + addedSize) {
    suffix = std::clamp(pos + addedSize - caret, low, high);
  } else if (low < high) {
    // foreignBefore[k]: old units before k that keep bytes of their own.
    std::vector<int> foreignBefore(static_cast<std::size_t>(removed) + 1, 0);
    for (int k = 0; k < removed; ++k) {
      const uint32_t unitStart = starts[k];
      const uint32_t unitEnd = starts[k + 1];
      const bool foreign = (unitEnd - unitStart == 1 && static_cast<unsigned char>(bytes[unitStart]) >= 0x80) ||
                           (document && unitEnd > unitStart && bytes[unitStart] == '\r');
      foreignBefore[k + 1] = foreignBefore[k] + (foreign ? 1 : 0);
    }
    auto foreignRemoved = [&](int s) { return foreignBefore[removed - s] - foreignBefore[kept - s]; };
    for (int s = low + 1; s <= high; ++s) {
      if (foreignRemoved(s) < foreignRemoved(suffix)) suffix = s;
    }
  }
  int prefix = kept - suffix;
  if (prefix > 0 && added[prefix - 1].isHighSurrogate()) --prefix;
  if (suffix > 0 && added[addedSize - suffix].isLowSurrogate()) --suffix;
  if (prefix + suffix == removed && prefix + suffix == addedSize) return result;
  result.start = starts[prefix];
  result.removed = starts[removed - suffix] - result.start;
  result.inserted = toBytes(added.mid(prefix, addedSize - prefix - suffix));
  result.changes = true;
  return result;
}

String TextMapping::toBytes(const QString& s) {
  QString copy = s;
  copy.replace(QChar::ParagraphSeparator, QChar('\n'));
  const QByteArray utf8 = copy.toUtf8();
  return String(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace platform
