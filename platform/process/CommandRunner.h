#pragma once
// Runs one program to its end as a child process in a process group of its
// own, feeding it bytes on its standard input and collecting its standard
// output and error output apart. Blocks the calling thread no longer than
// the time-out (plus the moment a killed group takes to go); leaves no
// child unreaped and no descriptor open.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/Result.h"
#include "platform/text/Text.h"

namespace platform {

class CommandRunner {
 public:
  // What a command that ran did.
  struct Outcome {
    bool timedOut = false;   // the group was killed at the time-out
    int32_t exitStatus = 0;  // the exit code, 128 + signal number, 124 at the
                             // time-out, or 125 when it could not be had
                             // (a note in errors says why)
    String output;           // standard output, as read, up to the output limit
    String errors;           // error output, as read, up to the output limit
    bool outputCut = false;  // standard output passed the limit; the rest was dropped
  };

  // Runs the program at path `program` with the arguments `argv` (argv[0]
  // included); `environment` holds "NAME=value" entries. A time-out below
  // 1 ms means none. Output that the program's background children write
  // after it has ended is not waited for.
  // Refused, with the system's reason alone (say "No such file or
  // directory"), when the program could not be started: nothing ran.
  static Result<Outcome> run(const String& program, const StringList& argv, const StringList& environment, const String& input,
                     int32_t timeoutMs);

  // How much of each of a command's two output streams is kept: 64 MiB
  // unless set otherwise. What a command writes beyond it is read and
  // dropped, so that the command is not held, and the outcome says so.
  static std::size_t outputCap();
  // For tests that need a command's output to pass the limit quickly.
  static void setOutputCap(std::size_t bytes);
};

// A number of bytes as a person reads it: "64 MiB", "64 KiB" where that is
// exact, else "65537 bytes".
String byteCountText(std::size_t bytes);

}  // namespace platform
