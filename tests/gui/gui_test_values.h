// Helpers of the GUI library's value tests: values made in one line, texts
// read back, and the two globals that every GUI program defines.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "gui_objects.h"
#include "gui_values.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace guitest {

// The test program's process-wide status list, as a GUI program keeps it.
inline StatusList* statusHandle() {
  static StatusList* list = STF_CreateList(0);
  return list;
}
inline StatusList status() { return *statusHandle(); }

struct ValueDeleter {
  void operator()(AttrValue* value) const { CC_AVDel(status(), value); }
};
using Value = std::unique_ptr<AttrValue, ValueDeleter>;

struct InstanceDeleter {
  void operator()(ObjectInstance* instance) const { API__FreeObjectInstance(status(), instance); }
};
using Instance = std::unique_ptr<ObjectInstance, InstanceDeleter>;

inline AttrValue* simpleName(const std::string& text, int codeSet = CODE_SET_DEFAULT) {
  AttrValue* value = nullptr;
  CC_AVCreateSimpleName(status(), &value, codeSet, text.data(), static_cast<uint16_t>(text.size()));
  return value;
}

inline AttrValue* textValue(const std::string& text) {
  AttrValue* value = nullptr;
  CC_AVCreateText(status(), &value, CODE_SET_DEFAULT, text.data(), static_cast<uint32_t>(text.size()));
  return value;
}

// Wraps `inner` with a maker of one inner value; the inner value is deleted.
inline AttrValue* wrap(int (*maker)(StatusList, AttrValue**, const AttrValue*), AttrValue* inner) {
  AttrValue* value = nullptr;
  maker(status(), &value, inner);
  CC_AVDel(status(), inner);
  return value;
}

inline AttrValue* nameIdentification(const std::string& name) {
  return wrap(CC_AVCreateObjIdentification, simpleName(name));
}

inline AttrValue* jobIdentifier(const std::string& text) {
  AttrValue* value = nullptr;
  CC_AVCreateJobIdentifier(status(), &value, text.c_str());
  return value;
}

inline AttrValue* jobIdentification(const std::string& id) {
  return wrap(CC_AVCreateObjIdentification, jobIdentifier(id));
}

inline AttrValue* identifier(AttributeIdentifier id) {
  AttrValue* value = nullptr;
  CC_AVCreateIdentifier(status(), &value, id);
  return value;
}

inline AttrValue* cardinal(long number) {
  AttrValue* value = nullptr;
  CC_AVCreateCardinal(status(), &value, number);
  return value;
}

// A server (may be "") and an object name of `kind` as a new instance.
inline Instance instance(const std::string& server, const std::string& name, ObjectKind kind = KIND_LOGICAL_PRINTER,
                         PrivilegeBits privilege = 0) {
  return Instance(API__CreateObjectInstance(status(), kind, server.empty() ? nullptr : simpleName(server),
                                            name.empty() ? nullptr : nameIdentification(name), privilege));
}

// GUI_DPAToText as a string; "<none>" when the value has no text.
inline std::string displayText(const AttrValue* value) {
  char* text = nullptr;
  GUI_DPAToText(status(), value, &text);
  std::string result = text ? text : "<none>";
  std::free(text);
  return result;
}

inline std::string stateText(AttributeIdentifier id, int* result = nullptr) {
  char* text = nullptr;
  const int status = GUI_StateToText(id, &text);
  if (result) *result = status;
  std::string made = text ? text : "<null>";
  std::free(text);
  return made;
}

}  // namespace guitest

// The globals that a GUI program defines; each test program that links
// these helpers defines them once with this macro.
#define GUI_TEST_GLOBALS                        \
  StatusList* GuiStatus = guitest::statusHandle(); \
  nl_catd Gui_msg_catd = reinterpret_cast<nl_catd>(-1);
