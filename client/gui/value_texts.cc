// Display texts of attribute values by syntax, and the number readers
// behind them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "gui_values.h"
#include "spoolbase.h"
#include "value_helpers_private.h"

namespace {

using Text = std::optional<std::string>;

// Turns attribute values into display text by switching on their syntax. Wrapping syntaxes fetch
// an inner value and come back here through textOfOwned until a plain number, name or text is
// reached, which is why this is declared ahead of its helpers. Values and blocks handed out by the
// getters are released on the way. An empty optional means that a value has no text, which
// GUI_DPAToText reports as PS_OK with a NULL text. The number and simple name readers at the end
// serve both outside callers and the switch.
Text textOf(StatusList status, const AttrValue* value);

// The text of a value handed out by a getter, which is deleted.
Text textOfOwned(StatusList status, AttrValue* inner) {
  // Takes ownership before the check and lets go only after textOf has built its own string; a
  // NULL pointer is never passed to the deleter.
  OwnedValue owned(inner);
  return inner ? textOf(status, inner) : std::nullopt;
}

// Takes over a malloc'd block: its bytes are copied and the block is freed. A NULL block means no
// text, while a block of length 0 gives an empty text.
Text takeBlock(char* bytes, size_t length) {
  if (!bytes) return std::nullopt;
  OwnedText owned(bytes);
  return std::string(bytes, length);
}

Text decimal(long number) { return std::to_string(number); }

Text distinguishedName(StatusList status, const AttrValue* value) {
  AttrValue* first = nullptr;
  AttrValue* second = nullptr;
  if (CC_AVGetDistNameString(status, value, &first, &second) != PS_OK) return std::nullopt;
  Text part1 = textOfOwned(status, first);
  // With one part, its text stands alone. With two, the second comes first: parts "lp1" and "hall"
  // read "hall:lp1".
  if (!second) return part1;
  Text part2 = textOfOwned(status, second);
  // A part without text shows as empty beside the other.
  return part2.value_or("") + ":" + part1.value_or("");
}

// The six fields as the local calendar time they name, in the locale's "%c".
Text generalizedTime(StatusList status, const AttrValue* value) {
  short day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (CC_AVGetGeneralizedTime(status, value, &day, &month, &year, &hour, &minute, &second) != PS_OK)
    return std::nullopt;
  std::tm calendar{};
  calendar.tm_mday = day;
  // struct tm counts months from 0, so month 3 is stored as 2.
  calendar.tm_mon = month - 1;
  // struct tm counts years from 1900: 2005 becomes 105, while a two-digit year such as 99 is
  // already in that form and stays.
  calendar.tm_year = year >= 100 ? year - 1900 : year;
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
  calendar.tm_isdst = -1;  // the system decides
  // mktime also carries fields that run over, so day 31 of April becomes 1 May.
  const std::time_t when = std::mktime(&calendar);
  std::tm local{};
  if (!localtime_r(&when, &local)) return std::nullopt;
  char buffer[128];
  // strftime returns 0 when the result does not fit, which gives an empty text.
  const size_t length = std::strftime(buffer, sizeof buffer, "%c", &local);
  return std::string(buffer, length);
}

// Shows a document as its job's text and its number, such as "17.2". Number 0 adds no suffix, and
// a job without text leaves the document without one too.
Text documentIdentifier(StatusList status, const AttrValue* value) {
  AttrValue* job = nullptr;
  int number = 0;
  if (CC_AVGetDocumentId(status, value, &job, &number) != PS_OK) return std::nullopt;
  Text jobText = textOfOwned(status, job);
  if (!jobText) return std::nullopt;
  return number ? *jobText + "." + std::to_string(number) : *jobText;
}

// The text of the one inner value of a wrapping syntax.
template <int (*Getter)(StatusList, const AttrValue*, AttrValue**)>
Text innerText(StatusList status, const AttrValue* value) {
  // The getter is a template argument, so one body serves the syntaxes that differ only in the
  // call that unwraps them.
  AttrValue* inner = nullptr;
  if (Getter(status, value, &inner) != PS_OK) return std::nullopt;
  return textOfOwned(status, inner);
}

// The bytes of a text with a 32-bit length, up to that length.
template <int (*Getter)(StatusList, const AttrValue*, int*, char**, uint32_t*)>
Text countedText(StatusList status, const AttrValue* value) {
  int codeSet = 0;
  char* bytes = nullptr;
  uint32_t length = 0;
  if (Getter(status, value, &codeSet, &bytes, &length) != PS_OK) return std::nullopt;
  // The length comes from the getter and not from a terminator, so zero bytes inside the text are
  // kept.
  return takeBlock(bytes, length);
}

Text identifierText(AttributeIdentifier identifier) {
  char* text = nullptr;
  GUI_StateToText(identifier, &text);
  // No text for the identifier leaves the pointer NULL, which strlen must not see; takeBlock then
  // reports no text.
  return takeBlock(text, text ? std::strlen(text) : 0);
}

Text textOf(StatusList status, const AttrValue* value) {
  switch (CC_AVType(value)) {
    case SYNTAX_CARDINAL:
    case SYNTAX_SIDES:
    case SYNTAX_PRIORITY:
    case SYNTAX_DELTA_TIME: {
      int number = 0;
      // Shares the reader with callers that want the number, which hides that these syntaxes are
      // held in different integer widths.
      GUI_DPAToInteger(status, value, &number);
      return decimal(number);
    }
    case SYNTAX_CARDINAL_RANGE: {
      long low = 0, high = 0;
      if (CC_AVGetCardinalRange(status, value, &low, &high) != PS_OK) return std::nullopt;
      // Low and high bound with a colon, as in "1:99".
      return std::to_string(low) + ":" + std::to_string(high);
    }
    case SYNTAX_DESCRIPTOR:
    case SYNTAX_TEXT: return countedText<CC_AVGetText>(status, value);
    case SYNTAX_MESSAGE: return countedText<CC_AVGetMessage>(status, value);
    case SYNTAX_DIST_NAME_STRING: return distinguishedName(status, value);
    case SYNTAX_IDENTIFIER: {
      AttributeIdentifier identifier = 0;
      if (CC_AVGetIdentifier(status, value, &identifier) != PS_OK) return std::nullopt;
      return identifierText(identifier);
    }
    case SYNTAX_JOB_IDENTIFIER: {
      char* text = nullptr;
      if (CC_AVGetJobIdentifier(status, value, &text) != PS_OK) return std::nullopt;
      return takeBlock(text, text ? std::strlen(text) : 0);
    }
    case SYNTAX_NAME_OR_OID: return innerText<CC_AVGetNameOrOID>(status, value);
    case SYNTAX_NUMBERS_UP_SUPPORTED: return innerText<CC_AVGetNumbersUpSupported>(status, value);
    case SYNTAX_CARDINAL_OR_NAME_OR_OID: return innerText<CC_AVGetCardinalOrNameOrOID>(status, value);
    case SYNTAX_DIST_NAME_STRING_SEQ: return innerText<CC_AVGetDistNameStringSeq>(status, value);
    case SYNTAX_NAME_OR_OID_SEQ: return innerText<CC_AVGetNameOrOIDSeq>(status, value);
    case SYNTAX_OBJ_IDENTIFICATION: return innerText<CC_AVGetObjIdentification>(status, value);
    case SYNTAX_REAL: {
      double number = 0;
      if (CC_AVGetReal(status, value, &number) != PS_OK) return std::nullopt;
      char buffer[64];
      // Two decimals, matching the hundredths GUI_IntegerToDPA takes for this syntax: 1250 there
      // reads "12.50" here, with the locale's decimal point.
      std::snprintf(buffer, sizeof buffer, "%.2f", number);
      return std::string(buffer);
    }
    case SYNTAX_SIMPLE_NAME: {
      char* text = nullptr;
      // A name in a code set this function does not show comes back as NULL and so counts as
      // having no text.
      GUI_SimpleNameToString(status, value, &text);
      return takeBlock(text, text ? std::strlen(text) : 0);
    }
    case SYNTAX_DOC_FORMAT: {
      AttributeIdentifier format = 0;
      AttrValue* second = nullptr;
      AttrValue* third = nullptr;
      if (CC_AVGetDocFormat(status, value, &format, &second, &third) != PS_OK) return std::nullopt;
      // The getter hands out all three parts together, so the two that are not shown still have to
      // be deleted.
      CC_AVDel(status, second);
      CC_AVDel(status, third);
      return identifierText(format);
    }
    case SYNTAX_GENERALIZED_TIME: return generalizedTime(status, value);
    case SYNTAX_INPUT_TRAY_MEDIUM: {
      AttrValue* tray = nullptr;
      AttrValue* medium = nullptr;
      if (CC_AVGetInputTrayMedium(status, value, &tray, &medium) != PS_OK) return std::nullopt;
      // Both texts are made before they are joined, so both values are released even if one has no
      // text. That side is then left empty, as in "tray -> ".
      Text trayText = textOfOwned(status, tray);
      Text mediumText = textOfOwned(status, medium);
      return trayText.value_or("") + " -> " + mediumText.value_or("");
    }
    case SYNTAX_DOCUMENT_ID: return documentIdentifier(status, value);
    default: return std::nullopt;  // Booleans and the other numbers have no text
  }
}

}  // namespace

