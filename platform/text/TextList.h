#pragma once
// A list of texts that refer into shared buffers instead of each holding a
// copy: a large text split once into lines costs one buffer and a view per
// line. Copies of a list share its buffers, and its entries until one of
// them is changed (a copy of 100,000 lines costs nothing until then); a
// buffer lives as long as a list refers to it. The texts never change once in a buffer; an entry is
// changed by pointing it elsewhere.
//
// Reads as a list of texts indexed from 0 (size, [], iteration) and compares
// equal, entry by entry and byte for byte, to a StringList.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

namespace platform {

class TextList {
 public:
  using value_type = std::string_view;
  using const_iterator = std::vector<std::string_view>::const_iterator;
  using iterator = const_iterator;

  TextList() = default;
  // Copies of the texts, in one buffer.
  TextList(const StringList& texts);  // NOLINT: a list of texts is one
  TextList(std::initializer_list<std::string_view> texts);
  // `text` cut as Split cuts it: k occurrences give k + 1 pieces, an empty
  // text one empty piece. At a delimiter of one ASCII byte (a line feed,
  // say) the text becomes the list's buffer and nothing is copied.
  static TextList Split(String text, const String& delimiter);
  // The same on a text that others may share; it must never change.
  static TextList Split(std::shared_ptr<const String> text, const String& delimiter);
  // `count` empty entries that may be pointed into `other`'s buffers.
  static TextList sharing(const TextList& other, std::size_t count);

  std::size_t size() const { return items().size(); }
  bool empty() const { return items().empty(); }
  std::string_view operator[](std::size_t i) const { return items()[i]; }
  std::string_view front() const { return items().front(); }
  std::string_view back() const { return items().back(); }
  // Valid until this list is changed or assigned; a change of a copy leaves
  // them alone.
  const_iterator begin() const { return items().begin(); }
  const_iterator end() const { return items().end(); }

  // Points entry i at `text`, which must lie in one of the list's buffers
  // (a part of another entry, say); any other text is copied into a buffer
  // of its own.
  void set(std::size_t i, std::string_view text);
  void pop_back() { ownItems().pop_back(); }
  void clear();
  // What keeps the texts alive; given to whoever keeps views of them.
  std::shared_ptr<const void> storage() const;
  StringList toStrings() const { return StringList(begin(), end()); }

  friend bool operator==(const TextList& a, const TextList& b) { return a.items() == b.items(); }
  friend bool operator==(const TextList& a, const StringList& b) {
    return a.size() == b.size() && std::equal(b.begin(), b.end(), a.begin());
  }

 private:
  bool owns(std::string_view text) const;
  const std::vector<std::string_view>& items() const;
  // The entries, copied first when another list shares them.
  std::vector<std::string_view>& ownItems();
  std::vector<std::shared_ptr<const String>> buffers_;
  // Nil while there are none.
  std::shared_ptr<std::vector<std::string_view>> items_;
};

// Last index; -1 for an empty list.
inline int32_t Ubound(const TextList& list) { return static_cast<int32_t>(list.size()) - 1; }

}  // namespace platform
