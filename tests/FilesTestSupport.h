#pragma once
// Helpers for the file, stream and shell tests: environment variables and a
// write probe set for one scope, and whole-file reads and writes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/files/WriteProbe.h"

namespace files_test {

// Sets or unsets variables and puts every one back as it was.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // nullopt unsets.
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Sets the file streams' write probe and removes it when it ends.
class ScopedWriteProbe {
 public:
  explicit ScopedWriteProbe(platform::WriteProbe probe) { platform::SetWriteProbe(std::move(probe)); }
  ~ScopedWriteProbe() { platform::SetWriteProbe(nullptr); }
  ScopedWriteProbe(const ScopedWriteProbe&) = delete;
  ScopedWriteProbe& operator=(const ScopedWriteProbe&) = delete;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace files_test
