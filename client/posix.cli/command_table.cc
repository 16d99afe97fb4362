// The command table of spoolcmd: which command a program name chooses, and
// the option letters each command accepts.
#include <strings.h>

#include <cstring>

#include "cli_private.h"

// Searched in this order: "sub" comes before "pdresu" so that pdresubmit is
// resubmit while pdresume is resume.
const CommandEntry cmdStrings[CLI_COMMAND_COUNT] = {
    {"pdclea", REQUEST_CLEAN},     {"pdcrea", REQUEST_CREATE},    {"pddele", REQUEST_DELETE},
    {"pddisa", REQUEST_DISABLE},   {"pdenab", REQUEST_ENABLE},    {"pdinte", REQUEST_INTERRUPT},
    {"pdls", REQUEST_LIST},        {"pdmod", REQUEST_MODIFY},     {"pdpaus", REQUEST_PAUSE},
    {"pdprom", REQUEST_PROMOTE},   {"spoolcmd", REQUEST_PRINT},   {"pdq", REQUEST_QUERY},
    {"sub", REQUEST_RESUBMIT},     {"pdresu", REQUEST_RESUME},    {"pdrm", REQUEST_CANCEL},
    {"pdset", REQUEST_SET},        {"pdshut", REQUEST_SHUTDOWN},
};

const char* const opFlags[REQUEST_TYPE_COUNT] = {
    /* 0 cancel */ "Vhm:r:x:X:",
    /* 1 clean */ "Vc:hm:x:X:",
    /* 2 create */ "Vc:ghm:r:s:x:X:",
    /* 3 delete */ "Vc:hm:x:X:",
    /* 4 disable */ "Vc:hm:x:X:",
    /* 5 enable */ "Vc:hm:x:X:",
    /* 6 interrupt */ "Vc:hm:x:X:",
    /* 7 list */ "Vc:f:Fghr:s:x:X:",
    /* 8 modify */ "Vghm:n:N:r:s:t:x:X:",
    /* 9 pause */ "Vc:hjm:x:X:",
    /* 10 query */ "Vf:Fghp:r:s:x:X:",
    /* 11 print */ "Vf:ghn:N:p:r:s:t:x:X:",
    /* 12 promote */ "Vhm:x:X:",
    /* 13 resubmit */ "Vc:hx:X:",
    /* 14 resume */ "Vc:hm:x:X:",
    /* 15 set */ "Vc:ghm:r:s:x:X:",
    /* 16 shutdown */ "Vc:hm:w:x:X:",
};

int CLI__CommandIndex = -1;
RequestType CLI__Operation = -1;
RequestHandle CLI__CurrentRequest = nullptr;

namespace {

bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

// The rightmost occurrence of part in the last path component of name,
// ignoring case; NULL when there is none.  The search starts where part
// would end the name and moves left, and never looks left of the last
// separator, also when that component is shorter than part.
const char* findInLastComponent(const char* name, const char* part) {
  const long nameLength = static_cast<long>(std::strlen(name));
  const long partLength = static_cast<long>(std::strlen(part));
  long componentStart = nameLength;
  while (componentStart > 0 && !isPathSeparator(name[componentStart - 1])) --componentStart;
  for (long at = nameLength - partLength; at >= componentStart; --at) {
    if (strncasecmp(name + at, part, static_cast<size_t>(partLength)) == 0) return name + at;
  }
  return nullptr;
}

}  // namespace

int CLI__FindCommand(const char* programName) {
  if (programName == nullptr) return -1;
  for (int row = 0; row < CLI_COMMAND_COUNT; ++row) {
    if (findInLastComponent(programName, cmdStrings[row].namePart) != nullptr) return row;
  }
  return -1;
}
