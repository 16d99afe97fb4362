// How a value reads as text in reports and DPA calls (CC_AVToText).
#include <algorithm>
#include <cstdio>
#include <string>

#include "status_list_private.h"
#include "value_text_private.h"

namespace {

// An absent part adds nothing. Calls back into valueAppendText, so nested values are written to
// any depth.
void appendPart(std::string& out, const AttrValue* part) {
  if (part) valueAppendText(out, *part);
}

// Writes two decimals with no exponent, so very large numbers get long.
void appendReal(std::string& out, double number) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.2f", number);
  // snprintf returns the length the full text would have had, not what fitted. 1e300 needs 304
  // characters, but the buffer holds 63 and the closing NUL, so the length is capped to avoid
  // reading past the buffer. A negative result is an error and adds nothing.
  if (length > 0) out.append(buffer, static_cast<size_t>(std::min<int>(length, sizeof buffer - 1)));
}

// A number of at least `digits` digits, zeros in front (as "%0*d").
void appendPadded(std::string& out, long long number, int digits) {
  // For example, -5 in four places writes the sign, then pads 5 to three digits: "-005".
  if (number < 0) {  // the sign counts in the width
    out += '-';
    number = -number;
    --digits;
  }
  // Digits are produced from the lowest up, so the buffer is filled from its end backwards. The
  // loop runs at least once, which gives zero its digit.
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* at = end;
  do {
    *--at = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (end - at < digits && at > buffer) *--at = '0';
  out.append(at, static_cast<size_t>(end - at));
}

// Two digits of a field that lies in 0..99, else the field as "%02d" has it.
void appendTwoDigits(std::string& out, short number) {
  // 7 gives "07" on the short path below; 123 and -3 go through appendPadded and come out whole as
  // "123" and "-3".
  if (number < 0 || number > 99) return appendPadded(out, number, 2);
  const char digits[2] = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
  out.append(digits, 2);
}

// "YYYY-MM-DD hh:mm:ss"; each field written by hand, since a report shows
// one time for every job.
void appendTime(std::string& out, const AttrValue& value) {
  // Years below 100 count from 1900: 99 becomes 1999 and 5 becomes 1905, while 100 stays and is
  // padded to "0100". The stored order is day, month, year, hence the indexes 2, 1, 0 for the
  // date.
  const int year = value.time[2] < 100 ? value.time[2] + 1900 : value.time[2];
  appendPadded(out, year, 4);
  out += '-';
  appendTwoDigits(out, value.time[1]);
  out += '-';
  appendTwoDigits(out, value.time[0]);
  out += ' ';
  appendTwoDigits(out, value.time[3]);
  out += ':';
  appendTwoDigits(out, value.time[4]);
  out += ':';
  appendTwoDigits(out, value.time[5]);
}

// An event-handling profile in the form the text parser reads back.
void appendProfile(std::string& out, const AttrValue& value) {
  // Written even when there are no events, whereas the other fields appear only when set.
  out += "events=";
  for (size_t i = 0; i < value.events.size(); ++i) {
    if (i) out += ',';
    out += identifierText(value.events[i]);
  }
  if (value.method) out += ";method=" + identifierText(value.method);
  // The comment is part 0 and the address part 1, but the address is written first. Missing parts
  // are allowed.
  const AttrValue* comment = value.parts.size() > 0 ? value.parts[0].get() : nullptr;
  const AttrValue* address = value.parts.size() > 1 ? value.parts[1].get() : nullptr;
  if (address) out += ";address=" + address->text;
  if (comment) out += ";comment=" + comment->text;
}

}  // namespace

// Tries the fixed registry, then the texts registered at run time, then falls back to the decimal
// number, so an unknown identifier can still be told apart in a report.
std::string identifierText(AttributeIdentifier identifier) {
  if (const RegistryEntry* entry = registryFindById(identifier)) return entry->name;
  if (const char* text = registryDynamicText(identifier)) return text;
  return std::to_string(identifier);
}

