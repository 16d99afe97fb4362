// Filter expressions (option letter f, and the filter pseudo attribute of an
// expression): comparisons joined by "&&" and "||", negated with "!(...)" and
// grouped with parentheses, turned into the request's tree of filters.
//
// The parse keeps the texts still to be parsed on a stack: the left side of
// a logical operator waits there until the operator's filter is open, a
// parenthesised part until what follows it is known.  "||" binds tighter
// than "&&"; both group to the right.
#include <cstdio>

#include "cli_parse.h"
#include "spoolbase.h"

namespace {

constexpr size_t kPendingLimit = 100;  // texts waiting at once
constexpr int kDepthLimit = 1000;      // nested parse steps (each "&&" or "||" adds two)

struct Relation {
  std::wstring_view spelling;
  int code;
  bool takesValue;
};
// Longest spelling first where one begins another.
constexpr Relation relations[] = {
    {L"*=*", RELATION_CONTAINS, true},      {L"*=", RELATION_SUFFIX, true},
    {L"*", RELATION_PRESENT, false},        {L"=*", RELATION_PREFIX, true},
    {L"==", RELATION_EQUAL, true},          {L"<=", RELATION_LESS_EQUAL, true},
    {L">=", RELATION_GREATER_EQUAL, true},  {L"~=", RELATION_APPROXIMATE, true},
};

bool isRelationChar(wchar_t c) { return c == L'=' || c == L'*' || c == L'>' || c == L'<' || c == L'~'; }

// An apostrophe opens a quoted value where a value starts: after a relation.
// Inside the quotes "&", "|" and parentheses are part of the value.
bool opensQuote(std::wstring_view text, size_t i) {
  if (text[i] != L'\'') return false;
  while (i > 0 && isBlank(text[i - 1])) --i;
  return i > 0 && isRelationChar(text[i - 1]);
}
// The position after the quote opened at i (the end when it never closes:
// the value's reader reports that).
size_t afterQuote(std::wstring_view text, size_t i) {
  const size_t close = text.find(L'\'', i + 1);
  return close == std::wstring_view::npos ? text.size() : close + 1;
}

// The position of the ")" that closes the "(" at text[0], or npos.
size_t closingParenthesis(std::wstring_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size();) {
    if (opensQuote(text, i)) {
      i = afterQuote(text, i);
      continue;
    }
    if (text[i] == L'(') ++depth;
    if (text[i] == L')' && --depth == 0) return i;
    ++i;
  }
  return std::wstring_view::npos;
}

// The length of the head: up to the first "&" outside parentheses, or
// through the ")" that closes a parenthesis opened in it, or all.
size_t headLength(std::wstring_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size();) {
    if (opensQuote(text, i)) {
      i = afterQuote(text, i);
      continue;
    }
    const wchar_t c = text[i];
    if (c == L'&' && depth == 0) return i;
    if (c == L'(') ++depth;
    if (c == L')' && depth > 0 && --depth == 0) return i + 1;
    ++i;
  }
  return text.size();
}

// The length of a comparison: up to the first "&", "|" or ")".
size_t itemLength(std::wstring_view text) {
  for (size_t i = 0; i < text.size();) {
    if (opensQuote(text, i)) {
      i = afterQuote(text, i);
      continue;
    }
    if (text[i] == L'&' || text[i] == L'|' || text[i] == L')') return i;
    ++i;
  }
  return text.size();
}

bool isLoneNot(std::wstring_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text == L"!";
}

// An unquoted value: words separated by blanks, up to a word that starts
// with "+" or "=" or that an "=" follows.
std::wstring_view readWords(std::wstring_view& text) {
  const std::wstring_view start = text;
  size_t end = 0;
  size_t i = 0;
  while (true) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i == text.size() || text[i] == L'+' || text[i] == L'=') break;
    size_t wordEnd = i;
    while (wordEnd < text.size() && !isBlank(text[wordEnd]) && text[wordEnd] != L'=') ++wordEnd;
    if (wordEnd < text.size() && text[wordEnd] == L'=') break;
    end = i = wordEnd;
  }
  text.remove_prefix(end);
  return start.substr(0, end);
}

