#pragma once
// A test's way into the writes that TextOutputStream makes. A probe set here
// is called before each piece of a file's new content is written (to the
// temporary file, or to the file itself when it is written in place), with
// the path the stream was created on and the offset of the piece. What it
// throws fails the write at that point as a failing system call would: the
// stream cleans up as for any failure and lets the exception through. A
// probe that ends the process shows what a save cut off there leaves.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/text/Text.h"

namespace platform {

// New content is written in pieces of at most this many bytes.
inline constexpr std::size_t kWritePiece = std::size_t{1} << 20;

using WriteProbe = std::function<void(const String& path, std::uint64_t offset)>;

// Sets the probe for every stream on every thread; an empty one removes it.
// A write already under way may still call the probe it started with.
void SetWriteProbe(WriteProbe probe);

// Calls the probe, when one is set.
void ProbeWrite(const String& path, std::uint64_t offset);

}  // namespace platform
