// The operands of a command: the objects its request acts on (two for
// resubmit, all of them for interrupt), or the files of the print command,
// each of which becomes a document of the one job.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli_private.h"
#include "printreq.h"

namespace {

constexpr const char* OID_JOB_CLASS = "1.0.10175.1.3.1";
constexpr const char* OID_DOCUMENT_CLASS = "1.0.10175.1.3.15";
constexpr const char* OID_DOCUMENT_NAME = "1.0.10175.1.3.1.82";
// The name of a document read from standard input, as CUPS's own print
// command calls it.
constexpr const char* STDIN_DOCUMENT_NAME = "(stdin)";
constexpr int STDIN_READ_ERROR = -21;  // PushDocFromStdin

// Standard input into the current document, which is named for it so that
// every report keeps it in its place among the named files; a read error is
// named here, since the library has no condition for it.
int pushStandardInput(RequestHandle request) {
  if (const int named = DPASetAttributeType(request, OID_DOCUMENT_NAME, STDIN_DOCUMENT_NAME, DPA_FORM_TEXT,
                                            MODIFY_REPLACE);
      named != PS_OK)
    return named;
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

bool isNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A document is named JOB.N (after its server's name and a colon), as the
// library reads it.
bool namesDocument(std::string_view operand) {
  if (const size_t colon = operand.rfind(':'); colon != std::string_view::npos) operand.remove_prefix(colon + 1);
  const size_t dot = operand.find('.');
  return dot != std::string_view::npos && isNumber(operand.substr(0, dot)) && isNumber(operand.substr(dot + 1));
}

// List and query without option c list jobs, also when the operand names a
// printer or a server; a list of a document operand lists that document
// (a query always reports jobs).  Whether the
// user named a class is settled on the first request, before any operand
// set one; later requests inherit the first one's settings.
void setListedClass(RequestHandle request, RequestType operation, const char* operand) {
  static int userNamedClass = -1;
  if (userNamedClass < 0) userNamedClass = DPAFindAttributeType(request, GROUP_REQUEST, OID_OBJECT_CLASS) == PS_OK;
  if (userNamedClass) return;
  DPASetAttributeType(request, OID_OBJECT_CLASS, operation == REQUEST_LIST && namesDocument(operand) ? OID_DOCUMENT_CLASS : OID_JOB_CLASS,
                      DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE);
}

}  // namespace

int CLI__SetListOperand(RequestHandle request, RequestType operation, const char* operand) {
  setListedClass(request, operation, operand);
  return DPASetObjectInstance(request, operand);
}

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
    result = operation == REQUEST_LIST || operation == REQUEST_QUERY ? CLI__SetListOperand(request, operation, operand)
                                                                      : DPASetObjectInstance(request, operand);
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
