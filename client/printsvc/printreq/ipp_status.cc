// IPP statuses as the print service's result codes, and the conditions that
// tell a person what went wrong, with the server's own words as detail.
#include "ipp_transport_private.h"

namespace {

// One row per group of IPP statuses that callers tell apart.
struct StatusRow {
  ipp_status_t status;
  int result;
};
// A status without a row here ends as PS_SERVER_ERROR, so a row is needed only where callers must
// react differently.
constexpr StatusRow statusTable[] = {
    {IPP_STATUS_ERROR_FORBIDDEN, PS_NOT_ALLOWED},
    {IPP_STATUS_ERROR_NOT_AUTHENTICATED, PS_NOT_ALLOWED},
    {IPP_STATUS_ERROR_NOT_AUTHORIZED, PS_NOT_ALLOWED},
    {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, PS_NOT_ALLOWED},
    {IPP_STATUS_ERROR_NOT_FOUND, PS_NOT_FOUND},
    {IPP_STATUS_ERROR_GONE, PS_NOT_FOUND},
    {IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED, PS_UNSUPPORTED},
    {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, PS_UNREACHABLE},
};

}  // namespace

int ippStatusToResult(ipp_status_t status, bool reached) {
  // A status counts only if an answer arrived. Without one, even a success value or a listed error
  // gives PS_UNREACHABLE, which is why both tests precede the table.
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE && reached) return PS_OK;
  if (!reached) return PS_UNREACHABLE;
  for (const StatusRow& row : statusTable)
    if (row.status == status) return row.result;
  return PS_SERVER_ERROR;
}

// Adds one error condition and returns its code, so that callers can fail in a single return
// statement.
int ippFail(PrintRequest& request, const IppAnswer& answer, const std::string& action,
            const std::string& objectText) {
  int result = ippStatusToResult(answer.status, answer.reached);
  std::string server = request.server ? valueInnerText(request.server.get()) : std::string();
  std::string format;
  // Each format takes the action and then the object: "print on" and "lab" give "Cannot print on
  // lab: it does not exist." With no object text, the server's name fills the second place.
  switch (result) {
    case PS_NOT_ALLOWED: format = "You are not allowed to %s %s."; break;
    case PS_NOT_FOUND: format = "Cannot %s %s: it does not exist."; break;
    case PS_UNSUPPORTED: format = "Cannot %s %s: the server does not support it."; break;
    case PS_UNREACHABLE: format = "Cannot %s %s: the server does not answer."; break;
    default: format = "Cannot %s %s: the server refused."; break;
  }
  std::string detail = answer.message;
  if (result == PS_UNREACHABLE && !server.empty()) detail = "Server " + server + ": " + answer.message;
  requestAddCondition(request, CONDITION_ERROR, result, format, detail,
                      objectText.empty() ? nullptr : valueNameIdentification(objectText),
                      valueText(SYNTAX_TEXT, action), valueText(SYNTAX_TEXT, objectText.empty() ? server : objectText));
  return result;
}

// For refusals decided on this side, with no server answer to quote. The code is returned
// unchanged for the caller to pass on.
int transportRefuse(PrintRequest& request, const std::string& objectText, const std::string& detail, int code) {
  requestAddCondition(request, CONDITION_ERROR, code, "The request on %s was not sent.", detail,
                      objectText.empty() ? nullptr : valueNameIdentification(objectText),
                      valueText(SYNTAX_TEXT, objectText));
  return code;
}
