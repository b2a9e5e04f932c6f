/*
 * Keeps a list's entries as string views into shared, never-changed string buffers, with the
 * vector of entries itself shared between copies and cloned by ownItems before any change. The
 * constructors and Split fill one buffer and cut views from it. set either points at a buffer that
 * already holds the text or adds a new one. storage hands out the set of buffers, so views can
 * outlive the list.
 */
#include "platform/text/TextList.h"

#include <algorithm>
#include <functional>

namespace platform {

TextList::TextList(const StringList& texts) {
  auto buffer = std::make_shared<String>();
  std::size_t size = 0;
  for (const String& t : texts) size += t.size();
  buffer->reserve(size);
  // Views are taken only after every append, so no later growth of the buffer can move the bytes
  // they point at.
  for (const String& t : texts) buffer->append(t);
  auto& items = ownItems();
  items.reserve(texts.size());
  std::size_t at = 0;
  for (const String& t : texts) {
    items.emplace_back(buffer->data() + at, t.size());
    at += t.size();
  }
  buffers_.push_back(std::move(buffer));
}

TextList::TextList(std::initializer_list<std::string_view> texts)
    : TextList(StringList(texts.begin(), texts.end())) {}

TextList TextList::Split(String text, const String& delimiter) {
  return Split(std::make_shared<const String>(std::move(text)), delimiter);
}

TextList TextList::Split(std::shared_ptr<const String> buffer, const String& delimiter) {
  // Any other delimiter may fall inside a character, where Split does not
  // cut.
  if (delimiter.size() != 1 || static_cast<unsigned char>(delimiter[0]) >= 0x80)
    return TextList(platform::Split(*buffer, delimiter));
  TextList list;
  auto& items = list.ownItems();
  const std::string_view all(*buffer);
  std::size_t start = 0;
  // Example: "a\nb\n" cut at "\n" finds bytes 1 and 3, giving "a", "b" and the empty rest after
  // the last delimiter: three pieces.
  for (std::size_t at = all.find(delimiter[0]); at != std::string_view::npos; at = all.find(delimiter[0], start)) {
    items.push_back(all.substr(start, at - start));
    start = at + 1;
  }
  items.push_back(all.substr(start));
  list.buffers_.push_back(std::move(buffer));
  return list;
}

TextList TextList::sharing(const TextList& other, std::size_t count) {
  TextList list;
  list.buffers_ = other.buffers_;
  // The entries start empty and only the buffers are shared, so set can point the entries into
  // other's texts without copying them.
  list.ownItems().resize(count);
  return list;
}

const std::vector<std::string_view>& TextList::items() const {
  static const std::vector<std::string_view> none;
  return items_ ? *items_ : none;
}

std::vector<std::string_view>& TextList::ownItems() {
  if (!items_) items_ = std::make_shared<std::vector<std::string_view>>();
  else if (items_.use_count() > 1) items_ = std::make_shared<std::vector<std::string_view>>(*items_);
  return *items_;
}

bool TextList::owns(std::string_view text) const {
  // std::less gives a total order even for pointers into unrelated buffers, where plain < does
  // not.
  const std::less<const char*> before;
  return std::any_of(buffers_.begin(), buffers_.end(), [&](const std::shared_ptr<const String>& b) {
    return !before(text.data(), b->data()) && !before(b->data() + b->size(), text.data() + text.size());
  });
}

void TextList::set(std::size_t i, std::string_view text) {
  auto& items = ownItems();
  if (text.empty()) {
    items[i] = {};
  } else if (owns(text)) {
    items[i] = text;
  } else {
    buffers_.push_back(std::make_shared<const String>(text));
    items[i] = *buffers_.back();
  }
}

void TextList::clear() {
  items_.reset();
  buffers_.clear();
}

std::shared_ptr<const void> TextList::storage() const {
  return std::make_shared<std::vector<std::shared_ptr<const String>>>(buffers_);
}

}  // namespace platform
