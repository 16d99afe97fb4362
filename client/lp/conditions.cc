// The conditions of a request shown to the user: the object, the message
// filled with its arguments, and the server's detail, in a message dialog
// made from one of the program's records.
#include "spoolsend.h"

#include <cstdlib>
#include <string>

#include "gui_operations.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace {

// Turns the next condition of a request into one dialog text. nextConditionText fetches the parts,
// converts the values with textOf, fills the format and releases what it was given; the Lp
// functions put the result into a message record. They differ when there is no condition:
// LpShowRequestConditions still opens its dialog, while LpShowQueryFailure stays silent.
std::string textOf(StatusList status, const AttrValue* value) {
  char* text = nullptr;
  if (!value || CC_AVToText(status, value, &text) != PS_OK || !text) return {};
  std::string copy = text;
  CC_AVFree(text);
  return copy;
}

// Replaces the first two "%s" and copies the rest literally, so "%s on %s" with "job" and "lp1"
// gives "job on lp1"; a third "%s" stays as it is.
std::string fillFormat(const std::string& format, const std::string& first, const std::string& second) {
  std::string text;
  int argument = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, "%s") == 0 && argument < 2) {
      text += argument++ == 0 ? first : second;
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

// The next condition as dialog text; "" when the request has none.
std::string nextConditionText(RequestHandle request) {
  char* format = nullptr;
  char* detail = nullptr;
  AttrValue* object = nullptr;
  AttrValue* first = nullptr;
  AttrValue* second = nullptr;
  if (!request || CC_GetNextWarningOrError(request, &format, &detail, &object, &first, &second) != PS_OK) return {};
  StatusList status = CC_GetRequestStatusList(request);
  std::string text;
  if (format && *format) {
    std::string objectName = textOf(status, object);
    AttrValue* server = nullptr;
    if (!objectName.empty() && CC_GetRequestServer(request, &server) == PS_OK) {
      const std::string serverName = textOf(status, server);
      // Server "srv" and object "lp1" give "srv:lp1"; without an object name the server is left
      // out too.
      if (!serverName.empty()) objectName = serverName + ":" + objectName;
    }
    CC_AVDel(status, server);
    // An absent argument becomes a blank, so its "%s" does not show in the dialog.
    text = fillFormat(format, first ? textOf(status, first) : " ", second ? textOf(status, second) : " ");
    if (!objectName.empty()) text = objectName + ":\n" + text;
    if (detail && *detail) text += std::string("\n") + detail;
  }
  for (AttrValue* value : {object, first, second}) CC_AVDel(status, value);
  // The format and the detail are released by different deallocators, so they must not be swapped.
  if (format) API__Deallocate(format);
  std::free(detail);
  return text;
}

}  // namespace

void LpShowRequestConditions(RequestHandle request, DtbMessageData* record) {
  const std::string text = nextConditionText(request);
  // A null message is passed on when there is no condition text.
  XmString message = text.empty() ? nullptr : LpXmString(text.c_str());
  dtb_show_modal_message(dtb_get_toplevel_widget(), record, message, nullptr, nullptr);
  if (message) XmStringFree(message);
}

void LpInternalError(RequestHandle request) {
  LpShowRequestConditions(request, &dtb_lptool_internal_error_message);
  ExitApp(2);
}

void LpShowQueryFailure(RequestHandle request, Widget parent) {
  const std::string text = nextConditionText(request);
  if (text.empty()) return;
  XmString message = LpXmString(text.c_str());
  dtb_show_message(parent, &dtb_lptool_spooler_down_message, message, nullptr);
  XmStringFree(message);
}
