// spoolcmd's entry point: the name the program runs under chooses the
// command (pdls lists, pdrm cancels, spoolcmd itself prints, ...).
#include <malloc.h>

#include "cli_private.h"

int main(int argc, char** argv) {
  const int row = argc > 0 ? CLI__FindCommand(argv[0]) : -1;
  if (row < 0) {
    // No command of that name: the status's low byte (119) is the exit
    // status, and nothing is written.
    return CLI_NO_COMMAND & 0xff;
  }
  // A list over many servers reads their answers on a thread per server,
  // each into a malloc arena of its own.  Such an arena otherwise grows a
  // few pages at a time, and every growth changes the process's mappings
  // under the lock that the other threads' page faults wait on; the
  // command ends soon, so memory held a while longer costs nothing.
  mallopt(M_TOP_PAD, 4 << 20);
  CLI__CommandIndex = row;
  CLI__Main(cmdStrings[row].operation, argc, argv);
}
