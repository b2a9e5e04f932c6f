#include "platform/process/CommandRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Closes its descriptor once.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
  int fds[2];
#ifdef __linux__
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
#else
  if (::pipe(fds) != 0) return false;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
#endif
  readEnd.reset(fds[0]);
  writeEnd.reset(fds[1]);
  return true;
}

// Room for a large output in the pipe, so that a child writing fast is not
// held each 64 KiB until the reader wakes; the system's default stays where
// it refuses (a limit for unprivileged users, say).
void WidenPipe(int fd) {
#ifdef F_SETPIPE_SZ
  ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#else
  (void)fd;
#endif
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A descriptor that becomes readable when the child ends, where the system
// offers one; otherwise -1 and the loop looks at the child every few ms.
int ExitDescriptor(pid_t pid) {
#if defined(__linux__) && defined(SYS_pidfd_open)
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#else
  (void)pid;
#endif
  return -1;
}

// Output kept per stream (outputCap); tests may lower it while commands run.
std::atomic<size_t> outputCapBytes{size_t{64} << 20};

// The exit status reported when the command's own could not be had.
constexpr int kUnknownStatus = 125;

enum class ReadState { Data, Empty, Closed };

// One read of what the pipe holds now.
ReadState ReadOnce(int fd, String& into, bool& cut) {
  char buffer[65536];
  ssize_t n;
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return ReadState::Closed;
  if (n < 0) return ReadState::Empty;
  const size_t cap = outputCapBytes.load(std::memory_order_relaxed);
  const size_t room = into.size() < cap ? cap - into.size() : 0;
  const size_t kept = std::min(room, static_cast<size_t>(n));
  into.append(buffer, kept);
  cut = cut || kept < static_cast<size_t>(n);
  return ReadState::Data;
}

// Takes what the pipe holds once the child has ended, bounded so that a
// background child that keeps writing cannot hold the caller.
void Drain(int fd, String& into, bool& cut) {
  for (int reads = 0; reads < 64; ++reads) {
    if (ReadOnce(fd, into, cut) != ReadState::Data) return;
  }
}

int32_t StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

// Blocks SIGPIPE for the calling thread while a child's input is written, so
// that a child that stops reading gives EPIPE instead of ending the program;
// a SIGPIPE raised meanwhile is taken away before the mask is restored.
class SigPipeGuard {
 public:
  SigPipeGuard() {
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old_);
  }
  ~SigPipeGuard() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      sigset_t pipeOnly;
      sigemptyset(&pipeOnly);
      sigaddset(&pipeOnly, SIGPIPE);
#ifdef __linux__
      const timespec zero{0, 0};
      sigtimedwait(&pipeOnly, nullptr, &zero);
#else
      int taken;
      sigwait(&pipeOnly, &taken);
#endif
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigPipeGuard(const SigPipeGuard&) = delete;
  SigPipeGuard& operator=(const SigPipeGuard&) = delete;

 private:
  sigset_t old_;
  bool wasPending_ = false;
};

// With SIGCHLD ignored (a disposition that a parent process may hand down)
// the system reaps children itself and their exit status is lost; while it
// lives, SIGCHLD has its default disposition.
class ChildSignalGuard {
 public:
  ChildSignalGuard() {
    struct sigaction current;
    sigaction(SIGCHLD, nullptr, &current);
    changed_ = current.sa_handler == SIG_IGN || (current.sa_flags & SA_NOCLDWAIT) != 0;
    if (!changed_) return;
    old_ = current;
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    sigaction(SIGCHLD, &defaults, nullptr);
  }
  ~ChildSignalGuard() {
    if (changed_) sigaction(SIGCHLD, &old_, nullptr);
  }
  ChildSignalGuard(const ChildSignalGuard&) = delete;
  ChildSignalGuard& operator=(const ChildSignalGuard&) = delete;

 private:
  bool changed_ = false;
  struct sigaction old_ {};
};

std::vector<char*> CStrings(const StringList& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const String& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the child with the three pipe ends as its standard streams, in a
// new process group, with default signal handling and an empty signal mask.
int Spawn(pid_t& pid, const String& program, const StringList& argv, const StringList& environment, int in, int out,
          int err) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                            POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args = CStrings(argv);
  std::vector<char*> env = CStrings(environment);
  const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, args.data(), env.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

}  // namespace

