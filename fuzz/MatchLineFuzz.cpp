// The split of a search output line into file name, line number and text,
// on any bytes: it never fails, the parts are cut at the first two colons
// exactly as a byte-by-byte reading cuts them, and with two colons they put
// the line back together.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "window/Rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const rows::MatchLine m = rows::splitMatchLine(line);

  std::string fileName, lineNumber, text = line;
  const std::size_t first = line.find(':');
  if (first != std::string::npos) {
    fileName = line.substr(0, first);
    text = line.substr(first + 1);
    const std::size_t second = text.find(':');
    if (second != std::string::npos) {
      lineNumber = text.substr(0, second);
      text = text.substr(second + 1);
    }
  }
  fuzzcheck::Require(m.fileName == fileName, "file name", m.fileName, fileName);
  fuzzcheck::Require(m.lineNumber == lineNumber, "line number", m.lineNumber, lineNumber);
  fuzzcheck::Require(m.text == text, "text", m.text, text);
  return 0;
}
