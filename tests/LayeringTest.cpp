// The code's layers, as the build links them: every include of a code file,
// quoted or angle-bracketed, that names a file of the source tree names one
// of its own folder or of a layer that its library links (directly or through
// others); every code file lies in a layer's folder; and no two files include
// each other, directly or through others.
//
// The layers are read from the file that CMake writes from the libraries'
// link lines (cmake/Layers.cmake), so a new layer or link needs no change
// here. The check takes a source root, so that the tests below can plant a
// wrong include into a copy of the code.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each layer's folder with the folders of the layers that it links.
using Layers = std::map<std::string, std::set<std::string>>;

Layers ReadLayers(const std::string& path) {
  Layers layers;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto& below = layers[line.substr(0, colon)];
    std::istringstream words(line.substr(colon + 1));
    for (std::string folder; words >> folder;) below.insert(folder);
  }
  return layers;
}

struct SourceFile {
  std::string path;    // relative to the source root, e.g. "platform/ui/Window.cpp"
  std::string folder;  // e.g. "platform/ui"
  // Each include that names a file of the source tree: as written, and the
  // file it names, relative to the source root.
  std::vector<std::pair<std::string, std::string>> includes;
};

// The file of the source tree that an include names, relative to the root,
// or "" for one outside it (the system's, Qt's). A quoted name is looked for
// beside the including file first, as the compiler does, then from the root;
// an angle-bracketed one from the root alone.
std::string Resolve(const fs::path& root, const fs::path& includer, bool quoted, const std::string& name) {
  std::vector<fs::path> candidates;
  if (quoted) candidates.push_back(includer.parent_path() / name);
  candidates.push_back(root / name);
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    if (!fs::is_regular_file(candidate, error)) continue;
    const fs::path relative = fs::relative(fs::weakly_canonical(candidate), fs::weakly_canonical(root));
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  }
  return "";
}

// Every .h and .cpp under the layers' top folders ("platform", "startup",
// "window").
std::vector<SourceFile> CodeFiles(const fs::path& root, const Layers& layers) {
  static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
  std::set<std::string> tops;
  for (const auto& [folder, below] : layers) tops.insert(folder.substr(0, folder.find('/')));
  std::vector<SourceFile> files;
  for (const std::string& top : tops) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      SourceFile file;
      file.path = fs::relative(entry.path(), root).generic_string();
      file.folder = fs::relative(entry.path().parent_path(), root).generic_string();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string named = Resolve(root, entry.path(), m[1] == "\"", m[2]);
        if (!named.empty()) file.includes.emplace_back(m[1].str() + m[2].str() + (m[1] == "\"" ? "\"" : ">"), named);
      }
      files.push_back(std::move(file));
    }
  }
  return files;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// One sentence per file outside every layer's folder and per include that
// names a file of a layer its own does not link.
std::vector<std::string> LayerViolations(const fs::path& root, const Layers& layers) {
  std::vector<std::string> violations;
  for (const SourceFile& file : CodeFiles(root, layers)) {
    const auto layer = layers.find(file.folder);
    if (layer == layers.end()) {
      violations.push_back(file.path + ": its folder is no library's, so it has no layer");
      continue;
    }
    for (const auto& [written, named] : file.includes) {
      const std::string folder = FolderOf(named);
      if (folder != file.folder && layer->second.count(folder) == 0)
        violations.push_back(file.path + " includes " + written + ", a file of " + folder +
                             ", which its layer does not link");
    }
  }
  return violations;
}

// A file and its header are one unit: "platform/ui/Window".
std::string Unit(const std::string& path) { return path.substr(0, path.rfind('.')); }

class Layering : public ::testing::Test {
 protected:
  void SetUp() override {
    layers_ = ReadLayers(QUORVANE_LAYERS_FILE);
    ASSERT_FALSE(layers_.empty()) << "no layers in " << QUORVANE_LAYERS_FILE;
  }
  Layers layers_;
};

TEST_F(Layering, EveryIncludeNamesItsOwnLayerOrOneItLinks) {
  for (const std::string& violation : LayerViolations(QUORVANE_SOURCE_DIR, layers_)) ADD_FAILURE() << violation;
}

TEST_F(Layering, NoIncludeCycleBetweenFiles) {
  std::map<std::string, std::set<std::string>> uses;
  for (const SourceFile& file : CodeFiles(QUORVANE_SOURCE_DIR, layers_)) {
    auto& edges = uses[Unit(file.path)];
    for (const auto& [written, named] : file.includes)
      if (Unit(named) != Unit(file.path)) edges.insert(Unit(named));
  }
  // Depth-first search; a unit met again while it is on the path closes a cycle.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    for (const std::string& next : uses[unit]) {
      if (state[next] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
        ADD_FAILURE() << "include cycle: " << cycle << next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[unit] = 2;
  };
  for (const auto& [unit, edges] : uses)
    if (state[unit] == 0) visit(unit);
}

// A wrong include planted into a copy of the code, and the violation that
// must name it.
struct Planted {
  const char* name;
  const char* file;  // relative to the root; made when missing
  const char* line;
  const char* violation;
};

const Planted kPlanted[] = {
    {"AngleBracketsUpward", "platform/text/Text.h", "#include <window/Window2.h>",
     "platform/text/Text.h includes <window/Window2.h>, a file of window,"},
    {"QuotedUpward", "platform/text/Text.cpp", "#include \"window/Window2.h\"",
     "platform/text/Text.cpp includes \"window/Window2.h\", a file of window,"},
    {"RelativePathUpward", "platform/text/TextList.cpp", "#include \"../../window/Window2.h\"",
     "platform/text/TextList.cpp includes \"../../window/Window2.h\", a file of window,"},
    {"SpacedDirective", "startup/App.cpp", "  #  include   <window/Rows.h>",
     "startup/App.cpp includes <window/Rows.h>, a file of window,"},
    // ui links runtime and text only, although files lies below it.
    {"SidewaysIntoALayerNotLinked", "platform/ui/Label.cpp", "#include \"platform/files/FolderItem.h\"",
     "platform/ui/Label.cpp includes \"platform/files/FolderItem.h\", a file of platform/files,"},
    {"TestHelperFromCode", "window/Rows.cpp", "#include \"tests/WindowTestSupport.h\"",
     "window/Rows.cpp includes \"tests/WindowTestSupport.h\", a file of tests,"},
    {"FolderWithoutALibrary", "platform/extra/Extra.h", "#include \"platform/text/Text.h\"",
     "platform/extra/Extra.h: its folder is no library's"},
};

class PlantedInclude : public Layering, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedInclude, IsReportedWithItsFile) {
  const Planted& c = GetParam();
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path root = tmp.path().toStdString();
  for (const char* folder : {"platform", "startup", "window", "tests"})
    fs::copy(fs::path(QUORVANE_SOURCE_DIR) / folder, root / folder, fs::copy_options::recursive);
  ASSERT_TRUE(LayerViolations(root, layers_).empty()) << "the copy itself breaks the layers";

  const fs::path planted = root / c.file;
  fs::create_directories(planted.parent_path());
  std::ofstream(planted, std::ios::app) << "\n" << c.line << "\n";

  const std::vector<std::string> violations = LayerViolations(root, layers_);
  ASSERT_EQ(violations.size(), 1u) << ::testing::PrintToString(violations);
  EXPECT_EQ(violations.front().rfind(c.violation, 0), 0u) << violations.front();
}

INSTANTIATE_TEST_SUITE_P(Layering, PlantedInclude, ::testing::ValuesIn(kPlanted),
                         [](const ::testing::TestParamInfo<Planted>& info) { return info.param.name; });

}  // namespace