Result<CommandRunner::Outcome> CommandRunner::run(const String& program, const StringList& argv, const StringList& environment,
                                          const String& input, int32_t timeoutMs) {
  if (argv.empty()) return Refusal{std::strerror(EINVAL)};
  Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
  if (!MakePipe(inRead, inWrite) || !MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite))
    return Refusal{std::strerror(errno)};
  WidenPipe(outRead.get());
  SigPipeGuard sigPipeGuard;
  ChildSignalGuard childSignalGuard;
  pid_t pid = -1;
  const int spawnError = Spawn(pid, program, argv, environment, inRead.get(), outWrite.get(), errWrite.get());
  if (spawnError != 0) return Refusal{std::strerror(spawnError)};
  Outcome outcome;
  inRead.reset();
  outWrite.reset();
  errWrite.reset();
  SetNonBlocking(inWrite.get());
  SetNonBlocking(outRead.get());
  SetNonBlocking(errRead.get());
  Fd exitFd(ExitDescriptor(pid));

  const bool limited = timeoutMs > 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t written = 0;
  bool outputCut = false;
  bool errorsCut = false;
  if (input.empty()) inWrite.reset();
  int status = 0;
  bool statusLost = false;
  String waitError;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno == ECHILD) {
      statusLost = true;
      break;
    }
    const Clock::time_point now = Clock::now();
    if (limited && now >= deadline) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      outcome.timedOut = true;
      break;
    }
    std::vector<pollfd> fds;
    auto watch = [&fds](const Fd& fd, short events) {
      if (fd.open()) fds.push_back({fd.get(), events, 0});
    };
    watch(inWrite, POLLOUT);
    watch(outRead, POLLIN);
    watch(errRead, POLLIN);
    watch(exitFd, POLLIN);
    int wait = exitFd.open() ? -1 : 10;
    if (limited) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      wait = wait < 0 ? static_cast<int>(left) : std::min(wait, static_cast<int>(left));
    }
    if (::poll(fds.data(), fds.size(), wait) < 0 && errno != EINTR) {
      waitError = std::strerror(errno);
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    for (const pollfd& p : fds) {
      if (p.revents == 0) continue;
      if (p.fd == inWrite.get()) {
        const ssize_t n = ::write(p.fd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<size_t>(n);
        if (written == input.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) inWrite.reset();
      } else if (p.fd == outRead.get()) {
        if (ReadOnce(p.fd, outcome.output, outputCut) == ReadState::Closed) outRead.reset();
      } else if (p.fd == errRead.get()) {
        if (ReadOnce(p.fd, outcome.errors, errorsCut) == ReadState::Closed) errRead.reset();
      }
    }
  }
  // What the child wrote before it ended is in the pipes already.
  if (outRead.open()) Drain(outRead.get(), outcome.output, outputCut);
  if (errRead.open()) Drain(errRead.get(), outcome.errors, errorsCut);
  outcome.outputCut = outputCut;
  const String limit = byteCountText(outputCap());
  if (outputCut) outcome.errors += "\nStandard output beyond " + limit + " was dropped.\n";
  if (errorsCut) outcome.errors += "\nError output beyond " + limit + " was dropped.\n";
  if (statusLost) outcome.errors += "\nThe command's exit status was lost.\n";
  if (!waitError.empty()) outcome.errors += "\nWaiting for the command failed (" + waitError + "); it was stopped.\n";
  // A status that could not be had is an error of its own, never a success
  // or grep's "nothing found".
  outcome.exitStatus = outcome.timedOut ? 124 : (statusLost || !waitError.empty()) ? kUnknownStatus : StatusOf(status);
  return outcome;
}

size_t CommandRunner::outputCap() { return outputCapBytes.load(std::memory_order_relaxed); }

void CommandRunner::setOutputCap(size_t bytes) { outputCapBytes.store(bytes, std::memory_order_relaxed); }

String byteCountText(size_t bytes) {
  if (bytes != 0 && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes != 0 && bytes % (size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace platform
