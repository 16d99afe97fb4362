// The warnings and errors of a request: recording them, and handing them out
// one by one (CC_GetNextWarningOrError, DPAGetNextWarningOrError).
#include <cstdlib>
#include <string>

#include "request_private.h"
#include "value_text_private.h"

// Keeps the warnings and errors of a request in a queue and hands them out oldest first. New
// conditions go to the back, and requestFail adds one for a failure and also notes its text in the
// status. Both getters take from the front of the same queue, so a condition fetched through one
// is gone for the other. One getter gives the raw format with its arguments, the other a finished
// message.
void requestAddCondition(PrintRequest& request, int severity, int code, std::string format, std::string detail,
                         ValuePtr object, ValuePtr argument1, ValuePtr argument2) {
  Condition condition;
  condition.severity = severity;
  condition.code = code;
  condition.format = std::move(format);
  condition.detail = std::move(detail);
  condition.object = std::move(object);
  condition.argument1 = std::move(argument1);
  condition.argument2 = std::move(argument2);
  request.conditions.push_back(std::move(condition));
}

// Returns the code it was given, so that a caller can record a failure and leave with it in one
// statement.
int requestFail(PrintRequest& request, int code, const std::string& message, const std::string& detail) {
  // A plain text may hold "%": the format escapes it so that filling the
  // two "%s" never reads it as a conversion.
  std::string format;
  for (char c : message) {
    format += c;
    if (c == '%') format += '%';
  }
  requestAddCondition(request, CONDITION_ERROR, code, std::move(format), detail);
  // The status gets the message before escaping, because nothing fills it later: "50% done" stays
  // so here but is queued as "50%% done".
  if (request.status) request.status->lastMessage = message;
  return code;
}

namespace {

// The format with its (at most two) "%s" filled and "%%" read as "%".
std::string fillFormat(const std::string& format, const std::string& first, const std::string& second) {
  std::string text;
  int filled = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      // A third "%s" is copied as it stands, and so is a "%" that ends the format. Only the format
      // is scanned, so a "%s" inside an inserted argument is never filled in turn.
      if (format[i + 1] == 's' && filled < 2) {
        text += filled++ == 0 ? first : second;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        text += '%';
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

std::string textOf(const ValuePtr& value) { return value ? valueToText(*value) : std::string(); }

}  // namespace

// The format leaves here unfilled, with "%%" still doubled, so the caller has to fill in the
// arguments.
int CC_GetNextWarningOrError(RequestHandle request, char** format, char** detail, AttrValue** object,
                             AttrValue** argument1, AttrValue** argument2) {
  if (!request) return PS_BAD_ARGUMENT;
  for (char** text : {format, detail})
    if (text) *text = nullptr;
  for (AttrValue** value : {object, argument1, argument2})
    if (value) *value = nullptr;
  if (request->conditions.empty()) return PS_END;
  Condition condition = std::move(request->conditions.front());
  request->conditions.pop_front();
  if (format && !(*format = blockCopy(condition.format))) return PS_NO_MEMORY;
  if (detail && !(*detail = blockCopy(condition.detail))) return PS_NO_MEMORY;
  if (object) *object = valueRelease(std::move(condition.object));
  if (argument1) *argument1 = valueRelease(std::move(condition.argument1));
  if (argument2) *argument2 = valueRelease(std::move(condition.argument2));
  return PS_OK;
}

int DPAGetNextWarningOrError(RequestHandle request, int* severity, int* code, char** detail, char** message) {
  // At PS_END the two texts are NULL, but severity and code keep what the caller had in them.
  if (!request) return PS_BAD_ARGUMENT;
  if (detail) *detail = nullptr;
  if (message) *message = nullptr;
  if (request->conditions.empty()) return PS_END;
  Condition condition = std::move(request->conditions.front());
  request->conditions.pop_front();
  if (severity) *severity = condition.severity;
  if (code) *code = condition.code;
  std::string text = fillFormat(condition.format, textOf(condition.argument1), textOf(condition.argument2));
  // An object "lp1" with the format "%s is empty" and the argument "tray 2" gives "lp1: tray 2 is
  // empty".
  if (condition.object) text = textOf(condition.object) + ": " + text;
  if (message && !(*message = blockCopy(text))) return PS_NO_MEMORY;
  if (detail && !(*detail = blockCopy(condition.detail))) return PS_NO_MEMORY;
  return PS_OK;
}
