// The run of one command: options, one request per operand (the next made
// from the current one as template), submission, and the exit status of the
// first failure.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "cli_parse.h"
#include "cli_private.h"
#include "printreq.h"
#include "spoolbase.h"

namespace {

// Interrupt, print and promote put all their operands into one request.
bool takesAllOperands(RequestType operation) {
  return operation == REQUEST_INTERRUPT || operation == REQUEST_PRINT || operation == REQUEST_PROMOTE;
}

// Opens the command's request (from a template, or none); CLI_SUCCESS or
// CLI_LIBRARY_FAILED.  A handle that the library gave back on failure stays
// in *request so that its condition can be reported.
CliStatus openRequest(RequestHandle* request, RequestType operation, RequestHandle templateRequest) {
  return DPAOpenRequest(request, operation, templateRequest) == PS_OK ? CLI_SUCCESS : CLI_LIBRARY_FAILED;
}

void closeRequest(RequestHandle* request) {
  if (*request != nullptr) DPACloseRequest(*request);
  *request = nullptr;
}

}  // namespace

void CLI__Main(RequestType operation, int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  MSG_UsageBegin("spoolcmd");
  CLI__Operation = operation;

  RequestHandle request = nullptr;
  int exitStatus = 0;
  int filterGiven = 0;
  int filtersCancelled = 0;
  CliStatus status = CLI_SUCCESS;
  bool endOfRun = false;  // -h or -V: nothing more to do
  char optionLetter[2] = {0, 0};

  // The options, in order; the first failure ends them.
  const char* optionString = opFlags[operation];
  int letter = 0;
  while (status == CLI_SUCCESS && !endOfRun && (letter = getopt(argc, argv, optionString)) != -1) {
    if (letter == 'h') {
      PrintHelp(operation);
      endOfRun = true;
    } else if (letter == 'V') {
      std::printf("%s\n", CLI_VERSION);
      endOfRun = true;
    } else {
      if (request == nullptr) status = openRequest(&request, operation, nullptr);
      if (status == CLI_SUCCESS) {
        status = CLI__SetFlagAttr(request, operation, letter, optarg, &filterGiven, &filtersCancelled);
        if (status == CLI_BAD_OPTION) optionLetter[0] = static_cast<char>(letter == '?' ? optopt : letter);
      }
    }
    CLI__CurrentRequest = request;
  }

  if (!endOfRun && status == CLI_SUCCESS && request == nullptr) status = openRequest(&request, operation, nullptr);
  CLI__CurrentRequest = request;

  // One request per operand; the one after is made from the current one,
  // so every option setting carries over.  The requests of a list's or
  // query's later operands are made and fetched ahead, in the same way.
  if (!endOfRun && status == CLI_SUCCESS) {
    OperandFetches ahead(operation, filtersCancelled);
    const bool fetchAhead = OperandFetches::applies(operation);
    int idx = optind;
    for (;;) {
      const CliStatus instances = CLI__SetInstances(request, operation, argv, &idx, &exitStatus);
      if (instances == CLI_NO_OPERAND) {
        status = CLI_NO_OPERAND;
        break;
      }
      if (instances == CLI_SUCCESS) {
        // The requests ahead are made from this one with its submit's settings.
        if (fetchAhead && idx + 1 < argc &&
            PrepareSubmit(request, operation, filterGiven, filtersCancelled) == CLI_SUCCESS)
          ahead.fillAhead(request, argv, idx, argc);
        const CliStatus submitted = SubmitToServer(request, operation, filterGiven, filtersCancelled);
        CLI__ErrHandler(request, submitted, idx < argc ? argv[idx] : nullptr, &exitStatus);
      }
      if (idx + 1 < argc && !takesAllOperands(operation)) {
        RequestHandle next = ahead.take(idx + 1);
        if (next == nullptr && openRequest(&next, operation, request) != CLI_SUCCESS) {
          CLI__ErrHandler(next, CLI_LIBRARY_FAILED, nullptr, &exitStatus);
          closeRequest(&next);
          break;
        }
        closeRequest(&request);
        request = next;
        CLI__CurrentRequest = request;
      }
      ++idx;
      filterGiven = 1;  // the default filter is inherited from the first request
      if (idx >= argc || takesAllOperands(operation)) break;
    }
  }

  CLI__ErrHandler(request, status, status == CLI_BAD_OPTION ? optionLetter : nullptr, &exitStatus);
  closeRequest(&request);
  CLI__CurrentRequest = nullptr;
  MSG_UsageEnd();
  std::fflush(stdout);
  std::exit(exitStatus);
}