// PS_OK does not promise a text: callers must check for NULL, which stands for a value without
// one. A text that is returned is malloc'd and belongs to the caller.
int GUI_DPAToText(StatusList status, const AttrValue* value, char** text) {
  if (!text) return PS_BAD_ARGUMENT;
  *text = nullptr;
  const Text made = textOf(status, value);
  if (!made) return PS_OK;
  *text = copyText(*made);
  return *text ? PS_OK : PS_NO_MEMORY;
}

// Reads any whole-number or Boolean value as an int. The number is written only after a successful
// read, so a caller can preset a default that survives a failure or a syntax with no number.
int GUI_DPAToInteger(StatusList status, const AttrValue* value, int* number) {
  if (!number) return PS_BAD_ARGUMENT;
  // The getters write through pointers of different widths, so each needs a variable of its own
  // type; the long ones share the exit after the switch.
  long wide = 0;
  short narrow = 0;
  int truth = 0;
  int result = PS_OK;
  switch (CC_AVType(value)) {
    case SYNTAX_BOOLEAN:
      if ((result = CC_AVGetBoolean(status, value, &truth)) == PS_OK) *number = truth;
      return result;
    case SYNTAX_CARDINAL: result = CC_AVGetCardinal(status, value, &wide); break;
    case SYNTAX_DELTA_TIME: result = CC_AVGetDeltaTime(status, value, &wide); break;
    case SYNTAX_INTEGER: result = CC_AVGetInteger(status, value, &wide); break;
    case SYNTAX_MAXIMUM_INTEGER: result = CC_AVGetMaximumInteger(status, value, &wide); break;
    case SYNTAX_POSITIVE_INTEGER: result = CC_AVGetPositiveInteger(status, value, &wide); break;
    case SYNTAX_SIDES:
      if ((result = CC_AVGetSides(status, value, &narrow)) == PS_OK) *number = narrow;
      return result;
    case SYNTAX_PRIORITY:
      if ((result = CC_AVGetPriority(status, value, &narrow)) == PS_OK) *number = narrow;
      return result;
    default: return PS_OK;  // other syntaxes leave the number alone
  }
  if (result == PS_OK) *number = static_cast<int>(wide);
  return result;
}

