#include "platform/text/TextMapping.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace platform {

QString TextMapping::display(std::string_view bytes, bool document, std::vector<uint32_t>* starts) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  if (starts) {
    starts->clear();
    starts->reserve(bytes.size() + 1);
  }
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
      out.append(QChar(QChar::highSurrogate(code)));
      out.append(QChar(QChar::lowSurrogate(code)));
      if (starts) starts->push_back(start), starts->push_back(start);
    } else {
      out.append(QChar(static_cast<char16_t>(code)));
      if (starts) starts->push_back(start);
    }
  }
  if (starts) starts->push_back(static_cast<uint32_t>(shownEnd));
  return out;
}

TextMapping::Edit TextMapping::edit(std::string_view bytes, bool document, int pos, int removed, const QString& added,
                                    int caret) {
  std::vector<uint32_t> starts;
  const QString shown = display(bytes, document, &starts);
  Edit result;
  pos = std::clamp(pos, 0, static_cast<int>(shown.size()));
  removed = std::clamp(removed, 0, static_cast<int>(shown.size()) - pos);
  const QStringView old = QStringView(shown).mid(pos, removed);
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
      const uint32_t from = starts[pos + k];
      const uint32_t to = starts[pos + k + 1];
      const bool foreign = (to - from == 1 && static_cast<unsigned char>(bytes[from]) >= 0x80) ||
                           (document && to > from && bytes[from] == '\r');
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
  result.start = starts[pos + prefix];
  result.removed = starts[pos + removed - suffix] - result.start;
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
