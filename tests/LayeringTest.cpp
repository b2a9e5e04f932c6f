// The code's layers: every quoted include names a file of its own folder or
// of a folder below it, and no two files include each other, directly or
// through others. A new code folder must be given its place here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each code folder with the folders that it may include from, besides its own.
const std::map<std::string, std::set<std::string>> kLayers = {
    {"platform/text", {}},
    {"platform/runtime", {"platform/text"}},
    {"platform/files", {"platform/text", "platform/runtime"}},
    {"platform/process", {"platform/text", "platform/runtime"}},
    {"platform/ui", {"platform/text", "platform/runtime", "platform/files", "platform/process"}},
    {"startup", {"platform/text", "platform/runtime", "platform/files", "platform/process", "platform/ui"}},
    {"window", {"startup", "platform/text", "platform/runtime", "platform/files", "platform/process", "platform/ui"}},
};

struct SourceFile {
  std::string path;    // relative to the source root, e.g. "platform/ui/Window.cpp"
  std::string folder;  // e.g. "platform/ui"
  std::vector<std::string> includes;  // quoted includes, as written
};

std::vector<SourceFile> CodeFiles(const fs::path& root) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<SourceFile> files;
  for (const char* top : {"platform", "startup", "window"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      SourceFile file;
      file.path = fs::relative(entry.path(), root).generic_string();
      file.folder = fs::relative(entry.path().parent_path(), root).generic_string();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, include)) file.includes.push_back(m[1]);
      }
      files.push_back(std::move(file));
    }
  }
  return files;
}

// A file and its header are one unit: "platform/ui/Window".
std::string Unit(const std::string& path) { return path.substr(0, path.rfind('.')); }

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

TEST(Layering, EveryIncludeGoesToTheSameLayerOrBelow) {
  const auto files = CodeFiles(QUORVANE_SOURCE_DIR);
  ASSERT_FALSE(files.empty());
  for (const SourceFile& file : files) {
    const auto layer = kLayers.find(file.folder);
    ASSERT_NE(layer, kLayers.end()) << file.path << ": its folder has no place in the layer table";
    for (const std::string& included : file.includes) {
      const std::string folder = FolderOf(included);
      EXPECT_TRUE(folder == file.folder || layer->second.count(folder) != 0)
          << file.path << " includes " << included << ", which lies in a layer above or beside its own";
    }
  }
}

TEST(Layering, NoIncludeCycleBetweenFiles) {
  std::map<std::string, std::set<std::string>> uses;
  for (const SourceFile& file : CodeFiles(QUORVANE_SOURCE_DIR)) {
    auto& edges = uses[Unit(file.path)];
    for (const std::string& included : file.includes)
      if (Unit(included) != Unit(file.path)) edges.insert(Unit(included));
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

}  // namespace
