// The list of texts that refers into shared buffers: it reads as the list
// Split gives, and its texts stay valid as long as any list refers to them.
#include <gtest/gtest.h>

#include "platform/text/TextList.h"

using platform::String;
using platform::StringList;
using platform::TextList;

TEST(TextListTest, SplitsAsSplitDoes) {
  const struct {
    String text, delimiter;
  } cases[] = {
      {"a:1:x\nb:2:y\n", "\n"}, {"", "\n"},     {"\n\n", "\n"},       {"no delimiter", "\n"},
      {"ends\r\nin CR\r", "\n"}, {"a,b", ""},   {"caf\xC3\xA9\xA9x", "\xA9"}, {"x--y--", "--"},
  };
  for (const auto& c : cases) {
    const TextList list = TextList::Split(c.text, c.delimiter);
    EXPECT_EQ(list, platform::Split(c.text, c.delimiter)) << c.text;
  }
}

TEST(TextListTest, EntriesPointIntoTheBufferOrHoldACopyAndOutliveTheOriginal) {
  TextList lines = TextList::Split("main.tex:12:a:b\nch1.tex:3:c", "\n");
  TextList names = TextList::sharing(lines, lines.size());
  names.set(0, lines[0].substr(0, 8));
  String outside = "elsewhere";
  names.set(1, outside);
  outside = "changed";
  lines.set(0, lines[0].substr(12));
  const TextList copy = lines;
  lines.clear();
  EXPECT_EQ(names, (StringList{"main.tex", "elsewhere"}));
  EXPECT_EQ(copy, (StringList{"a:b", "ch1.tex:3:c"}));
  EXPECT_EQ(TextList(StringList{"x", "", "y"}).toStrings(), (StringList{"x", "", "y"}));
}

// Copies share their entries until one of them changes; a change, a
// pop_back or a clear of either leaves the other as it was.
TEST(TextListTest, ACopyKeepsItsEntriesWhenEitherListChanges) {
  TextList lines = TextList::Split("a\nb\nc", "\n");
  TextList first = lines;
  const std::string_view* shared = &*first.begin();
  EXPECT_EQ(shared, &*lines.begin());
  lines.set(0, lines[1]);
  lines.pop_back();
  EXPECT_EQ(lines, (StringList{"b", "b"}));
  EXPECT_EQ(first, (StringList{"a", "b", "c"}));
  EXPECT_EQ(&*first.begin(), shared);

  TextList second = first;
  second.set(2, "new");
  first.clear();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (StringList{"a", "b", "new"}));
  EXPECT_EQ(TextList(), TextList(StringList{}));
}
