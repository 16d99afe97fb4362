// The DPA calls on attributes and filters: attributes named by OID or name,
// values given and read as texts (forms 2, 3 and 4).
#include <string>

#include "attribute_registry.h"
#include "request_private.h"
#include "value_text_private.h"

namespace {

// The registry entry of an attribute that a caller names; records a
// condition and gives NULL when there is none.
const RegistryEntry* namedAttribute(PrintRequest& request, const char* attribute) {
  // An empty name is refused here like a NULL one, so registryFind sees real text and the
  // condition says that no name was given rather than that an attribute is unknown.
  if (!attribute || !*attribute) {
    requestFail(request, PS_BAD_ARGUMENT, "No attribute was named.");
    return nullptr;
  }
  const RegistryEntry* entry = registryFind(attribute);
  // The registry has entries of other kinds too. One of those, named here, gets the same condition
  // as a name that is not registered at all.
  if (!entry || entry->kind != RegistryKind::Attribute) {
    requestFail(request, PS_UNKNOWN_ATTRIBUTE, std::string("There is no attribute \"") + attribute + "\".");
    return nullptr;
  }
  return entry;
}

// Reads `text` in `form` as a value of the attribute; records the condition
// of a bad text.
ValuePtr parseForm(PrintRequest& request, const RegistryEntry& attribute, int form, const char* text, int* result) {
  // `text` must not be NULL, because the message for a bad text is built from it; the callers
  // check that first. Either way `*result` is set before the return, so callers test it and not
  // the pointer.
  ParsedValue parsed;
  switch (form) {
    case DPA_FORM_VALUE_OID:
      parsed = valueParseValueOid(attribute, text);
      break;
    case DPA_FORM_ATTRIBUTE_OID:
      parsed = valueParseAttributeOid(attribute, text);
      break;
    case DPA_FORM_TEXT:
      parsed = valueParseText(attribute, text);
      break;
    default:
      *result = requestFail(request, PS_BAD_ARGUMENT, "There is no value form " + std::to_string(form) + ".");
      return nullptr;
  }
  // A parser reports failure by leaving `value` empty and saying in `expected` what it would have
  // taken, which ends up in the recorded message.
  if (!parsed.value) {
    *result = requestFail(request, PS_BAD_TEXT,
                          std::string("Bad value \"") + text + "\" for " + attribute.name + ": expected " +
                              parsed.expected + ".");
    return nullptr;
  }
  *result = PS_OK;
  // A member of a local is not moved by a plain return, so the move is spelled out.
  return std::move(parsed.value);
}

ObjectClass classFor(const PrintRequest& request, const RegistryEntry& attribute) {
  // An attribute can belong to several classes. The class of the objects that the request works on
  // wins when the attribute has it; otherwise the attribute's primary class is taken.
  if (request.resultClass != CLASS_REQUEST && registryEntryHasClass(attribute, request.resultClass))
    return request.resultClass;
  return registryPrimaryClass(attribute);
}

int handOutText(const std::string& text, char** out) {
  // A caller that passes no place for the text still succeeds: the walk has moved on and nothing
  // is copied.
  if (!out) return PS_OK;
  *out = blockCopy(text);
  return *out ? PS_OK : PS_NO_MEMORY;
}

int walkWithName(int result, AttributeIdentifier identifier, char** name) {
  // On failure the identifier was never filled in, so the result goes back before it is turned
  // into a name.
  if (result != PS_OK) return result;
  return handOutText(identifierText(identifier), name);
}

}  // namespace

int DPAOpenRequest(RequestHandle* request, RequestType type, RequestHandle templateRequest) {
  return CC_OpenRequest(request, type, templateRequest);
}

int DPACloseRequest(RequestHandle request) {
  if (!request) return PS_BAD_ARGUMENT;
  // The close call gets the address of this function's own copy of the handle, so the caller's
  // variable keeps its old value and must not be used again.
  return CC_CloseRequest(&request);
}

int DPASetAttributeType(RequestHandle request, const char* attribute, const char* value, int form,
                        ModifyOperation operation) {
  if (!request) return PS_BAD_ARGUMENT;
  const RegistryEntry* entry = namedAttribute(*request, attribute);
  // namedAttribute has just recorded a condition whenever it gives NULL, which is why back() has
  // an element to read. The other calls that name an attribute rely on this too.
  if (!entry) return request->conditions.back().code;
  // parseForm tests the form as well, but it is not reached without a value. Testing form and
  // operation here refuses a bad call before the attribute is touched.
  if (form != DPA_FORM_VALUE_OID && form != DPA_FORM_ATTRIBUTE_OID && form != DPA_FORM_TEXT)
    return requestFail(*request, PS_BAD_ARGUMENT, "There is no value form " + std::to_string(form) + ".");
  if (operation < MODIFY_REPLACE || operation > MODIFY_DEFAULT)
    return requestFail(*request, PS_BAD_ARGUMENT, "There is no modify operation " + std::to_string(operation) + ".");
  ValuePtr parsed;
  // With a NULL value the attribute is set with no value; the syntax passed along below then comes
  // from the registry entry alone.
  if (value) {
    int result = PS_OK;
    parsed = parseForm(*request, *entry, form, value, &result);
    if (result != PS_OK) return result;
  }
  if (int result = requestSetAttribute(*request, classFor(*request, *entry), entry->identifier, std::move(parsed),
                                       entry->syntax))
    return result;
  // Kept for DPAAppendValue, which has no form argument and reads its text in the form used here.
  // It changes only once the attribute has been set.
  request->lastDpaForm = form;
  return CC_SetAttributeModifyOp(request, operation);
}

