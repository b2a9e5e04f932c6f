// The include scan of the main file, on any bytes: it never fails, and it
// finds exactly the names a plain byte-by-byte reading finds: per
// "\include{", the name up to the first "}" (none when "}" is missing before
// the next include), skipped when the line before it holds a "%" other than
// an escaped "\%".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "startup/Module1.h"

namespace {

const std::string kInclude = "\\include{";

std::vector<std::string> ByteReading(const std::string& text) {
  std::vector<std::string> pieces;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(kInclude, from);
    pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + kInclude.size();
  }
  std::vector<std::string> names;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::string& before = pieces[i - 1];
    const std::size_t lineStart = before.rfind('\n');
    std::string head = before.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    std::string unescaped;
    for (std::size_t k = 0; k < head.size(); ++k) {
      if (head[k] == '\\' && k + 1 < head.size() && head[k + 1] == '%') {
        ++k;
        continue;
      }
      unescaped += head[k];
    }
    if (unescaped.find('%') != std::string::npos) continue;
    const std::size_t close = pieces[i].find('}');
    if (close == std::string::npos) continue;
    names.push_back(pieces[i].substr(0, close) + ".tex");
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const auto& n : names) all += n + '\n';
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const platform::StringList found = Module1::includedFiles(text);
  const std::vector<std::string> expected = ByteReading(text);
  const std::vector<std::string> got(found.begin(), found.end());
  fuzzcheck::Require(got == expected, "the include names differ from a byte-by-byte reading", Joined(got),
                     Joined(expected));
  return 0;
}
