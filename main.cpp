// The program's entry: hands over to the entry sequence with the window
// classes to register.
#include "startup/EntrySequence.h"
#include "window/Window2.h"

int main(int argc, char** argv) { return EntrySequence::main(argc, argv, Window2::classInitializers()); }