// The value of a comparison: in apostrophes, or unquoted words.
CliStatus readFilterValue(std::wstring_view& text, std::wstring_view* value) {
  if (text.starts_with(L'\'')) {
    const size_t close = text.find(L'\'', 1);
    if (close == std::wstring_view::npos) return CLI_VALUE_MISSING;
    *value = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
    return CLI_SUCCESS;
  }
  *value = readWords(text);
  return value->empty() ? CLI_VALUE_MISSING : CLI_SUCCESS;
}

struct FilterParse {
  RequestHandle request;
  std::vector<std::wstring_view> pending;  // views into the expression's text
  int depth = 0;

  CliStatus push(std::wstring_view text) {
    if (pending.size() >= kPendingLimit) {
      std::fprintf(stderr, "%s the filter has too many parts (at most %zu).\n", MSG_SourcePrefix(),
                   static_cast<size_t>(kPendingLimit));
      return CLI_NO_TOKEN_MEMORY;
    }
    pending.push_back(text);
    return CLI_SUCCESS;
  }
  std::optional<std::wstring_view> pop() {
    if (pending.empty()) return std::nullopt;
    const std::wstring_view top = pending.back();
    pending.pop_back();
    return top;
  }
  CliStatus open(FilterHandle parent, int combine, FilterHandle* node) {
    return DPAOpenFilter(request, parent, combine, node) == PS_OK ? CLI_SUCCESS : CLI_LIBRARY_FAILED;
  }

  CliStatus parse(FilterHandle filter, std::wstring_view text);
  CliStatus parseStep(FilterHandle filter, std::wstring_view text);
  CliStatus logical(FilterHandle filter, std::wstring_view text);
  CliStatus addItem(FilterHandle filter, std::wstring_view item);
};

CliStatus FilterParse::parse(FilterHandle filter, std::wstring_view text) {
  if (depth >= kDepthLimit) {
    // The status's own words speak of memory: say what the limit is.
    std::fprintf(stderr, "%s the filter is nested too deeply (at most %d levels).\n", MSG_SourcePrefix(),
                 kDepthLimit / 2);
    return CLI_NO_TOKEN_MEMORY;
  }
  ++depth;
  const CliStatus status = parseStep(filter, text);
  --depth;
  return status;
}

CliStatus FilterParse::parseStep(FilterHandle filter, std::wstring_view text) {
  skipBlanks(text);
  if (isLoneNot(text)) {
    FilterHandle negation = nullptr;
    if (const CliStatus status = open(filter, FILTER_NOT, &negation); status != CLI_SUCCESS) return status;
    const std::optional<std::wstring_view> negated = pop();
    if (!negated) return CLI_NOTHING_TO_NEGATE;
    return parse(negation, *negated);
  }

  // A parenthesised part waits until what follows it is known.
  const bool negated = text.starts_with(L'!');
  if (negated) {
    text.remove_prefix(1);
    skipBlanks(text);
    if (!text.starts_with(L'(')) return CLI_NOT_WITHOUT_PAREN;
  }
  if (text.starts_with(L'(')) {
    const size_t close = closingParenthesis(text);
    if (close == std::wstring_view::npos) return CLI_UNBALANCED;
    if (const CliStatus status = push(text.substr(1, close - 1)); status != CLI_SUCCESS) return status;
    if (negated)
      if (const CliStatus status = push(L"!"); status != CLI_SUCCESS) return status;
    text.remove_prefix(close + 1);
  }

  skipBlanks(text);
  if (text.empty()) {
    const std::optional<std::wstring_view> waiting = pop();
    if (!waiting) return CLI_EMPTY_FILTER;
    return parse(filter, *waiting);
  }
  if (text.starts_with(L'&')) return logical(filter, text);

  const std::wstring_view head = text.substr(0, headLength(text));
  const std::wstring_view rest = text.substr(head.size());
  if (!onlyBlanks(rest)) {
    if (const CliStatus status = push(head); status != CLI_SUCCESS) return status;
    return parse(filter, rest);
  }
  if (head.starts_with(L'|')) return logical(filter, head);

  const std::wstring_view item = head.substr(0, itemLength(head));
  if (item.empty()) return CLI_EMPTY_NAME;
  const std::wstring_view afterItem = head.substr(item.size());
  if (!onlyBlanks(afterItem)) {
    if (const CliStatus status = push(item); status != CLI_SUCCESS) return status;
    return parse(filter, afterItem);
  }
  return addItem(filter, item);
}

