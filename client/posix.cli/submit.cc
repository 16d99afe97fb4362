// Submission of one request: the filters and fixed settings of its
// operation, the submit loop of list and query, and the report of each answer.
#include "cli_parse.h"
#include "cli_private.h"
#include "printreq.h"

namespace {

// Every print request holds all of its documents when it is submitted.
constexpr const char* OID_PRINT_COMPLETE = "1.2.840.424242.1.7.0.10";
constexpr const char* OID_SHUTDOWN_WHEN = "1.2.840.424242.1.7.0.21";
constexpr const char* OID_SHUTDOWN_VALUE = "1.0.10175.1.6.109.1";

bool isListing(RequestType operation) { return operation == REQUEST_LIST || operation == REQUEST_QUERY; }

// The filters: the default filter for a list or query that has none, or an
// empty top-level filter when filtering was switched off.
CliStatus setFilters(RequestHandle request, RequestType operation, int filterGiven, int filtersCancelled) {
  if (!filterGiven && !filtersCancelled && isListing(operation)) return CLI__SetDefaultFilter(request, operation);
  if (filtersCancelled) {
    FilterHandle filter = nullptr;
    if (DPAOpenFilter(request, nullptr, FILTER_AND, &filter) != PS_OK) return CLI_LIBRARY_FAILED;
  }
  return CLI_SUCCESS;
}

CliStatus setOperationSettings(RequestHandle request, RequestType operation) {
  switch (operation) {
    case REQUEST_PRINT:
      DPASetAttributeType(request, OID_PRINT_COMPLETE, OID_VALUE_TRUE, DPA_FORM_VALUE_OID, MODIFY_REPLACE);
      return CLI_SUCCESS;
    case REQUEST_LIST:
    case REQUEST_QUERY:
      return CLI__SetReportAttrs(request, operation);
    case REQUEST_SHUTDOWN:
      DPASetAttributeType(request, OID_SHUTDOWN_WHEN, OID_SHUTDOWN_VALUE, DPA_FORM_VALUE_OID, MODIFY_REPLACE);
      return CLI_SUCCESS;
    default:
      return CLI_SUCCESS;
  }
}

}  // namespace

CliStatus PrepareSubmit(RequestHandle request, RequestType operation, int filterGiven, int filtersCancelled) {
  const CliStatus status = setFilters(request, operation, filterGiven, filtersCancelled);
  return status == CLI_SUCCESS ? setOperationSettings(request, operation) : status;
}

CliStatus SubmitToServer(RequestHandle request, RequestType operation, int filterGiven, int filtersCancelled) {
  if (const CliStatus status = PrepareSubmit(request, operation, filterGiven, filtersCancelled); status != CLI_SUCCESS)
    return status;

  // List and query submit again while answers come; each answer is reported.
  // A failing object report is shown only until one of this request's
  // object reports has succeeded.
  bool objectReported = false;
  int result = PS_OK;
  do {
    result = DPASubmitRequest(request);
    if (result != PS_OK) break;
    const CliStatus report = CLI__Report(request, operation, REPORT_KIND_REQUEST_CLASS);
    if (report != CLI_SUCCESS) {
      if (!objectReported) CLI__ErrHandler(request, report, nullptr, nullptr);
      continue;
    }
    objectReported = true;
    if (operation == REQUEST_PRINT) {
      const CliStatus documents = CLI__Report(request, operation, CLASS_INDEX_DOCUMENT);
      if (documents != CLI_SUCCESS) CLI__ErrHandler(request, documents, nullptr, nullptr);
    }
  } while (isListing(operation));
  return result == PS_OK || result == PS_NOTHING_LEFT ? CLI_SUCCESS : CLI_LIBRARY_FAILED;
}
