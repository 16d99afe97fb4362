// A print whose answer was lost on the way back: the job may exist or not,
// and only the server can tell.  Asked at once, so that the user learns the
// truth (the job's identifier, or that nothing arrived) and never prints
// twice by retrying a print that did arrive.
#include "ipp_operations_private.h"

long serverClock(const PrinterCapabilities& capabilities) {
  // CUPS gives printer-up-time as its own clock (seconds since the epoch).
  return capabilities.printer.integer("printer-up-time", 0);
}

int lostAnswerJob(PrintRequest& request, const ServerEntry& server, const std::string& destination, long since,
                  const IppAnswer& lost) {
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOBS, ippPrinterUri(server, destination));
  ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddBoolean(ipp, IPP_TAG_OPERATION, "my-jobs", 1);
  const char* const names[] = {"job-id", "time-at-creation", "job-state"};
  ippAddStrings(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, names);
  IppAnswer answer = ippExchange(server, ipp);
  std::vector<int> made;
  std::vector<int> broken;  // made, but ended without their document: nothing printed
  if (answer.ok())
    for (const IppObject& job : ippAnswerObjects(answer.response, IPP_TAG_JOB)) {
      if (since <= 0 || job.integer("time-at-creation") < since || job.integer("job-id") <= 0) continue;
      int state = job.integer("job-state");
      (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED ? broken : made).push_back(job.integer("job-id"));
    }
  if (answer.ok() && made.size() == 1) {
    requestAddCondition(request, CONDITION_WARNING, PS_OK, "The answer to the print on %s was lost; the job is %s.",
                        lost.message, nullptr, valueText(SYNTAX_TEXT, destination),
                        valueText(SYNTAX_TEXT, server.name + ":" + std::to_string(made[0])));
    return made[0];
  }
  std::string detail;
  if (!answer.ok() || since <= 0) {
    detail = "The answer was lost (" + lost.message + "), and whether the job arrived is not known: ask again with pdls.";
  } else if (made.empty()) {
    detail = "The answer was lost (" + lost.message + "), and the server holds no job of it: nothing was printed.";
    if (!broken.empty())
      detail = "The answer was lost (" + lost.message + "); the server began the job " + server.name + ":" +
               std::to_string(broken.back()) + " but ended it without its document: nothing was printed.";
  } else {
    detail = "The answer was lost (" + lost.message + "); the server holds several jobs of yours made since then:";
    for (int id : made) detail += " " + server.name + ":" + std::to_string(id);
    detail += ". One of them may be this print.";
  }
  requestAddCondition(request, CONDITION_ERROR, PS_UNREACHABLE, "Cannot %s %s: the server does not answer.", detail,
                      valueNameIdentification(destination), valueText(SYNTAX_TEXT, "print on"),
                      valueText(SYNTAX_TEXT, destination));
  return made.empty() && answer.ok() && since > 0 ? 0 : -1;
}
