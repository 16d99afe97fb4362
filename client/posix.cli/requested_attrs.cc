// Requested-attribute lists (option letter r, and the requested-attributes
// pseudo attribute of an expression): one of the four report presets, or
// for list and query an explicit list of attributes.
#include "cli_parse.h"

namespace {

bool listsObjects(RequestType operation) { return operation == REQUEST_LIST || operation == REQUEST_QUERY; }

}  // namespace

int IsPresetReqAttr(RequestHandle /*request*/, RequestHandle scratch, const char* name) {
  static const char* const presets[] = {OID_PRESET_BRIEF, OID_PRESET_VERBOSE, OID_PRESET_NONE, OID_PRESET_ALL};
  const int found = DelocalizeAttrName(scratch, name, presets, 4);
  return found >= 0 && found < 4 ? 1 : 0;
}

CliStatus ParseReqAttrsW(RequestHandle request, RequestHandle scratch, int fromOption, RequestType operation,
                         std::wstring_view& text) {
  skipBlanks(text);
  if (text.empty()) return CLI_BAD_REQUESTED_LIST;
  int elements = 0;
  bool presetFirst = false;
  while (!text.empty()) {
    const std::wstring_view start = text;
    const std::wstring_view wideName = readAttrName(text);
    if (wideName.empty()) return CLI_EMPTY_NAME;

    // A name with an operator after it is the next item of an expression.
    std::wstring_view afterName = text;
    if (readAttrOperator(afterName)) {
      if (fromOption || elements == 0) return CLI_BAD_REQUESTED_LIST;
      text = start;
      return CLI_SUCCESS;
    }

    const std::optional<std::string> name = Wide2Str(wideName);
    if (!name) return CLI_NO_MEMORY;
    if (elements == 0) {
      presetFirst = IsPresetReqAttr(request, scratch, name->c_str()) == 1;
      if (!presetFirst && !listsObjects(operation)) return CLI_BAD_REQUESTED_LIST;
      if (DPASetAttributeType(request, OID_REQUESTED_ATTRIBUTES, name->c_str(), DPA_FORM_TEXT, MODIFY_REPLACE) != PS_OK)
        return CLI_LIBRARY_FAILED;
    } else {
      // A preset stands alone.
      if (presetFirst) return CLI_BAD_REQUESTED_LIST;
      if (DPAAppendValue(request, name->c_str()) != PS_OK) return CLI_LIBRARY_FAILED;
    }
    ++elements;
    skipBlanks(text);
  }
  return CLI_SUCCESS;
}

CliStatus CLI__ParseReqAttrs(RequestHandle request, int fromOption, RequestType operation, const char* text) {
  if (text == nullptr) return CLI_BAD_OPTION;
  return parseWithScratch(text, [&](RequestHandle scratch, std::wstring_view wide) {
    return ParseReqAttrsW(request, scratch, fromOption, operation, wide);
  });
}
