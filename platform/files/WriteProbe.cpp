/*
 * Holds the one probe behind a mutex, with an atomic flag that lets writes skip the lock entirely
 * while no probe is set.
 */
#include "platform/files/WriteProbe.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

namespace {

std::mutex probeLock;
std::shared_ptr<const WriteProbe> probe;
std::atomic<bool> probeSet{false};

}  // namespace

void SetWriteProbe(WriteProbe next) {
  const std::lock_guard<std::mutex> hold(probeLock);
  probe = next ? std::make_shared<const WriteProbe>(std::move(next)) : nullptr;
  probeSet = probe != nullptr;
}

void ProbeWrite(const String& path, std::uint64_t offset) {
  if (!probeSet) return;
  std::shared_ptr<const WriteProbe> current;
  {
    const std::lock_guard<std::mutex> hold(probeLock);
    current = probe;
  }
  // Called after the lock is released, so a probe may itself call SetWriteProbe; the copied
  // pointer keeps a replaced probe alive until this call ends.
  if (current) (*current)(path, offset);
}

}  // namespace platform
