// One report after a successful submit: gather its settings, collect the
// objects' values, print them in the chosen style on standard output.
#include <cstdio>

#include "printreq.h"
#include "report_private.h"

CliStatus CLI__Report(RequestHandle request, RequestType operation, int kind) {
  // Names and OIDs are translated on a scratch list request; without one
  // there is no report, and that is no failure.
  RequestHandle scratch = nullptr;
  if (DPAOpenRequest(&scratch, REQUEST_LIST, nullptr) != PS_OK) {
    if (scratch != nullptr) DPACloseRequest(scratch);
    return CLI_SUCCESS;
  }

  ReportSpec spec;
  CliStatus status = GatherUserInputs(request, scratch, operation, kind, &spec);
  if (spec.mode != MODE_NONE && status != CLI_BAD_REQUESTED_LIST) {
    // A setting that could not be matched is reported, yet the report goes on.
    const CliStatus collected = InsertReportData(request, scratch, &spec);
    if (collected == CLI_SUCCESS) {
      std::string out;
      const RPT_GenFunction generate = spec.style == STYLE_LINES ? CLILineRptGen : CLIColRptGen;
      generate(spec, out);
      std::fwrite(out.data(), 1, out.size(), stdout);
    } else {
      status = collected;
    }
  }
  if (DPACloseRequest(scratch) != PS_OK && status == CLI_SUCCESS) status = CLI_LIBRARY_FAILED;
  return status;
}