// Appends to out and never clears it, so nested parts and separators build up in one string. The
// syntax decides which fields of the value are read.
void valueAppendText(std::string& out, const AttrValue& value) {
  const AttrValue* first = value.parts.empty() ? nullptr : value.parts[0].get();
  switch (value.syntax) {
    case SYNTAX_BOOLEAN:
      out += value.number ? "true" : "false";
      return;
    case SYNTAX_REALIZATION:
      out += value.number ? "physical" : "logical";
      return;
    case SYNTAX_CARDINAL:
    case SYNTAX_INTEGER:
    case SYNTAX_MAXIMUM_INTEGER:
    case SYNTAX_POSITIVE_INTEGER:
    case SYNTAX_DELTA_TIME:
    case SYNTAX_SIDES:
    case SYNTAX_PRIORITY:
      out += std::to_string(value.number);
      return;
    case SYNTAX_CARDINAL_RANGE:
      out += std::to_string(value.number);
      out += ':';
      out += std::to_string(value.high);
      return;
    case SYNTAX_REAL:
      appendReal(out, value.real);
      return;
    case SYNTAX_REAL_RANGE:
      appendReal(out, value.real);
      out += ':';
      appendReal(out, value.realHigh);
      return;
    case SYNTAX_IDENTIFIER:
    case SYNTAX_ATTRIBUTE_REFERENCE:
    // Only the format itself is shown; the two parts that CC_AVGetDocFormat hands out are not.
    case SYNTAX_DOC_FORMAT:
      out += identifierText(static_cast<AttributeIdentifier>(value.number));
      return;
    case SYNTAX_TEXT:
    case SYNTAX_MESSAGE:
    case SYNTAX_DESCRIPTOR:
    case SYNTAX_SIMPLE_NAME:
    case SYNTAX_JOB_IDENTIFIER:
    case SYNTAX_DELIVERY_ADDRESS:
      out += value.text;
      return;
    case SYNTAX_DIST_NAME_STRING:
      if (value.parts.empty()) {
        out += ':';  // the current user
      } else if (value.parts.size() > 1 && value.parts[1]) {
        appendPart(out, value.parts[1].get());
        out += ':';
        appendPart(out, first);
      } else {
        appendPart(out, first);
      }
      return;
    case SYNTAX_DOCUMENT_ID:
      appendPart(out, first);
      // Zero means no document number: job "a" with number 3 reads "a.3", with 0 just "a".
      if (value.number) {
        out += '.';
        out += std::to_string(value.number);
      }
      return;
    case SYNTAX_INPUT_TRAY_MEDIUM:
      appendPart(out, first);
      // The arrow is written even if one side is absent, so the sides stay distinguishable.
      out += " -> ";
      appendPart(out, value.parts.size() > 1 ? value.parts[1].get() : nullptr);
      return;
    case SYNTAX_GENERALIZED_TIME:
      appendTime(out, value);
      return;
    case SYNTAX_RESULTS_PROFILE: {
      // The text holds only the count and the bin: 2 and "x" read "2:x", a bin alone ":x", a count
      // alone "2". The first three parts don't appear.
      const AttrValue* bin = value.parts.size() > 3 ? value.parts[3].get() : nullptr;
      if (value.hasHigh) out += std::to_string(value.high);
      if (bin) {
        out += ':';
        appendPart(out, bin);
      }
      return;
    }
    case SYNTAX_EVENT_HANDLING_PROFILE:
      appendProfile(out, value);
      return;
    // A syntax without a case of its own ends here and shows only part 0, so a new one that keeps
    // its content in another field needs a case above.
    default:  // the wrappers of one inner value
      appendPart(out, first);
      return;
  }
}

std::string valueToText(const AttrValue& value) {
  std::string text;
  valueAppendText(text, value);
  return text;
}

// The caller owns the block in *text. When memory runs out *text is NULL; on a bad argument it
// isn't written at all.
int CC_AVToText(StatusList status, const AttrValue* value, char** text) {
  if (!value || !text) return statusFail(status, PS_BAD_ARGUMENT, "CC_AVToText: no value or no place for the text");
  *text = blockCopy(valueToText(*value));
  return *text ? PS_OK : statusFail(status, PS_NO_MEMORY, "CC_AVToText: out of memory");
}
