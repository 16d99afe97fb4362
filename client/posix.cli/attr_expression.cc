// Attribute expressions (option letter x, and each line of an attribute
// file): items of an optional qualifier, a name, an operator and values.
#include "cli_parse.h"

namespace {

// Looks at the first character only, so callers skip blanks first; a "#" inside a name or value
// does not count.
bool itemLoopEnds(std::wstring_view text) { return text.empty() || text[0] == L'#'; }

// Must run before readAttrName, which stops at "=" and would find an empty name in "=copies=2".
// "-copies=2" gives OffLists and leaves "copies=2".
Qualifier readQualifier(std::wstring_view& text) {
  skipBlanks(text);
  if (text.starts_with(L'-')) {
    text.remove_prefix(1);
    return Qualifier::OffLists;
  }
  if (text.starts_with(L'=')) {
    text.remove_prefix(1);
    return Qualifier::OnLists;
  }
  return Qualifier::None;
}

// The values of an item after its operator, as multibyte texts.
CliStatus readValues(std::wstring_view& text, ModifyOperation op, std::vector<std::string>* values) {
  skipBlanks(text);
  // After "a==", the text "b=1" is the next item and passes, while a lone "b" is refused as a
  // value.
  if (op == MODIFY_DEFAULT) {
    // "==" takes no value; a comment or the next item may follow.
    return !itemLoopEnds(text) && attrValueFollows(text) ? CLI_VALUE_AFTER_DEFAULT : CLI_SUCCESS;
  }
  if (text.empty()) return CLI_VALUE_MISSING;
  // The first value is read without asking attrValueFollows, so "a= b=c" gives a the value "b=c";
  // in "a=1 b=2" the check after 1 sees a new item and stops.
  do {
    std::wstring value;
    bool dropped = false;
    if (const CliStatus status = readAttrValue(text, &value, &dropped); status != CLI_SUCCESS) return status;
    // An unquoted "{}" adds nothing, so "a={}" succeeds with an empty list.
    if (!dropped) {
      std::optional<std::string> converted = Wide2Str(value);
      if (!converted) return CLI_NO_MEMORY;
      values->push_back(std::move(*converted));
    }
    skipBlanks(text);
  } while (attrValueFollows(text));
  return CLI_SUCCESS;
}

// The one value of the attribute-file pseudo attribute: the file's name.
CliStatus readFileName(std::wstring_view& text, std::wstring* fileName) {
  skipBlanks(text);
  bool dropped = false;
  if (const CliStatus status = readAttrValue(text, fileName, &dropped); status != CLI_SUCCESS) return status;
  return dropped ? CLI_VALUE_MISSING : CLI_SUCCESS;
}

}  // namespace

// Consumes text from the front and applies each item at once: when one fails, the items before it
// have already changed the request.
CliStatus ParseExtAttrsW(RequestHandle request, RequestHandle scratch, RequestType operation,
                         std::wstring_view& text, int* filterGiven) {
  skipBlanks(text);
  while (!itemLoopEnds(text)) {
    const Qualifier qualifier = readQualifier(text);
    const std::wstring_view wideName = readAttrName(text);
    if (wideName.empty()) return CLI_EMPTY_NAME;
    const std::optional<ModifyOperation> op = readAttrOperator(text);
    if (!op) return CLI_BAD_OPERATOR;
    const std::optional<std::string> name = Wide2Str(wideName);
    if (!name) return CLI_NO_MEMORY;

    // Names are translated on scratch, because the translation sets and deletes an attribute
    // there.
    const int kind = AttrStr2Typ(scratch, name->c_str());
    if (kind != ATTR_KIND_OTHER && *op != MODIFY_REPLACE) return CLI_PSEUDO_OPERATOR;
    CliStatus status = CLI_SUCCESS;
    switch (kind) {
      case ATTR_KIND_FILE: {
        std::wstring fileName;
        status = readFileName(text, &fileName);
        // Recurses: the file's lines come back through this function, with the same request and
        // filterGiven.
        if (status == CLI_SUCCESS) status = ParseAttrFileW(request, scratch, operation, fileName, filterGiven);
        break;
      }
      case ATTR_KIND_FILTER:
        // The rest of the text is the filter.
        status = ParseFilterExpW(request, text);
        // Emptying the text ends the loop.
        text = {};
        // Only ever set here, so the caller must initialise it.
        if (status == CLI_SUCCESS) *filterGiven = 1;
        break;
      case ATTR_KIND_REQUESTED:
        status = ParseReqAttrsW(request, scratch, 0, operation, text);
        break;
      default: {
        std::vector<std::string> values;
        status = readValues(text, *op, &values);
        // Values are applied only once all have been read, so a malformed one leaves this
        // attribute unset.
        if (status == CLI_SUCCESS) status = SetAttrValues(request, operation, name->c_str(), values, qualifier, *op);
        break;
      }
    }
    if (status != CLI_SUCCESS) return status;
    skipBlanks(text);
  }
  return CLI_SUCCESS;
}

CliStatus CLI__ParseExtAttrs(RequestHandle request, RequestType operation, const char* text, int* filterGiven) {
  if (text == nullptr) return CLI_BAD_OPTION;
  return parseWithScratch(text, [&](RequestHandle scratch, std::wstring_view wide) {
    return ParseExtAttrsW(request, scratch, operation, wide, filterGiven);
  });
}
