// Start-up files that exist but cannot be read: one plain sentence with the
// path and the system's reason, then the usual start-up failure. Each case
// runs as `nobody` when the tests run as root.
#include <sys/stat.h>

#include <functional>
#include <string>

#include "AsNobody.h"
#include "Module1Fixture.h"
#include "startup/Module1.h"

namespace {

// One unreadable-file scenario: `arrange` breaks the request or main file after both have been
// written, and `message` is the exact text expected once the test has put the real paths in place
// of the marks.
struct ReadErrorCase {
  const char* name;
  std::function<void(const std::string& request, const std::string& main)> arrange;
  const char* message;  // @REQUEST@ and @MAIN@ stand for the paths
};

// gtest then names a failing case by its `name` instead of dumping the struct's bytes.
void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.name; }

const ReadErrorCase kCases[] = {
    {"RequestIsAFolder",
     [](const std::string& request, const std::string&) {
       // The file must go before `mkdir` can make a folder at the same path. Opening a folder
       // read-only succeeds, so the failure shows at the read, hence "Cannot read" rather than
       // "Cannot open".
       remove(request.c_str());
       mkdir(request.c_str(), 0700);
     },
     "Cannot read @REQUEST@: Is a directory."},
    {"RequestUnreadable", [](const std::string& request, const std::string&) { chmod(request.c_str(), 0); },
     "Cannot open @REQUEST@: Permission denied."},
    {"MainFileIsAFolder",
     [](const std::string&, const std::string& main) {
       remove(main.c_str());
       mkdir(main.c_str(), 0700);
     },
     "Cannot read @MAIN@: Is a directory."},
    {"MainFileUnreadable", [](const std::string&, const std::string& main) { chmod(main.c_str(), 0); },
     "Cannot open @MAIN@: Permission denied."},
};

class StartUpReadError : public Module1Fixture, public ::testing::WithParamInterface<ReadErrorCase> {};

TEST_P(StartUpReadError, OnePlainSentenceAndAStartUpFailure) {
  const ReadErrorCase& c = GetParam();
  const std::string main = docs + "/main.tex";
  writeFile(main, "theorem\n");
  writeRequest("theorem\n" + main + "\n");
  // This runs after the main file and request are written, so the request still names `main` and
  // only the chosen file is broken.
  c.arrange(requestPath, main);
  {
    // Root ignores permission bits, so a mode-0 file would stay readable without this. The
    // argument is `runtimeDir` cut at its last slash, e.g. "/t/x/run" gives "/t/x".
    as_nobody::AsNobody nobody(runtimeDir.substr(0, runtimeDir.rfind('/')));
    Module1::init();
  }
  // Only the first occurrence of each mark is replaced; each message holds one. E.g. "Cannot open
  // @MAIN@: Permission denied." with main "/d/main.tex" becomes "Cannot open /d/main.tex:
  // Permission denied."
  std::string expected = c.message;
  for (const auto& [mark, path] : {std::pair<std::string, std::string>{"@REQUEST@", requestPath}, {"@MAIN@", main}})
    if (const auto at = expected.find(mark); at != std::string::npos) expected.replace(at, mark.size(), path);
  EXPECT_EQ(messages, std::vector<std::string>{expected});
  EXPECT_EQ(quits, std::vector<int32_t>{0});
  EXPECT_TRUE(Module1::quitnow);
  EXPECT_EQ(window(), nullptr);
}

// Each instance is named after its case, e.g.
// Request/StartUpReadError.OnePlainSentenceAndAStartUpFailure/MainFileUnreadable.
INSTANTIATE_TEST_SUITE_P(Request, StartUpReadError, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadErrorCase>& info) { return info.param.name; });

}  // namespace
