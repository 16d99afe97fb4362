// spoolcmd's entry point: the name the program runs under chooses the
// command (pdls lists, pdrm cancels, spoolcmd itself prints, ...).
#include "cli_private.h"

int main(int argc, char** argv) {
  const int row = argc > 0 ? CLI__FindCommand(argv[0]) : -1;
  if (row < 0) {
    // No command of that name: the status's low byte (119) is the exit
    // status, and nothing is written.
    return CLI_NO_COMMAND & 0xff;
  }
  CLI__CommandIndex = row;
  CLI__Main(cmdStrings[row].operation, argc, argv);
}
