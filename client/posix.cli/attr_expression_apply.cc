// What one item of an attribute expression does to the request: its
// operator sets, defaults, adds or removes values, and its qualifier puts
// the attribute on the non-compulsory lists or takes it off them.
#include <cstdlib>

#include "cli_parse.h"

namespace {

// Modify and set requests change objects that exist; only they take the
// default, add and remove operators as such.
bool changesObjects(RequestType operation) { return operation == REQUEST_MODIFY || operation == REQUEST_SET; }
// Create and print build a new object: "+=" extends what the request holds.
bool buildsObjects(RequestType operation) { return operation == REQUEST_CREATE || operation == REQUEST_PRINT; }

CliStatus appendValues(RequestHandle request, const std::vector<std::string>& values) {
  for (const std::string& value : values)
    if (DPAAppendValue(request, value.c_str()) != PS_OK) return CLI_LIBRARY_FAILED;
  return CLI_SUCCESS;
}

CliStatus setWithValues(RequestHandle request, const char* name, ModifyOperation op,
                        const std::vector<std::string>& values) {
  if (DPASetAttributeType(request, name, nullptr, DPA_FORM_TEXT, op) != PS_OK) return CLI_LIBRARY_FAILED;
  return appendValues(request, values);
}

// Adds values to the request's own attribute: appended when it holds the
// attribute already, set when it does not.  The library appends only to the
// attribute set last, so one the request holds is set again with the values
// it has, then the new ones.
CliStatus extendOrSet(RequestHandle request, const char* name, const std::vector<std::string>& values) {
  const int found = DPAFindAttributeType(request, GROUP_REQUEST, name);
  if (found != PS_OK && found != PS_ABSENT) return CLI_LIBRARY_FAILED;
  std::vector<std::string> all;
  if (found == PS_OK) {
    char* text = nullptr;
    while (DPAGetValueIncr(request, &text) == PS_OK && text != nullptr) {
      all.emplace_back(text);
      std::free(text);
      text = nullptr;
    }
  }
  all.insert(all.end(), values.begin(), values.end());
  return setWithValues(request, name, MODIFY_REPLACE, all);
}

CliStatus applyOperator(RequestHandle request, RequestType operation, const char* name,
                        const std::vector<std::string>& values, ModifyOperation op) {
  switch (op) {
    case MODIFY_REPLACE:
      return setWithValues(request, name, MODIFY_REPLACE, values);
    case MODIFY_DEFAULT:
      if (!changesObjects(operation)) return CLI_NOT_ALLOWED;
      return DPASetAttributeType(request, name, nullptr, DPA_FORM_TEXT, MODIFY_DEFAULT) == PS_OK
                 ? CLI_SUCCESS
                 : CLI_LIBRARY_FAILED;
    case MODIFY_ADD:
      if (changesObjects(operation)) return setWithValues(request, name, MODIFY_ADD, values);
      if (buildsObjects(operation)) return extendOrSet(request, name, values);
      return CLI_NOT_ALLOWED;
    case MODIFY_REMOVE:
      if (!changesObjects(operation)) return CLI_NOT_ALLOWED;
      return setWithValues(request, name, MODIFY_REMOVE, values);
    default:
      return CLI_BAD_OPERATOR;
  }
}

constexpr const char* nonCompulsoryLists[] = {OID_NON_COMPULSORY_FIRST, OID_NON_COMPULSORY_SECOND};

}  // namespace

CliStatus SetAttrValues(RequestHandle request, RequestType operation, const char* name,
                        const std::vector<std::string>& values, Qualifier qualifier, ModifyOperation op) {
  const CliStatus status = applyOperator(request, operation, name, values, op);
  if (status != CLI_SUCCESS) return status;
  switch (qualifier) {
    case Qualifier::OnLists:
      return AddToNonCompulsory(request, operation, name);
    case Qualifier::OffLists:
      return RemoveFromNonCompulsory(request, operation, name);
    case Qualifier::None:
      break;
  }
  return CLI_SUCCESS;
}

CliStatus AddToNonCompulsory(RequestHandle request, RequestType operation, const char* name) {
  // The second list stands in when the first cannot take the name.
  for (const char* list : nonCompulsoryLists) {
    if (changesObjects(operation)) {
      if (DPASetAttributeType(request, list, name, DPA_FORM_TEXT, MODIFY_ADD) == PS_OK) return CLI_SUCCESS;
    } else if (extendOrSet(request, list, {name}) == CLI_SUCCESS) {
      return CLI_SUCCESS;
    }
  }
  return CLI_LIBRARY_FAILED;
}

CliStatus RemoveFromNonCompulsory(RequestHandle request, RequestType operation, const char* name) {
  if (!changesObjects(operation)) return CLI_NOT_ALLOWED;
  for (const char* list : nonCompulsoryLists)
    if (DPASetAttributeType(request, list, name, DPA_FORM_TEXT, MODIFY_REMOVE) == PS_OK) return CLI_SUCCESS;
  return CLI_LIBRARY_FAILED;
}