int GUI_IntegerToString(int number, char** text) {
  if (!text) return PS_BAD_ARGUMENT;
  *text = nullptr;
  // The first call writes nothing and only measures: -120 needs 4 characters, so 5 bytes are
  // allocated with the terminator.
  const int digits = std::snprintf(nullptr, 0, "%i", number);
  void* block = nullptr;
  const int result = API__Allocate(static_cast<size_t>(digits) + 1, &block);
  if (result != PS_OK) return result;
  std::snprintf(static_cast<char*>(block), static_cast<size_t>(digits) + 1, "%i", number);
  *text = static_cast<char*>(block);
  return PS_OK;
}

int GUI_SimpleNameToString(StatusList status, const AttrValue* value, char** text) {
  if (!text) return PS_BAD_ARGUMENT;
  *text = nullptr;
  int codeSet = 0;
  char* bytes = nullptr;
  uint16_t length = 0;
  const int result = CC_AVGetSimpleName(status, value, &codeSet, &bytes, &length);
  if (result != PS_OK) return result;
  OwnedText owned(bytes);
  // Names in other code sets are left as NULL with PS_OK, so the caller can tell them from a
  // failed read. simpleNameText, by contrast, accepts any code set.
  if (codeSet != 1 && codeSet != 3 && codeSet != 5) return PS_OK;
  *text = copyText(std::string(bytes ? bytes : "", bytes ? length : 0));
  return *text ? PS_OK : PS_NO_MEMORY;
}
