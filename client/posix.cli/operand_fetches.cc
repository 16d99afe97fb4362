// The requests of a list's or query's later operands, made and fetched ahead:
// while one operand's answer is submitted and reported, the servers of the
// next ones are already asked.  Each request is made as the operand loop
// would make it (from the one before as its template, its operand named, the
// submit's filters and settings added) and handed to the library's
// background fetch; the loop takes them in operand order and submits them as
// usual, so what is printed, and in which order, stays the same.
#include <unistd.h>

#include "cli_private.h"
#include "printreq.h"

namespace {

// Requests fetched ahead of the current one at most: the library asks at
// most 16 servers at a time anyway, and each fetch holds its answers.
constexpr size_t MAX_AHEAD = 8;

}  // namespace

bool OperandFetches::applies(RequestType operation) {
  // A background fetch never asks for a password; a program on a terminal
  // asks the user for one, so there each operand is asked in turn.
  return (operation == REQUEST_LIST || operation == REQUEST_QUERY) && !isatty(STDIN_FILENO);
}

OperandFetches::~OperandFetches() {
  for (const Ahead& ahead : ahead_) DPACloseRequest(ahead.request);
}

void OperandFetches::fillAhead(RequestHandle current, char** argv, int idx, int argc) {
  RequestHandle templateRequest = ahead_.empty() ? current : ahead_.back().request;
  int next = ahead_.empty() ? idx + 1 : ahead_.back().idx + 1;
  while (!stopped_ && ahead_.size() < MAX_AHEAD && next < argc) {
    RequestHandle request = nullptr;
    // From the first that cannot be made or fetched on, the loop makes the
    // requests itself and reports what fails.
    if (DPAOpenRequest(&request, operation_, templateRequest) != PS_OK ||
        CLI__SetListOperand(request, operation_, argv[next]) != PS_OK ||
        PrepareSubmit(request, operation_, 1, filtersCancelled_) != CLI_SUCCESS || CC_PrefetchRequest(request) != PS_OK) {
      if (request != nullptr) DPACloseRequest(request);
      stopped_ = true;
      return;
    }
    ahead_.push_back({next, request});
    templateRequest = request;
    ++next;
  }
}

RequestHandle OperandFetches::take(int idx) {
  if (ahead_.empty() || ahead_.front().idx != idx) return nullptr;
  RequestHandle request = ahead_.front().request;
  ahead_.pop_front();
  return request;
}
