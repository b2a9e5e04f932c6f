#pragma once
// An immutable byte string whose copies share one block: a copy costs a
// pointer and a count, not the bytes. Meant for texts that many objects
// hold alike (captions of cloned controls). The count is not atomic: a
// text and its copies stay on one thread.
#include <cstddef>
#include <utility>

#include "platform/text/Text.h"

namespace platform {

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(String text) : block_(text.empty() ? nullptr : new Block{1, std::move(text)}) {}
  SharedText(const SharedText& other) : block_(other.block_) {
    if (block_) ++block_->refs;
  }
  SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedText& operator=(SharedText other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedText() {
    if (block_ && --block_->refs == 0) delete block_;
  }

  // The bytes, exactly as given.
  const String& str() const { return block_ ? block_->text : empty(); }

 private:
  struct Block {
    std::size_t refs;
    String text;
  };
  static const String& empty() {
    static const String none;
    return none;
  }
  Block* block_ = nullptr;
};

}  // namespace platform
