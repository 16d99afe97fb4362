// How a value is measured and written in a report: display width, quotes
// around values that hold white space, padding.
#include <cwchar>
#include <cwctype>

#include "report_private.h"

namespace {

// Calls visit(wide character, display width) for each character of text;
// a byte that does not decode counts as one character of width 1.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  std::mbstate_t state{};
  size_t at = 0;
  while (at < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {  // plain ASCII needs no decoding
      visit(static_cast<wchar_t>(byte), 1);
      ++at;
      continue;
    }
    wchar_t wide = 0;
    const size_t used = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used == 0) {
      state = std::mbstate_t{};
      visit(static_cast<wchar_t>(byte), 1);
      ++at;
      continue;
    }
    const int width = ::wcwidth(wide);
    visit(wide, width < 0 ? 1 : width);
    at += used;
  }
}

bool holdsWhiteSpace(std::string_view text) {
  bool found = false;
  forEachCharacter(text, [&](wchar_t wide, int) { found = found || std::iswspace(static_cast<wint_t>(wide)); });
  return found;
}

}  // namespace

int DisplayWidth(std::string_view text) {
  int width = 0;
  forEachCharacter(text, [&](wchar_t, int columns) { width += columns; });
  return width;
}

int ValueWidth(std::string_view text) { return DisplayWidth(text) + (holdsWhiteSpace(text) ? 2 : 0); }

std::string FormatValue(std::string_view text) {
  if (!holdsWhiteSpace(text)) return std::string(text);
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

void AppendPadded(std::string& out, std::string_view text, int width) {
  out += text;
  const int used = DisplayWidth(text);
  if (used < width) out.append(static_cast<size_t>(width - used), ' ');
}
