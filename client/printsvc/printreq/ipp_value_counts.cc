// How many values a setting may carry: an attribute that takes one value
// refuses a second one, an add to it while it holds a value, and a removal
// of a value it does not hold.  CUPS would otherwise keep the first value,
// or replace or clear the one it holds, and answer success.
#include <algorithm>

#include "ipp_list_private.h"
#include "ipp_operations_private.h"
#include "value_text_private.h"

namespace {

// The attributes whose values are a set on CUPS (or on the library's own
// objects); every other object attribute takes one value.
bool takesSeveralValues(AttributeIdentifier id) {
  switch (id) {
    case 123:   // notification profiles: one subscription each
    case 655:   // a class's members
    case 874:   // a server's devices
    case 876:   // a server's printers
    case 1072:  // finishings
    case 4010:  // the non-compulsory lists
    case 4011:
      return true;
    default:
      return false;
  }
}

// The request's own settings (class 0) and the list loads' are no object
// attributes.
bool isObjectSetting(const RequestAttribute& attribute) {
  return attribute.objectClass != CLASS_REQUEST && attribute.objectClass != CLASS_ANY &&
         attribute.objectClass != CLASS_LOAD_SETTING;
}

std::string quotedValues(const std::vector<ValuePtr>& values) {
  std::string text;
  for (const ValuePtr& value : values) {
    if (!text.empty()) text += ", ";
    text += '"';
    if (value) valueAppendText(text, *value);
    text += '"';
  }
  return text;
}

int refuse(PrintRequest& request, const std::string& objectText, AttributeIdentifier id, const char* format,
           const std::string& detail) {
  requestAddCondition(request, CONDITION_ERROR, PS_BAD_ARGUMENT, format, detail,
                      objectText.empty() ? nullptr : valueNameIdentification(objectText),
                      valueNumber(SYNTAX_IDENTIFIER, id), valueText(SYNTAX_TEXT, objectText));
  return PS_BAD_ARGUMENT;
}

int refuseExtra(PrintRequest& request, const std::string& objectText, const RequestAttribute& attribute) {
  if (!isObjectSetting(attribute) || attribute.values.size() < 2 || takesSeveralValues(attribute.identifier))
    return PS_OK;
  return refuse(request, objectText, attribute.identifier, "Attribute %s of %s takes one value.",
                std::to_string(attribute.values.size()) + " values were given: " + quotedValues(attribute.values) +
                    ". Put a value that holds blanks in quotes.");
}

// The values the object holds now, by attribute, read with the library's
// own query of every attribute (whatever the request asks to report); the
// request's results, conditions, requested attributes and list state stay
// as they were.
std::vector<RequestAttribute> heldAttributes(PrintRequest& request, const ObjectAddress& object) {
  std::vector<ResultObject> results = std::move(request.results);
  std::deque<Condition> conditions = std::move(request.conditions);
  std::unique_ptr<TransportState> state = std::move(request.transportState);
  // The requested attributes (1001) step aside, each to come back to its place.
  std::vector<std::pair<size_t, RequestAttribute>> requested;
  auto& attributes = request.attributes.attributes;
  for (size_t index = attributes.size(); index-- > 0;) {
    if (attributes[index].identifier != 1001) continue;
    requested.emplace_back(index, std::move(attributes[index]));
    attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(index));
  }
  request.results.clear();
  ObjectAddress read = object;
  if (read.kind == ObjectKind::Document) read.kind = ObjectKind::Job;
  std::vector<RequestAttribute> held;
  if (ippQueryObject(request, read) == PS_OK && !request.results.empty())
    for (const RequestAttribute& attribute : request.results.front().attributes.attributes)
      held.push_back(attributeClone(attribute));
  request.results = std::move(results);
  request.conditions = std::move(conditions);
  request.transportState = std::move(state);
  for (auto it = requested.rbegin(); it != requested.rend(); ++it)
    attributes.insert(attributes.begin() + static_cast<std::ptrdiff_t>(it->first), std::move(it->second));
  return held;
}

const RequestAttribute* findHeld(const std::vector<RequestAttribute>& held, AttributeIdentifier id) {
  for (const RequestAttribute& attribute : held)
    if (attribute.identifier == id) return &attribute;
  return nullptr;
}

bool holdsValue(const RequestAttribute* held) {
  return held && std::any_of(held->values.begin(), held->values.end(), [](const ValuePtr& v) {
           return v && !valueToText(*v).empty();
         });
}

bool holdsEach(const RequestAttribute* held, const std::vector<ValuePtr>& values) {
  return std::all_of(values.begin(), values.end(), [&](const ValuePtr& wanted) {
    return held && wanted && std::any_of(held->values.begin(), held->values.end(), [&](const ValuePtr& have) {
             return have && valueToText(*have) == valueToText(*wanted);
           });
  });
}

}  // namespace

int ippRefuseExtraValues(PrintRequest& request, const std::string& objectText) {
  for (const RequestAttribute& attribute : request.attributes.attributes)
    if (int result = refuseExtra(request, objectText, attribute); result != PS_OK) return result;
  for (const RequestDocument& document : request.documents)
    for (const RequestAttribute& attribute : document.attributes.attributes)
      if (int result = refuseExtra(request, objectText, attribute); result != PS_OK) return result;
  return PS_OK;
}

int ippSettleOneValueChanges(PrintRequest& request, const ObjectAddress& object) {
  if (int result = ippRefuseExtraValues(request, object.text()); result != PS_OK) return result;
  bool read = false;
  std::vector<RequestAttribute> held;
  for (RequestAttribute& attribute : request.attributes.attributes) {
    if (!isObjectSetting(attribute) || takesSeveralValues(attribute.identifier)) continue;
    if (attribute.operation != MODIFY_ADD && attribute.operation != MODIFY_REMOVE) continue;
    if (!read) held = heldAttributes(request, object), read = true;
    const RequestAttribute* now = findHeld(held, attribute.identifier);
    if (attribute.operation == MODIFY_ADD) {
      // An attribute without a value takes the one added; one with a value
      // has no room for a second.
      if (holdsValue(now))
        return refuse(request, object.text(), attribute.identifier, "Attribute %s of %s takes one value.",
                      "It holds " + quotedValues(now->values) + " and cannot take another; use = to replace it.");
      attribute.operation = MODIFY_REPLACE;
      continue;
    }
    // Removing the value it holds leaves it without one.
    if (!holdsEach(now, attribute.values))
      return refuse(request, object.text(), attribute.identifier, "Attribute %s of %s does not hold that value.",
                    (holdsValue(now) ? "It holds " + quotedValues(now->values) : std::string("It holds no value")) +
                        "; nothing was removed.");
    attribute.operation = MODIFY_REPLACE;
    attribute.values.clear();
  }
  return PS_OK;
}
