// The tokens of an attribute expression: names, operators and values
// (quoted, braced or bare), and where one item ends and the next begins.
#include "cli_parse.h"

namespace {

// The characters whose escaping backslash a value loses.
bool isEscapable(wchar_t c) {
  return c == L'{' || c == L'}' || c == L'+' || c == L'=' || c == L'\'' || c == L'"';
}

std::wstring removeEscapes(std::wstring_view raw) {
  std::wstring value;
  value.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == L'\\' && i + 1 < raw.size() && isEscapable(raw[i + 1])) ++i;
    value += raw[i];
  }
  return value;
}

bool escapedAt(std::wstring_view text, size_t i) { return i > 0 && text[i - 1] == L'\\'; }

}  // namespace

std::wstring_view readAttrName(std::wstring_view& text) {
  size_t end = 0;
  while (end < text.size()) {
    const wchar_t c = text[end];
    if (isBlank(c) || c == L'=' || c == L'+') break;
    // A name may hold "-" itself; only "-=" ends it.
    if (c == L'-' && end + 1 < text.size() && text[end + 1] == L'=') break;
    ++end;
  }
  const std::wstring_view name = text.substr(0, end);
  text.remove_prefix(end);
  return name;
}

std::optional<ModifyOperation> readAttrOperator(std::wstring_view& text) {
  std::wstring_view rest = text;
  skipBlanks(rest);
  struct Spelling {
    std::wstring_view text;
    ModifyOperation operation;
  };
  // Longest first: "==" before "=".
  static constexpr Spelling operators[] = {
      {L"+=", MODIFY_ADD}, {L"-=", MODIFY_REMOVE}, {L"==", MODIFY_DEFAULT}, {L"=", MODIFY_REPLACE}};
  for (const Spelling& spelling : operators) {
    if (rest.starts_with(spelling.text)) {
      rest.remove_prefix(spelling.text.size());
      text = rest;
      return spelling.operation;
    }
  }
  return std::nullopt;
}

CliStatus readAttrValue(std::wstring_view& text, std::wstring* value, bool* dropped) {
  *dropped = false;
  if (text.empty()) return CLI_VALUE_MISSING;
  const wchar_t first = text[0];

  if (first == L'\'' || first == L'"') {
    // Up to the next closing quote of the same kind that no backslash escapes.
    for (size_t i = 1; i < text.size(); ++i) {
      if (text[i] == first && !escapedAt(text, i)) {
        *value = removeEscapes(text.substr(1, i - 1));
        text.remove_prefix(i + 1);
        return CLI_SUCCESS;
      }
    }
    return CLI_VALUE_MISSING;
  }

  if (first == L'{') {
    // Kept with its braces; braces count when no backslash escapes them.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (escapedAt(text, i)) continue;
      if (text[i] == L'{') ++depth;
      if (text[i] == L'}' && --depth == 0) {
        const std::wstring_view braced = text.substr(0, i + 1);
        *dropped = braced == L"{}";
        *value = removeEscapes(braced);
        text.remove_prefix(i + 1);
        return CLI_SUCCESS;
      }
    }
    return CLI_UNBALANCED;
  }

  size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  if (end == 0) return CLI_VALUE_MISSING;
  *value = removeEscapes(text.substr(0, end));
  text.remove_prefix(end);
  return CLI_SUCCESS;
}

bool attrValueFollows(std::wstring_view text) {
  if (text.empty()) return false;
  if (text[0] == L'{') return true;
  if (text[0] == L'+' || text[0] == L'=') return false;
  // A token followed by an equals sign (that no backslash escapes) is the
  // name of the next item.
  size_t end = 0;
  while (end < text.size() && !isBlank(text[end]) && text[end] != L'=') ++end;
  size_t next = end;
  while (next < text.size() && isBlank(text[next])) ++next;
  return !(next < text.size() && text[next] == L'=' && !escapedAt(text, next));
}
