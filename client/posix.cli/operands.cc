// The operands of a command: the objects its request acts on (two for
// resubmit, all of them for interrupt), or the files of the print command,
// each of which becomes a document of the one job.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli_private.h"
#include "printreq.h"

namespace {

constexpr const char* OID_JOB_CLASS = "1.0.10175.1.3.1";
constexpr int STDIN_READ_ERROR = -21;  // PushDocFromStdin

// Standard input into the current document; a read error is named here,
// since the library has no condition for it.
int pushStandardInput(RequestHandle request) {
  const int result = PushDocFromStdin(request);
  if (result == STDIN_READ_ERROR)
    std::fprintf(stderr, "%s standard input: %s\n", ErrorSource2Str().c_str(), std::strerror(errno));
  return result;
}

// No operand left: print reads standard input, list and query list jobs,
// every other command needs an operand.
CliStatus setWithoutOperand(RequestHandle request, RequestType operation, int* exitStatus) {
  switch (operation) {
    case REQUEST_PRINT:
      if (DPAFindDocument(request, 1) >= 0) return CLI_SUCCESS;  // documents came with the options
      if (DPAOpenDocument(request, 3) != PS_OK || pushStandardInput(request) != 0) {
        CLI__ErrHandler(request, CLI_LIBRARY_FAILED, nullptr, exitStatus);
        return CLI_LIBRARY_FAILED;
      }
      return CLI_SUCCESS;
    case REQUEST_LIST:
    case REQUEST_QUERY:
      DPASetAttributeType(request, OID_OBJECT_CLASS, OID_JOB_CLASS, DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE);
      return CLI_SUCCESS;
    default:
      return CLI_NO_OPERAND;
  }
}

}  // namespace

CliStatus CLI__SetInstances(RequestHandle request, RequestType operation, char** argv, int* idx,
                            int* exitStatus) {
  if (argv[*idx] == nullptr) return setWithoutOperand(request, operation, exitStatus);

  int result = PS_OK;
  const char* reportWith = nullptr;  // the operand a failure is reported with
  for (int at = *idx; argv[at] != nullptr; ++at) {
    const char* operand = argv[at];
    if (operation == REQUEST_PRINT) {
      // Each file is a document of its own; "-" is standard input.  A
      // failure here has no operand to name: the library's message says it.
      result = DPAOpenDocument(request, 3);
      if (result != PS_OK) break;
      if (std::strcmp(operand, "-") == 0) {
        result = pushStandardInput(request);
        if (result != 0) break;
        continue;
      }
    }
    if (operation == REQUEST_PROMOTE && argv[at + 1] != nullptr) {
      // Promote moves one job: a second operand stops the run before
      // anything is named or sent.
      CLI__ErrHandler(request, CLI_TOO_MANY_OPERANDS, argv[at + 1], exitStatus);
      return CLI_TOO_MANY_OPERANDS;
    }
    result = DPASetObjectInstance(request, operand);
    reportWith = operand;
    if (operation == REQUEST_RESUBMIT && result == PS_OK && *idx == optind) {
      // Resubmit names two objects: the target printer, then the job or
      // queue to move.
      if (argv[*idx + 1] != nullptr) {
        *idx += 1;
        reportWith = argv[*idx];
        result = DPASetObjectInstance(request, reportWith);
      }
      break;
    }
    if (result != PS_OK) break;
    if (operation != REQUEST_INTERRUPT && operation != REQUEST_PRINT) break;
    reportWith = nullptr;
  }
  if (result == PS_OK) return CLI_SUCCESS;
  CLI__ErrHandler(request, CLI_LIBRARY_FAILED, reportWith, exitStatus);
  return CLI_LIBRARY_FAILED;
}
