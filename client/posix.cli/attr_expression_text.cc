// Texts of the grammars: conversion between the locale's multibyte texts and
// wide characters, and the blanks that separate the parts of an expression.
#include <cstdlib>
#include <cwchar>

#include "cli_parse.h"

std::optional<std::wstring> Str2Wide(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::mbstate_t state{};
  const char* source = text;
  const size_t length = std::mbsrtowcs(nullptr, &source, 0, &state);
  if (length == static_cast<size_t>(-1)) return std::nullopt;  // not a text of this locale
  std::wstring wide(length, L'\0');
  state = std::mbstate_t{};
  source = text;
  std::mbsrtowcs(wide.data(), &source, length, &state);
  return wide;
}

std::optional<std::string> Wide2Str(std::wstring_view text) {
  // Character by character: the view need not end in a NUL, and may hold one.
  std::string result;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (wchar_t c : text) {
    if (c == L'\0') break;
    const size_t n = std::wcrtomb(buffer, c, &state);
    if (n == static_cast<size_t>(-1)) return std::nullopt;
    result.append(buffer, n);
  }
  return result;
}

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

void skipBlanks(std::wstring_view& text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  text.remove_prefix(i);
}

bool onlyBlanks(std::wstring_view text) {
  skipBlanks(text);
  return text.empty();
}
