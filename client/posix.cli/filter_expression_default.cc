// The filters that list and query get without a filter expression: the
// user's own jobs by default, and none at all after option letter F.
#include "cli_parse.h"

CliStatus CLI__SetDefaultFilter(RequestHandle request, RequestType operation) {
  ScratchRequest scratch;
  if (const CliStatus status = scratch.open(); status != CLI_SUCCESS) return status;
  const int reported = GetObjectClass(request, scratch.handle, operation);
  if (reported < 0) return CLI_LIBRARY_FAILED;
  if (reported != CLASS_INDEX_JOB) return CLI_SUCCESS;
  // ":" stands for the user who runs the command.
  FilterHandle top = nullptr;
  if (DPAOpenFilter(request, nullptr, FILTER_AND, &top) != PS_OK ||
      DPASetFilterItem(request, top, RELATION_EQUAL, OID_JOB_OWNER, ":") != PS_OK)
    return CLI_LIBRARY_FAILED;
  return CLI_SUCCESS;
}

CliStatus CancelFilters(RequestHandle request) {
  FilterHandle filter = nullptr;
  return DPAOpenFilter(request, nullptr, FILTER_AND, &filter) < 0 ? CLI_LIBRARY_FAILED : CLI_SUCCESS;
}
