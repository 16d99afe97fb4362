// How a value reads as text in reports and DPA calls (CC_AVToText).
#include <cstdio>
#include <string>

#include "status_list_private.h"
#include "value_text_private.h"

namespace {

std::string partText(const AttrValue* part) { return part ? valueToText(*part) : std::string(); }

std::string realText(double number) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", number);
  return buffer;
}

std::string timeText(const AttrValue& value) {
  const int year = value.time[2] < 100 ? value.time[2] + 1900 : value.time[2];
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, value.time[1], value.time[0],
                value.time[3], value.time[4], value.time[5]);
  return buffer;
}

// An event-handling profile in the form the text parser reads back.
std::string profileText(const AttrValue& value) {
  std::string text = "events=";
  for (size_t i = 0; i < value.events.size(); ++i) {
    if (i) text += ',';
    text += identifierText(value.events[i]);
  }
  if (value.method) text += ";method=" + identifierText(value.method);
  const AttrValue* comment = value.parts.size() > 0 ? value.parts[0].get() : nullptr;
  const AttrValue* address = value.parts.size() > 1 ? value.parts[1].get() : nullptr;
  if (address) text += ";address=" + address->text;
  if (comment) text += ";comment=" + comment->text;
  return text;
}

}  // namespace

std::string identifierText(AttributeIdentifier identifier) {
  if (const RegistryEntry* entry = registryFindById(identifier)) return entry->name;
  if (const char* text = registryDynamicText(identifier)) return text;
  return std::to_string(identifier);
}

std::string valueToText(const AttrValue& value) {
  const AttrValue* first = value.parts.empty() ? nullptr : value.parts[0].get();
  switch (value.syntax) {
    case SYNTAX_BOOLEAN:
      return value.number ? "true" : "false";
    case SYNTAX_REALIZATION:
      return value.number ? "physical" : "logical";
    case SYNTAX_CARDINAL:
    case SYNTAX_INTEGER:
    case SYNTAX_MAXIMUM_INTEGER:
    case SYNTAX_POSITIVE_INTEGER:
    case SYNTAX_DELTA_TIME:
    case SYNTAX_SIDES:
    case SYNTAX_PRIORITY:
      return std::to_string(value.number);
    case SYNTAX_CARDINAL_RANGE:
      return std::to_string(value.number) + ":" + std::to_string(value.high);
    case SYNTAX_REAL:
      return realText(value.real);
    case SYNTAX_REAL_RANGE:
      return realText(value.real) + ":" + realText(value.realHigh);
    case SYNTAX_IDENTIFIER:
    case SYNTAX_ATTRIBUTE_REFERENCE:
    case SYNTAX_DOC_FORMAT:
      return identifierText(static_cast<AttributeIdentifier>(value.number));
    case SYNTAX_TEXT:
    case SYNTAX_MESSAGE:
    case SYNTAX_DESCRIPTOR:
    case SYNTAX_SIMPLE_NAME:
    case SYNTAX_JOB_IDENTIFIER:
    case SYNTAX_DELIVERY_ADDRESS:
      return value.text;
    case SYNTAX_DIST_NAME_STRING:
      if (value.parts.empty()) return ":";  // the current user
      if (value.parts.size() > 1 && value.parts[1]) return partText(value.parts[1].get()) + ":" + partText(first);
      return partText(first);
    case SYNTAX_DOCUMENT_ID:
      return value.number ? partText(first) + "." + std::to_string(value.number) : partText(first);
    case SYNTAX_INPUT_TRAY_MEDIUM:
      return partText(first) + " -> " + partText(value.parts.size() > 1 ? value.parts[1].get() : nullptr);
    case SYNTAX_GENERALIZED_TIME:
      return timeText(value);
    case SYNTAX_RESULTS_PROFILE: {
      const AttrValue* bin = value.parts.size() > 3 ? value.parts[3].get() : nullptr;
      std::string text = value.hasHigh ? std::to_string(value.high) : std::string();
      if (bin) text += ":" + partText(bin);
      return text;
    }
    case SYNTAX_EVENT_HANDLING_PROFILE:
      return profileText(value);
    default:  // the wrappers of one inner value
      return partText(first);
  }
}

int CC_AVToText(StatusList status, const AttrValue* value, char** text) {
  if (!value || !text) return statusFail(status, PS_BAD_ARGUMENT, "CC_AVToText: no value or no place for the text");
  *text = blockCopy(valueToText(*value));
  return *text ? PS_OK : statusFail(status, PS_NO_MEMORY, "CC_AVToText: out of memory");
}
