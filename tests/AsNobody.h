#pragma once
// File modes bind root only through its effective user. While an AsNobody
// lives, a root test process acts as `nobody`, after handing it the folder
// tree given, so that a file closed to its owner is closed to the test too.
// A process that is not root stays as it is: the modes bind it already.
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace as_nobody {

constexpr uid_t kNobody = 65534;

inline int giveToNobody(const char* path, const struct stat*, int, struct FTW*) {
  return lchown(path, kNobody, static_cast<gid_t>(-1)) == 0 ? 0 : 1;
}

class AsNobody {
 public:
  explicit AsNobody(const std::string& tree) : active_(geteuid() == 0) {
    if (!active_) return;
    EXPECT_EQ(nftw(tree.c_str(), giveToNobody, 16, FTW_PHYS), 0) << tree;
    EXPECT_EQ(seteuid(kNobody), 0);
  }
  ~AsNobody() {
    if (active_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

 private:
  bool active_;
};

}  // namespace as_nobody
