#pragma once
// An immutable byte string whose copies share one block: a copy costs a
// pointer and a count, not the bytes. Meant for texts that many objects
// hold alike (captions of cloned controls). Like every counted record, a
// text and its copies stay on one thread.
#include <utility>

#include "platform/runtime/Counted.h"
#include "platform/text/Text.h"

namespace platform {

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(String text) {
    if (!text.empty()) block_ = makeCounted<Block>(std::move(text));
  }

  // The bytes, exactly as given.
  const String& str() const { return block_ ? block_->text : empty(); }

 private:
  struct Block : Counted {
    explicit Block(String t) : text(std::move(t)) {}
    String text;
  };
  static const String& empty() {
    static const String none;
    return none;
  }
  CountedPtr<Block> block_;
};

}  // namespace platform