// "&&" or "||" at the start of text: a filter of both sides, the left one
// waiting on the stack.
CliStatus FilterParse::logical(FilterHandle filter, std::wstring_view text) {
  const wchar_t c = text[0];
  if (text.size() < 2 || text[1] != c) return CLI_BAD_RELATION;
  FilterHandle node = nullptr;
  if (const CliStatus status = open(filter, c == L'&' ? FILTER_AND : FILTER_OR, &node); status != CLI_SUCCESS)
    return status;
  const std::optional<std::wstring_view> left = pop();
  if (!left) return CLI_NOTHING_LEFT_OF_OPERATOR;
  if (const CliStatus status = parse(node, *left); status != CLI_SUCCESS) return status;
  return parse(node, text.substr(2));
}

CliStatus FilterParse::addItem(FilterHandle filter, std::wstring_view item) {
  skipBlanks(item);
  size_t nameEnd = 0;
  while (nameEnd < item.size() && !isBlank(item[nameEnd]) && !isRelationChar(item[nameEnd])) ++nameEnd;
  if (nameEnd == 0) return CLI_EMPTY_NAME;
  const std::wstring_view wideName = item.substr(0, nameEnd);
  item.remove_prefix(nameEnd);
  skipBlanks(item);

  const Relation* relation = nullptr;
  for (const Relation& candidate : relations) {
    if (item.starts_with(candidate.spelling)) {
      relation = &candidate;
      break;
    }
  }
  if (relation == nullptr) return CLI_BAD_RELATION;
  item.remove_prefix(relation->spelling.size());

  std::optional<std::string> value;
  if (relation->takesValue) {
    skipBlanks(item);
    std::wstring_view wideValue;
    if (const CliStatus status = readFilterValue(item, &wideValue); status != CLI_SUCCESS) return status;
    value = Wide2Str(wideValue);
    if (!value) return CLI_NO_MEMORY;
  }
  // Two comparisons need "&&" or "||" between them.
  if (!onlyBlanks(item)) return CLI_BAD_RELATION;

  const std::optional<std::string> name = Wide2Str(wideName);
  if (!name) return CLI_NO_MEMORY;
  if (DPASetFilterItem(request, filter, relation->code, name->c_str(), value ? value->c_str() : nullptr) != PS_OK)
    return CLI_LIBRARY_FAILED;
  return CLI_SUCCESS;
}

}  // namespace

CliStatus ParseFilterExpW(RequestHandle request, std::wstring_view text) {
  FilterParse parse{request, {}, 0};
  FilterHandle top = nullptr;
  if (const CliStatus status = parse.open(nullptr, FILTER_AND, &top); status != CLI_SUCCESS) return status;
  const CliStatus status = parse.parse(top, text);
  // A part left waiting stood beside the rest without "&&" or "||":
  // "(a==1) b==2" must not quietly filter on b alone.
  if (status == CLI_SUCCESS && !parse.pending.empty()) return CLI_BAD_RELATION;
  return status;
}

CliStatus CLI__ParseFilterExp(RequestHandle request, const char* text) {
  if (text == nullptr) return CLI_BAD_OPTION;
  const std::optional<std::wstring> wide = Str2Wide(text);
  if (!wide) return CLI_NO_MEMORY;
  return ParseFilterExpW(request, *wide);
}