int DPAAppendValue(RequestHandle request, const char* value) {
  if (!request) return PS_BAD_ARGUMENT;
  AttributeList* list = request->lastSetList;
  // The index is checked against the list as it is now, so a position that no longer exists is
  // reported as a bad state instead of being read.
  if (!list || request->lastSetIndex < 0 || request->lastSetIndex >= static_cast<int>(list->attributes.size()))
    return requestFail(*request, PS_BAD_STATE, "A value was appended before any attribute was set.");
  const AttributeIdentifier identifier = list->attributes[static_cast<size_t>(request->lastSetIndex)].identifier;
  // The list holds just the identifier, while parsing needs the registry entry with its name and
  // syntax, so the entry is looked up again.
  const RegistryEntry* entry = registryFindById(identifier);
  if (!entry) return requestFail(*request, PS_UNKNOWN_ATTRIBUTE, "The attribute just set cannot take a value as text.");
  if (!value) return requestFail(*request, PS_BAD_ARGUMENT, std::string("No value was given for ") + entry->name + ".");
  int result = PS_OK;
  ValuePtr parsed = parseForm(*request, *entry, request->lastDpaForm, value, &result);
  if (result != PS_OK) return result;
  return requestAppendValue(*request, std::move(parsed));
}

int DPAFindAttributeType(RequestHandle request, int group, const char* attribute) {
  if (!request) return PS_BAD_ARGUMENT;
  const RegistryEntry* entry = namedAttribute(*request, attribute);
  if (!entry) return request->conditions.back().code;
  // The search passes CLASS_ANY, not the class that classFor would choose when setting.
  return requestFindAttribute(*request, group, CLASS_ANY, entry->identifier);
}

int DPAGetValueIncr(RequestHandle request, char** value) {
  if (!request || !value) return PS_BAD_ARGUMENT;
  *value = nullptr;
  const AttrValue* next = nullptr;
  if (int result = requestNextValue(*request, &next)) return result;
  // Reports read every value of every object: the text is made in a buffer
  // kept for the thread, then handed out in a block of its own size.
  thread_local std::string text;
  // valueAppendText adds to what is there, so the text of the previous call has to go first.
  text.clear();
  valueAppendText(text, *next);
  return handOutText(text, value);
}

int DPAGetFirstAttributeType(RequestHandle request, int group, char** name) {
  if (!request) return PS_BAD_ARGUMENT;
  // Cleared before the walk, so the caller finds NULL when the walk ends or fails.
  if (name) *name = nullptr;
  AttributeIdentifier identifier = 0;
  const int result = CC_GetFirstAttributeType(request, group, &identifier);  // before identifier is read
  return walkWithName(result, identifier, name);
}

int DPAGetNextAttributeType(RequestHandle request, int group, char** name) {
  if (!request) return PS_BAD_ARGUMENT;
  if (name) *name = nullptr;
  AttributeIdentifier identifier = 0;
  const int result = CC_GetNextAttributeType(request, group, &identifier);  // before identifier is read
  return walkWithName(result, identifier, name);
}

int DPADeleteAttribute(RequestHandle request) { return CC_DeleteAttribute(request); }

int DPAOpenFilter(RequestHandle request, FilterHandle parent, int combine, FilterHandle* filter) {
  if (!request) return PS_BAD_ARGUMENT;
  return requestOpenFilter(*request, parent, combine, filter);
}

int DPASetFilterItem(RequestHandle request, FilterHandle filter, int relation, const char* attribute,
                     const char* value) {
  if (!request) return PS_BAD_ARGUMENT;
  const RegistryEntry* entry = namedAttribute(*request, attribute);
  if (!entry) return request->conditions.back().code;
  ValuePtr parsed;
  // `parsed` stays empty for this test, and a value that the caller passed all the same is
  // ignored.
  if (relation == RELATION_PRESENT) {
    // "*" takes no value.
  } else if (!value) {
    return requestFail(*request, PS_BAD_ARGUMENT, std::string("The comparison of ") + entry->name + " needs a value.");
  } else if (relation == RELATION_PREFIX || relation == RELATION_CONTAINS || relation == RELATION_SUFFIX ||
             relation == RELATION_APPROXIMATE) {
    // Parts of texts are compared as texts, whatever the attribute's syntax.
    parsed = valueMake(SYNTAX_TEXT);
    // The text is stored unparsed, so a fragment such as "rep" can be compared even with an
    // attribute whose syntax would reject it.
    if (parsed) parsed->text = value;
  } else {
    int result = PS_OK;
    // Filter values are read as plain text, whatever form the last DPASetAttributeType used.
    parsed = parseForm(*request, *entry, DPA_FORM_TEXT, value, &result);
    if (result != PS_OK) return result;
  }
  return requestAddFilterItem(*request, filter, relation, entry->identifier, std::move(parsed));
}
