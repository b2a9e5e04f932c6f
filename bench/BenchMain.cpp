// `make bench`: the program end to end at 1, 1,000, 10,000 and 100,000
// matching lines, side by side with grep and sed -i in one run.
//
// For each size it generates a document (a main file that includes ten
// chapters; lines of ordinary prose, two non-matching lines after every
// match) and, for several rounds, measures:
// - the program: quorvane_bench_driver (the program's own entry sequence and
//   window, with the probe of driver/Probe.h) started as a new process with
//   a request file in a private XDG_RUNTIME_DIR/TemporaryItems, on Qt's
//   offscreen platform, from the start of the process to the window's first
//   paint; then one wheel notch, PageDown, "Replace All" over every row and
//   "Save changes" of every changed row, and its peak memory (VmHWM);
// - grep alone: the program's search, /usr/bin/grep -aFHni, on the same files;
// - sed -i doing the same replacement on a copy of the files.
// It prints ranges over the rounds and the ratios against grep and sed -i,
// checks that the files the program saved equal sed -i's, byte for byte,
// and marks each goal at 100,000 matches met or not met, judged on the
// median round (a slow round is mostly the machine busy elsewhere).
// The editor hand-off runs "open", which finds a no-op on PATH here.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

#include "bench/Goal.h"
#include "bench/LongLineBench.h"

namespace {

constexpr const char* kWord = "theorem";
constexpr int kChapters = 10;
constexpr int kRounds = 5;

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// One line of prose; with the word when `match`, never otherwise.
std::string proseLine(std::mt19937& rng, bool match) {
  static const char* const words[] = {"the",    "result", "of",     "this",     "section", "shows",   "that",
                                      "every",  "bound",  "holds",  "under",    "mild",    "assumptions",
                                      "we",     "follow", "earlier", "work",    "and",     "extend",  "it",
                                      "to",     "sparse", "graphs", "with",     "weights", "in",      "a",
                                      "simple", "way",    "see",    "figure",   "for",     "details", "below"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
  std::string line = "The";
  const int n = 9 + static_cast<int>(rng() % 4);
  const int at = match ? 2 + static_cast<int>(rng() % 5) : -1;
  for (int i = 0; i < n; ++i) {
    line += ' ';
    line += i == at ? kWord : words[pick(rng)];
  }
  return line + ".";
}

std::vector<std::string> fileNames() {
  std::vector<std::string> names{"main.tex"};
  for (int c = 1; c <= kChapters; ++c) names.push_back("chap" + std::to_string(c) + ".tex");
  return names;
}

// The main file and the chapters; matches spread over the eleven files.
void writeDocument(const fs::path& dir, int matches) {
  fs::create_directories(dir);
  std::mt19937 rng(12345);
  const auto names = fileNames();
  const int files = static_cast<int>(names.size());
  for (int f = 0; f < files; ++f) {
    const int share = matches / files + (f < matches % files ? 1 : 0);
    std::string text;
    if (f == 0) text += "\\documentclass{book}\n\\begin{document}\n";
    for (int i = 0; i < share; ++i) {
      text += proseLine(rng, true) + "\n";
      text += proseLine(rng, false) + "\n";
      text += proseLine(rng, false) + "\n";
    }
    if (f == 0) {
      for (int c = 1; c <= kChapters; ++c) text += "\\include{chap" + std::to_string(c) + "}\n";
      text += "\\end{document}\n";
    }
    std::ofstream(dir / names[static_cast<std::size_t>(f)], std::ios::binary) << text;
  }
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Child {
  int status = -1;
  double ms = 0;
};

// Runs the program in `dir` with the environment given, its standard output
// drained through a pipe (as the program reads grep's), and waits for it.
Child run(const std::vector<std::string>& args, const fs::path& dir, char** env, const fs::path& errors = "/dev/null") {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const long long start = monotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), env);
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[1 << 16];
  while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
  }
  close(pipeFds[0]);
  Child child;
  waitpid(pid, &child.status, 0);
  child.ms = static_cast<double>(monotonicNs() - start) / 1e6;
  child.status = WIFEXITED(child.status) ? WEXITSTATUS(child.status) : 128 + WTERMSIG(child.status);
  return child;
}

std::map<std::string, double> readFigures(const fs::path& p) {
  std::map<std::string, double> figures;
  std::ifstream in(p);
  std::string name;
  double value = 0;
  while (in >> name >> value) figures[name] = value;
  return figures;
}

