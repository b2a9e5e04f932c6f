#pragma once
// Guards a piece of a test that may hang or eat memory where nothing inside
// the test could notice (a blocking open, a read without end): a thread
// samples the process's resident memory and, when the piece runs past its
// time or grows past its memory bound, names the piece and what it did and
// ends the whole test process with status 3. The bounds are a fault's
// catch, far above what a sound run needs, never a measure of speed.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace watchdog {

// The process's resident memory in bytes, from /proc (0 where there is none).
inline std::size_t residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      std::size_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

class Watchdog {
 public:
  Watchdog(std::string what, std::chrono::seconds timeLimit, std::size_t memoryBound)
      : what_(std::move(what)), start_(residentBytes()), thread_([this, timeLimit, memoryBound] {
          const auto deadline = std::chrono::steady_clock::now() + timeLimit;
          std::unique_lock lock(mutex_);
          while (!done_) {
            const std::size_t now = residentBytes();
            if (now > start_ && now - start_ > peakGrowth_) peakGrowth_ = now - start_;
            if (peakGrowth_ > memoryBound) trip("grew by " + std::to_string(peakGrowth_ >> 20) + " MiB");
            if (std::chrono::steady_clock::now() > deadline)
              trip("did not end within " + std::to_string(timeLimit.count()) + " s");
            wake_.wait_for(lock, std::chrono::milliseconds(10));
          }
        }) {}
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() { stop(); }

  // Ends the watch; gives the largest growth of resident memory seen.
  std::size_t stop() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return peakGrowth_;
  }

 private:
  [[noreturn]] void trip(const std::string& how) const {
    std::fprintf(stderr, "\nWATCHDOG: %s %s; the test process is ended.\n", what_.c_str(), how.c_str());
    std::fflush(stderr);
    std::_Exit(3);
  }

  std::string what_;
  std::size_t start_;
  std::size_t peakGrowth_ = 0;
  bool done_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace watchdog
