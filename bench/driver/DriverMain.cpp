// The program's own entry, run by the benchmark with a measuring probe (see
// Probe.h). Its one argument is the file the probe writes its figures to;
// the entry sequence is given the program's name alone, as the real program
// is.
#include "bench/driver/Probe.h"
#include "startup/EntrySequence.h"
#include "window/Window2.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Probe::setResultPath(argv[1]);
  return EntrySequence::main(1, argv, Window2::ClassInitializers());
}
