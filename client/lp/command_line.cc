// The command line and environment of spoolsend: the application resources,
// the option table, the desktop print action's variables and the usage.
#include "spoolsend.h"

#include <X11/StringDefs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Fills in what the command line and resource files left open. ApplyPrintEnvironment looks at a
// variable when its resource is still null or False, so explicit settings win. Strings are copied
// onto the Xt heap, so the resources do not point into the environment.
char* copyOf(const char* text) { return XtNewString(const_cast<char*>(text)); }

// True only for the exact value "True" of the variable.
bool variableIsTrue(const char* name) {
  // The match is case-sensitive: "true", "1" and an empty value all count as off, like an unset
  // variable.
  const char* value = std::getenv(name);
  return value && std::strcmp(value, "True") == 0;
}

}  // namespace

void ApplyPrintEnvironment(DtbAppResourceRec* resources) {
  if (!resources->lpdest) {
    const char* printer = std::getenv("PDPRINTER");
    // LPDEST counts when PDPRINTER is unset; a PDPRINTER that is set but empty still wins.
    if (!printer) printer = std::getenv("LPDEST");
    if (printer) resources->lpdest = copyOf(printer);
  }
  // The variable can switch the option on, but a value such as "False" does not undo an option
  // already given.
  if (!resources->unlink && variableIsTrue("DTPRINTFILEREMOVE")) resources->unlink = True;
  if (!resources->silent && variableIsTrue("DTPRINTSILENT")) resources->silent = True;
  if (!resources->jobName) {
    if (const char* name = std::getenv("DTPRINTUSERFILENAME")) resources->jobName = copyOf(name);
  }
}

void PrintUsage() {
  static const char* const lines[] = {
      "Usage: spoolsend [-d <printer>] [-n <copies>] [-u <job_name>]\n",
      "               [-a] [-e] [-h] [-s]\n",
      "               [[print_file1] [print_file2] ...]\n",
      "  where:\n",
      "  -d <printer>   Printer to submit the job to\n",
      "  -n <copies>    Specifies the number of job copies to print.\n",
      "  -u <job_name>  Specifies the name of the job to print.\n",
      "  -a             Formats the file with man before printing.\n",
      "  -e             Removes the file after printing.\n",
      "  -h             Displays this help message.\n",
      "  -s             Prints silently (no dialog box).\n",
      "  print_file     Specifies the file name to print.\n",
  };
  // The lines are messages 12 to 23 of set 2, in order, so a line added in the middle shifts the
  // numbers of those after it.
  int number = 12;
  for (const char* line : lines) std::fputs(LpText(2, number++, line), stderr);
}
