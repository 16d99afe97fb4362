// The attributes a list or query asks the servers for: those of the class's
// brief or verbose table, so that the answer holds what the report shows.
#include "printreq.h"
#include "report_private.h"

namespace {

int appendTable(RequestHandle request, const std::vector<ReportTableEntry>& table) {
  for (const ReportTableEntry& entry : table) {
    const int result = DPAAppendValue(request, entry.oid);
    if (result != PS_OK) return result;
  }
  return PS_OK;
}

CliStatus setTables(RequestHandle request, RequestHandle scratch, RequestType operation) {
  const int mode = GetRequestedAttr(request, scratch, MODE_BRIEF);
  if (mode < 0) return CLI_LIBRARY_FAILED;
  // All, none and an explicit list ask for what they say already.
  if (mode != MODE_BRIEF && mode != MODE_VERBOSE) return CLI_SUCCESS;
  const int classIndex = GetObjectClass(request, scratch, operation);
  if (classIndex < 0) return CLI_LIBRARY_FAILED;
  if (classIndex >= CLASS_INDEX_COUNT) return CLI_SUCCESS;  // no tables for that class

  const bool verbose = mode == MODE_VERBOSE;
  const ReportClass& objectClass = reportClasses[classIndex];
  // Read before the list is set: values are appended to the attribute set
  // or looked up last.
  const bool withDocuments = classIndex == CLASS_INDEX_JOB && CLI__ContainsIncObj(request, operation);
  int result = DPASetAttributeType(request, OID_REQUESTED_ATTRIBUTES, nullptr, DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE);
  if (result == PS_OK) result = appendTable(request, verbose ? objectClass.verbose : objectClass.brief);
  if (result == PS_OK && withDocuments) {
    const ReportClass& documents = reportClasses[CLASS_INDEX_DOCUMENT];
    result = appendTable(request, verbose ? documents.verbose : documents.brief);
  }
  return result == PS_OK ? CLI_SUCCESS : CLI_LIBRARY_FAILED;
}

}  // namespace

CliStatus CLI__SetReportAttrs(RequestHandle request, RequestType operation) {
  if (operation != REQUEST_LIST && operation != REQUEST_QUERY) return CLI_SUCCESS;
  RequestHandle scratch = nullptr;
  if (DPAOpenRequest(&scratch, REQUEST_LIST, nullptr) != PS_OK) {
    if (scratch != nullptr) DPACloseRequest(scratch);
    return CLI_LIBRARY_FAILED;
  }
  const CliStatus status = setTables(request, scratch, operation);
  DPACloseRequest(scratch);
  return status;
}