struct Range {
  std::vector<double> values;
  void add(double v) { values.push_back(v); }
  double lo() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
  double hi() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
  double median() const {
    if (values.empty()) return 0;
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  std::string text(const char* format = "%.1f") const {
    char a[32], b[32];
    std::snprintf(a, sizeof a, format, lo());
    std::snprintf(b, sizeof b, format, hi());
    return values.empty() ? "-" : (std::string(a) == b ? std::string(a) : std::string(a) + "-" + b);
  }
};

struct Figures {
  int matches = 0;
  Range start, grep, startRatio, peakMb, endPeakMb, replace, save, sed, saveRatio, wheelMs, wheelRows, pageMs,
      pageRows, page;
  long peakKb = 0;  // the lowest start peak, for bytes per row
  bool same = true;
  bool failed = false;
};

// The start's peak memory above the 1-match run's (`baseKb`), per further row.
long bytesPerRow(const Figures& f, long baseKb) {
  return f.matches > 1 ? (f.peakKb - baseKb) * 1024 / (f.matches - 1) : 0;
}

class Bench {
 public:
  explicit Bench(const fs::path& root) : root_(root) {
    fs::create_directories(root_ / "bin");
    for (const char* name : {"open", "xdg-open"}) {
      const fs::path p = root_ / "bin" / name;
      std::ofstream(p) << "#!/bin/sh\nexit 0\n";
      fs::permissions(p, fs::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    environment_ = {"PATH=" + (root_ / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"),
                    "QT_QPA_PLATFORM=offscreen",
                    "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                    "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                    "HOME=" + root_.string(),
                    "LANG=C.UTF-8"};
    for (auto& e : environment_) env_.push_back(e.data());
    env_.push_back(nullptr);
  }

  void measure(Figures& f) {
    const fs::path source = root_ / ("doc" + std::to_string(f.matches));
    if (!fs::exists(source)) writeDocument(source, f.matches);
    const auto names = fileNames();

    std::vector<std::string> grep{"/usr/bin/grep", "-aFHni", "-e", kWord, "--"};
    grep.insert(grep.end(), names.begin(), names.end());
    const Child g = run(grep, source, env_.data());
    f.grep.add(g.ms);

    const fs::path work = root_ / "work", edited = root_ / "sed";
    for (const fs::path& p : {work, edited}) {
      fs::remove_all(p);
      fs::copy(source, p);
    }
    std::vector<std::string> sed{"/usr/bin/sed", "-i", std::string("s/") + kWord + "/proposition/g"};
    sed.insert(sed.end(), names.begin(), names.end());
    const Child s = run(sed, edited, env_.data());
    f.sed.add(s.ms);

    fs::remove_all(root_ / "run");
    fs::create_directories(root_ / "run" / "TemporaryItems");
    fs::permissions(root_ / "run", fs::perms::owner_all);
    std::ofstream(root_ / "run" / "TemporaryItems" / "srchincl.txt")
        << kWord << "\n" << (work / "main.tex").string() << "\n";
    const fs::path figuresFile = root_ / "figures.txt";
    fs::remove(figuresFile);
    const long long start = monotonicNs();
    const Child p = run({QUORVANE_BENCH_DRIVER, figuresFile.string()}, work, env_.data(), root_ / "driver.log");
    auto figures = readFigures(figuresFile);
    if (p.status != 0 || !figures.count("painted_ns") || figures["save_ms"] < 0) {
      std::fprintf(stderr, "%d matches: the program failed (status %d); its errors:\n%s\n", f.matches, p.status,
                   readFile(root_ / "driver.log").c_str());
      f.failed = true;
      return;
    }
    const double startMs = (figures["painted_ns"] - static_cast<double>(start)) / 1e6;
    f.start.add(startMs);
    f.startRatio.add(startMs / g.ms);
    f.peakMb.add(figures["peak_start_kb"] / 1024.0);
    f.endPeakMb.add(figures["peak_end_kb"] / 1024.0);
    if (f.peakKb == 0 || figures["peak_start_kb"] < f.peakKb) f.peakKb = static_cast<long>(figures["peak_start_kb"]);
    f.replace.add(figures["replace_ms"]);
    f.save.add(figures["save_ms"]);
    f.saveRatio.add(figures["save_ms"] / s.ms);
    f.wheelMs.add(figures["wheel_ms"]);
    f.wheelRows.add(figures["wheel_rows"]);
    f.pageMs.add(figures["pagedown_ms"]);
    f.pageRows.add(figures["pagedown_rows"]);
    f.page.add(figures["page_rows"]);
    for (const auto& name : names)
      if (readFile(work / name) != readFile(edited / name)) f.same = false;
  }

 private:
  fs::path root_;
  std::vector<std::string> environment_;
  std::vector<char*> env_;
};

void endToEnd(const fs::path& root) {
  std::vector<Figures> all;
  for (int n : {1, 1000, 10000, 100000}) {
    all.emplace_back();
    all.back().matches = n;
  }
  Bench bench(root);
  for (int round = 0; round < kRounds; ++round)
    for (Figures& f : all)
      if (!f.failed) bench.measure(f);

  std::printf("The program end to end, %d rounds, ranges min-max (ms unless named)\n", kRounds);
  std::printf("%7s | %13s %11s %9s | %9s %9s %7s | %11s | %11s %11s %9s | %15s | %15s | %s\n", "matches",
              "start->paint", "grep alone", "x grep", "peak MB", "end MB", "B/row", "Replace All", "Save",
              "sed -i", "x sed -i", "wheel notch", "PageDown", "saved = sed -i");
  const long baseKb = all.front().peakKb;
  for (const Figures& f : all) {
    if (f.failed) {
      std::printf("%7d | failed\n", f.matches);
      continue;
    }
    const long perRow = bytesPerRow(f, baseKb);
    std::printf("%7d | %13s %11s %9s | %9s %9s %7ld | %11s | %11s %11s %9s | %6s ms %4s rows | %6s ms %4s rows | %s\n",
                f.matches, f.start.text().c_str(), f.grep.text().c_str(), f.startRatio.text().c_str(),
                f.peakMb.text("%.0f").c_str(), f.endPeakMb.text("%.0f").c_str(), perRow, f.replace.text().c_str(),
                f.save.text().c_str(), f.sed.text().c_str(), f.saveRatio.text("%.2f").c_str(),
                f.wheelMs.text().c_str(), f.wheelRows.text("%.1f").c_str(), f.pageMs.text().c_str(),
                f.pageRows.text("%.1f").c_str(), f.same ? "yes" : "NO");
  }
  std::printf("B/row: the start's peak memory above the 1-match run's, per further row.\n");

  const Figures& big = all.back();
  std::printf("\nGoals at %d matches, judged on the median round:\n", big.matches);
  if (big.failed) {
    std::printf("  not judged: the program failed\n");
    return;
  }
  const long bigPerRow = bytesPerRow(big, baseKb);
  // The range over the rounds and the median that the mark is judged on.
  const auto shown = [](const Range& r, const char* format, const std::string& unit) {
    char median[32];
    std::snprintf(median, sizeof median, format, r.median());
    return r.text(format) + unit + " (median " + median + ")";
  };
  printGoal("start <= 5 x grep", shown(big.startRatio, "%.1f", " x grep"), big.startRatio.median() <= 5);
  printGoal("peak memory at start <= 120 MB", shown(big.peakMb, "%.0f", " MB"), big.peakMb.median() <= 120);
  printGoal("<= 600 B/row", std::to_string(bigPerRow) + " B/row", bigPerRow <= 600);
  printGoal("Replace All <= 50 ms", shown(big.replace, "%.1f", " ms"), big.replace.median() <= 50);
  printGoal("Save <= 0.8 x sed -i", shown(big.saveRatio, "%.2f", " x sed -i"), big.saveRatio.median() <= 0.8);
  printGoal("a wheel notch >= 1 row", shown(big.wheelRows, "%.1f", " rows"), big.wheelRows.median() >= 1);
  // A page is the scroll bar's page step, met within half a pixel (a row
  // is 71 pixels high).
  printGoal("PageDown one page (" + big.page.text("%.1f") + " rows)", shown(big.pageRows, "%.1f", " rows"),
            std::fabs(big.pageRows.median() - big.page.median()) < 0.5 / 71);
  printGoal("saved files equal sed -i's", big.same ? "equal" : "differ", big.same);
}

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/quorvane-bench-XXXXXX";
  const char* root = mkdtemp(pattern);
  if (!root) {
    std::perror("mkdtemp");
    return 1;
  }
  // Qt's own folders for the sections that run in this process; the program
  // runs with an environment of its own.
  const std::string runtime = std::string(root) + "/qt-runtime";
  mkdir(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  endToEnd(root);

  // Further sections: each a call of a function of its own file in bench/.
  RunLongLineBench();

  fs::remove_all(root);
  return 0;
}
