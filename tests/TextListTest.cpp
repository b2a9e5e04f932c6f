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
