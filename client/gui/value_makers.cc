// Making attribute values from texts and numbers, and from a text by the
// print service's own parser.
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui_values.h"
#include "printreq.h"
#include "spoolbase.h"
#include "value_helpers_private.h"

namespace {

// Builds attribute values by switching on the wanted syntax and calling the matching constructor,
// whose result is folded here into success or GUI_NO_VALUE_MADE. The makers set the caller's value
// to NULL before anything else can fail, and a syntax they don't handle ends in GUI_NO_VALUE_MADE.
// GUI_LookupValue takes another path: it lets a scratch request parse the text and returns library
// result codes.
GuiResultCode made(int libraryResult) { return libraryResult == PS_OK ? GUI_SUCCESS : GUI_NO_VALUE_MADE; }

}  // namespace

GuiResultCode GUI_TextToDPA(StatusList status, const char* text, AttrValue** value, ValueSyntax syntax) {
  if (!value) return GUI_NO_VALUE_MADE;
  *value = nullptr;
  if (!text) return GUI_NO_VALUE_MADE;
  const size_t length = std::strlen(text);
  switch (syntax) {
    // atoi stops at the first character that is no digit, so "12 copies" gives 12 and "many" gives
    // 0 without an error.
    case SYNTAX_CARDINAL: return made(CC_AVCreateCardinal(status, value, std::atoi(text)));
    case SYNTAX_DESCRIPTOR:
      return made(CC_AVCreateDescriptor(status, value, CODE_SET_DEFAULT, text, static_cast<uint32_t>(length)));
    case SYNTAX_MESSAGE:
      return made(CC_AVCreateMessage(status, value, CODE_SET_DEFAULT, text, static_cast<uint32_t>(length)));
    case SYNTAX_TEXT:
      return made(CC_AVCreateText(status, value, CODE_SET_DEFAULT, text, static_cast<uint32_t>(length)));
    case SYNTAX_SIMPLE_NAME:
    case SYNTAX_NAME_OR_OID: {
      // A simple name counts its bytes in 16 bits: a longer text is refused,
      // never cut.
      if (length > UINT16_MAX) return GUI_NO_VALUE_MADE;
      AttrValue* name = nullptr;
      if (CC_AVCreateSimpleName(status, &name, CODE_SET_DEFAULT, text, static_cast<uint16_t>(length)) != PS_OK)
        return GUI_NO_VALUE_MADE;
      if (syntax == SYNTAX_SIMPLE_NAME) {
        *value = name;
        return GUI_SUCCESS;
      }
      // The simple name is only a step towards the wrapping value, so it is deleted on return
      // whether or not the wrapper could be made.
      OwnedValue inner(name);
      return made(CC_AVCreateNameOrOID(status, value, name));
    }
    default: return GUI_NO_VALUE_MADE;
  }
}

GuiResultCode GUI_IntegerToDPA(StatusList status, int number, AttrValue** value, ValueSyntax syntax) {
  if (!value) return GUI_NO_VALUE_MADE;
  *value = nullptr;
  switch (syntax) {
    // Only the low byte counts: 1 stays 1, but 256 becomes 0.
    case SYNTAX_BOOLEAN: return made(CC_AVCreateBoolean(status, value, number & 0xff));
    case SYNTAX_CARDINAL: return made(CC_AVCreateCardinal(status, value, number));
    case SYNTAX_DELTA_TIME: return made(CC_AVCreateDeltaTime(status, value, number));
    case SYNTAX_INTEGER: return made(CC_AVCreateInteger(status, value, number));
    case SYNTAX_MAXIMUM_INTEGER: return made(CC_AVCreateMaximumInteger(status, value, number));
    case SYNTAX_POSITIVE_INTEGER: return made(CC_AVCreatePositiveInteger(status, value, number));
    // The number is in hundredths, so 1250 makes the real 12.5.
    case SYNTAX_REAL: return made(CC_AVCreateReal(status, value, number / 100.0));
    case SYNTAX_SIDES: return made(CC_AVCreateSides(status, value, static_cast<short>(number & 0xffff)));
    case SYNTAX_PRIORITY: return made(CC_AVCreatePriority(status, value, static_cast<short>(number)));
    // The number becomes the copy count, and the other parts of the profile are left out.
    case SYNTAX_RESULTS_PROFILE: {
      const long copies = number;
      return made(CC_AVCreateResultsProfile(status, value, nullptr, nullptr, nullptr, &copies, nullptr));
    }
    default: return GUI_NO_VALUE_MADE;
  }
}

GuiResultCode GUI_BooleanToDPA(StatusList status, int flag, AttrValue** value) {
  if (!value) return GUI_NO_VALUE_MADE;
  *value = nullptr;
  return made(CC_AVCreateBoolean(status, value, flag & 0xff));
}

int GUI_LookupValue(StatusList /*status*/, ObjectClass objectClass, AttributeIdentifier attribute, const char* text,
                    AttrValue** value, char** message) {
  if (value) *value = nullptr;
  if (message) *message = nullptr;
  if (!value) return PS_BAD_ARGUMENT;
  // The request is never sent from here; it serves as a workspace in which the text is set as an
  // attribute and read back as a value.
  RequestHandle scratch = nullptr;
  int result = DPAOpenRequest(&scratch, REQUEST_SET, nullptr);
  if (result != PS_OK) return result;

  char oid[OID_SHORT_BUFFER_SIZE] = {};
  result = OID_LookupShort(attribute, oid, sizeof oid);
  // Each step runs only if the one before succeeded, so result keeps the first failure. The
  // attribute has to be set before it can be found, and found before its value is fetched.
  if (result == PS_OK) result = CC_SetResultClass(scratch, objectClass);
  if (result == PS_OK) result = DPASetAttributeType(scratch, oid, text, DPA_FORM_TEXT, MODIFY_REPLACE);
  if (result == PS_OK) result = CC_FindAttributeType(scratch, GROUP_REQUEST, CLASS_ANY, attribute);
  if (result == PS_OK) result = CC_GetValueIncr(scratch, value);

  // The message is taken from the scratch request, so this must come before the request is closed.
  // The detail text is fetched along with it and dropped.
  if (result != PS_OK && message) {
    int severity = 0, code = 0;
    char* detail = nullptr;
    if (DPAGetNextWarningOrError(scratch, &severity, &code, &detail, message) != PS_OK) *message = nullptr;
    std::free(detail);
  }
  DPACloseRequest(scratch);
  return result;
}
