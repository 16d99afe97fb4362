// Helpers of the IPP transport's tests: requests through the public calls,
// and reading their results.
#pragma once

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "sandbox_jobs.h"
#include "printreq.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace tavelin::test {

inline StatusList testStatus() {
  static StatusList* list = STF_CreateList(0);
  return *list;
}

inline AttrValue* simpleName(const std::string& text) {
  AttrValue* value = nullptr;
  CC_AVCreateSimpleName(testStatus(), &value, 5, text.data(), static_cast<uint16_t>(text.size()));
  return value;
}

inline AttrValue* nameIdentification(const std::string& text) {
  AttrValue* inner = simpleName(text);
  AttrValue* value = nullptr;
  CC_AVCreateObjIdentification(testStatus(), &value, inner);
  CC_AVDel(testStatus(), inner);
  return value;
}

inline AttrValue* jobIdentification(int jobId) {
  AttrValue* inner = nullptr;
  CC_AVCreateJobIdentifier(testStatus(), &inner, std::to_string(jobId).c_str());
  AttrValue* value = nullptr;
  CC_AVCreateObjIdentification(testStatus(), &value, inner);
  CC_AVDel(testStatus(), inner);
  return value;
}

inline std::string valueText(const AttrValue* value) {
  char* text = nullptr;
  if (CC_AVToText(testStatus(), value, &text) != PS_OK || !text) return {};
  std::string result = text;
  CC_AVFree(text);
  return result;
}

// The text of the first value of an attribute of a request's current
// object; "<absent>" when it lacks it.
inline std::string valueTextOf(RequestHandle request, AttributeIdentifier attribute) {
  if (CC_FindAttributeType(request, GROUP_OBJECT, CLASS_ANY, attribute) != PS_OK) return "<absent>";
  AttrValue* value = nullptr;
  if (CC_GetValueIncr(request, &value) != PS_OK) return "<no value>";
  std::string text = valueText(value);
  CC_AVDel(testStatus(), value);
  return text;
}

// Every condition of a request as "code: message / detail" lines.
inline std::string conditionsOf(RequestHandle request) {
  std::string all;
  int severity = 0, code = 0;
  char *detail = nullptr, *message = nullptr;
  while (DPAGetNextWarningOrError(request, &severity, &code, &detail, &message) == PS_OK) {
    all += std::to_string(code) + ": " + (message ? message : "") + " / " + (detail ? detail : "") + "\n";
    API__Free(detail);
    API__Free(message);
    detail = message = nullptr;
  }
  return all;
}

// A request that closes itself.
class Request {
 public:
  explicit Request(RequestType type) { CC_OpenRequest(&handle_, type, nullptr); }
  ~Request() { CC_CloseRequest(&handle_); }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  RequestHandle get() const { return handle_; }
  operator RequestHandle() const { return handle_; }

  void target(const std::string& server, AttrValue* identification) {
    CC_SetObjectInstance(handle_, server.empty() ? nullptr : simpleName(server), identification);
  }
  void request(std::initializer_list<AttributeIdentifier> identifiers) {
    bool first = true;
    for (AttributeIdentifier id : identifiers) {
      AttrValue* value = nullptr;
      CC_AVCreateIdentifier(testStatus(), &value, id);
      if (first) CC_SetAttributeType(handle_, CLASS_REQUEST, 1001, value, nullptr);
      else CC_AppendValue(handle_, value);
      first = false;
    }
  }
  void countLimit(long limit) {
    AttrValue* value = nullptr;
    CC_AVCreateDeltaTime(testStatus(), &value, limit);
    CC_SetAttributeType(handle_, CLASS_REQUEST, 1049, value, nullptr);
  }
  // The instance texts of the result objects of the last submit.
  std::vector<std::string> instances() {
    std::vector<std::string> texts;
    char* text = nullptr;
    while (DPAGetObjectInstance(handle_, nullptr, &text) == PS_OK) {
      texts.emplace_back(text ? text : "");
      API__Free(text);
      text = nullptr;
    }
    return texts;
  }
  // The first value of an attribute of the current result object, as text;
  // "<absent>" when it lacks it.
  std::string value(AttributeIdentifier id) { return valueTextOf(handle_, id); }
  // Every condition as "code: message / detail".
  std::string conditions() { return conditionsOf(handle_); }

 private:
  RequestHandle handle_ = nullptr;
};

// The port of a server of the sandbox.
inline int serverPort(const std::string& server) { return CupsSandbox::current()->port(server); }

}  // namespace tavelin::test
