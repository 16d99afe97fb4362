// The conditions of a request as readable messages: in a message dialog, a
// modal dialog, or as a time-stamped line appended to a message area.
#include "gui_messages.h"

#include <Xm/Text.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "gui_operations.h"
#include "gui_values.h"
#include "spoolbase.h"

namespace {

// A malloc'd copy of a string (free); NULL when memory runs out.
char* mallocCopy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The display text of a value, "" without one.
std::string textOf(StatusList status, const AttrValue* value) {
  if (!value) return {};
  char* text = nullptr;
  GUI_DPAToText(status, value, &text);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// The format with the two argument texts in place of its first two "%s".
// The format comes from a server's answer: it is never handed to printf, so
// any other "%" stays as it stands.
std::string fillFormat(const char* format, const std::string& first, const std::string& second) {
  std::string result;
  int used = 0;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's' && used < 2) {
      result += used++ == 0 ? first : second;
      ++p;
    } else {
      result += *p;
    }
  }
  return result;
}

// The three texts of the next condition, owned; empty strings stand for none.
struct ConditionTexts {
  bool present = false;
  std::string object, message, detail;
  bool hasObject = false, hasMessage = false, hasDetail = false;
};

ConditionTexts nextCondition(RequestHandle request) {
  ConditionTexts texts;
  char* object = nullptr;
  char* message = nullptr;
  char* detail = nullptr;
  if (GUI_CreateErrorMessage(request, &object, &message, &detail) != PS_OK) return texts;
  texts.present = true;
  if ((texts.hasObject = object != nullptr)) texts.object = object;
  if ((texts.hasMessage = message != nullptr)) texts.message = message;
  if ((texts.hasDetail = detail != nullptr)) texts.detail = detail;
  std::free(object);
  std::free(message);
  std::free(detail);
  return texts;
}

// The dialog text: object, message and detail on lines of their own.
XmString dialogText(const ConditionTexts& texts) {
  if (!texts.hasMessage) return nullptr;
  std::string text;
  if (texts.hasObject && texts.hasDetail) text = texts.object + ":\n" + texts.message + "\n" + texts.detail;
  else if (texts.hasObject) text = texts.object + ":\n" + texts.message;
  else if (texts.hasDetail) text = texts.message + "\n" + texts.detail;
  else text = texts.message;
  // Generated, not created: the line breaks become separators.
  return XmStringGenerate(const_cast<char*>(text.c_str()), nullptr, XmCHARSET_TEXT, nullptr);
}

}  // namespace

int GUI_CreateErrorMessage(RequestHandle request, char** objectText, char** message, char** detail) {
  for (char** text : {objectText, message, detail})
    if (text) *text = nullptr;
  char* format = nullptr;
  char* detailText = nullptr;
  AttrValue* object = nullptr;
  AttrValue* argument1 = nullptr;
  AttrValue* argument2 = nullptr;
  const int result = CC_GetNextWarningOrError(request, &format, &detailText, &object, &argument1, &argument2);
  if (result != PS_OK) return result;
  StatusList status = CC_GetRequestStatusList(request);

  if (format && *format) {
    std::string objectName = textOf(status, object);
    if (!objectName.empty()) {
      AttrValue* server = nullptr;
      if (CC_GetRequestServer(request, &server) == PS_OK) {
        const std::string serverName = textOf(status, server);
        if (!serverName.empty()) objectName = serverName + ":" + objectName;
      }
      if (server) CC_AVDel(status, server);
      if (objectText) *objectText = mallocCopy(objectName);
    }
    const std::string first = argument1 ? textOf(status, argument1) : " ";
    const std::string second = argument2 ? textOf(status, argument2) : " ";
    if (message) *message = mallocCopy(fillFormat(format, first, second));
    if (detail) {
      *detail = detailText;
      detailText = nullptr;
    }
  }
  for (AttrValue* value : {object, argument1, argument2})
    if (value) CC_AVDel(status, value);
  if (format) API__Deallocate(format);
  std::free(detailText);
  return PS_OK;
}

void GUI_DisplayErrors(Widget parent, RequestHandle request, DtbMessageInitializer initializer,
                       DtbMessageData* record) {
  const ConditionTexts texts = nextCondition(request);
  if (!texts.present) return;
  if (initializer) initializer(record);
  XmString text = dialogText(texts);
  dtb_show_message(parent, record, text, nullptr);
  if (text) XmStringFree(text);
}

int GUI_DisplayModalErrors(Widget parent, RequestHandle request, DtbMessageInitializer initializer,
                           DtbMessageData* record) {
  const ConditionTexts texts = nextCondition(request);
  if (!texts.present) return DTB_ANSWER_NONE;
  if (initializer) initializer(record);
  XmString text = dialogText(texts);
  const int answer = dtb_show_modal_message(parent, record, text, nullptr, nullptr);
  if (text) XmStringFree(text);
  return answer;
}

void GUI_DisplayErrorInField(Widget messageArea, RequestHandle request) {
  const ConditionTexts texts = nextCondition(request);
  if (!texts.present || texts.message.empty() || !messageArea) return;
  char time[64] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(time, sizeof time, "%X", &local);
  const std::string& text = texts.hasDetail ? texts.detail : texts.message;
  const XmTextPosition end = XmTextGetLastPosition(messageArea);
  // A line of its own after what the area already shows.
  std::string line = end > 0 ? "\n" : "";
  line += time;
  line += " ";
  if (texts.hasObject) line += texts.object + " - ";
  line += text;
  XmTextInsert(messageArea, end, const_cast<char*>(line.c_str()));
}

int DisplayQueryErrors(Query* query, Widget parent, DtbMessageInitializer initializer, DtbMessageData* record) {
  if (!query) return QUERY_NULL;
  for (QueryRequestNode* node = query->head; node; node = node->next)
    GUI_DisplayErrors(parent, node->request, initializer, record);
  return QUERY_SUCCESS;
}

int DisplayModalQueryErrors(Query* query, Widget parent, DtbMessageInitializer initializer,
                            DtbMessageData* record) {
  if (!query) return QUERY_NULL;
  for (QueryRequestNode* node = query->head; node; node = node->next)
    GUI_DisplayModalErrors(parent, node->request, initializer, record);
  return QUERY_SUCCESS;
}
