// How a value is measured and written in a report: display width, quotes
// around values that hold white space, control characters made visible,
// padding.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "report_private.h"

namespace {

// Calls visit(wide character, display width, its bytes) for each character
// of text; a byte that does not decode counts as one character of width 1.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  std::mbstate_t state{};
  size_t at = 0;
  while (at < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {  // plain ASCII needs no decoding
      visit(static_cast<wchar_t>(byte), 1, text.substr(at, 1));
      ++at;
      continue;
    }
    wchar_t wide = 0;
    const size_t used = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used == 0) {
      state = std::mbstate_t{};
      visit(static_cast<wchar_t>(byte), 1, text.substr(at, 1));
      ++at;
      continue;
    }
    const int width = ::wcwidth(wide);
    visit(wide, width < 0 ? 1 : width, text.substr(at, used));
    at += used;
  }
}

bool holdsWhiteSpace(std::string_view text) {
  bool found = false;
  forEachCharacter(text, [&](wchar_t wide, int, std::string_view) {
    found = found || std::iswspace(static_cast<wint_t>(wide));
  });
  return found;
}

// What a byte asks of a value's printed form: nothing (printable ASCII),
// quotes (a blank), an escape inside quotes (a quote), or the decoding path
// (any other byte).
enum : unsigned char { BYTE_PLAIN = 0, BYTE_BLANK = 1, BYTE_QUOTE = 2, BYTE_OTHER = 4 };
const std::array<unsigned char, 256>& plainByteKinds() {
  static const std::array<unsigned char, 256> kinds = [] {
    std::array<unsigned char, 256> made{};
    for (size_t byte = 0; byte < made.size(); ++byte)
      made[byte] = byte < 0x20 || byte > 0x7e || byte == '\\' ? BYTE_OTHER
                   : byte == ' '                                ? BYTE_BLANK
                   : byte == '"'                                ? BYTE_QUOTE
                                                                : BYTE_PLAIN;
    return made;
  }();
  return kinds;
}

bool isControl(wchar_t wide) { return wide < 0x20 || wide == 0x7f || (wide >= 0x80 && wide < 0xa0); }

// A value from a server in a visible form: control characters (an escape
// sequence, a newline that would forge a report line) as backslash escapes,
// the backslash itself escaped, and inside quotes the quote too.
std::string visibleText(std::string_view text, bool quoted) {
  std::string out;
  out.reserve(text.size());
  forEachCharacter(text, [&](wchar_t wide, int, std::string_view bytes) {
    if (wide == L'\\' || (quoted && wide == L'"')) {
      out += '\\';
      out += bytes;
    } else if (wide == L'\n') {
      out += "\\n";
    } else if (wide == L'\t') {
      out += "\\t";
    } else if (wide == L'\r') {
      out += "\\r";
    } else if (isControl(wide) && (wide < 0x80 || bytes.size() > 1)) {  // a byte that did not decode stays
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(wide));
      out += code;
    } else {
      out += bytes;
    }
  });
  return out;
}

}  // namespace

int DisplayWidth(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return static_cast<int>(text.size());  // ASCII: a column a byte, as below
  int width = 0;
  forEachCharacter(text, [&](wchar_t, int columns, std::string_view) { width += columns; });
  return width;
}

int AppendFormattedValue(std::string& out, std::string_view text) {
  // Printable ASCII without a backslash is printed as it stands, one column
  // a byte; a blank asks for quotes, which a quote inside would have to escape.
  const std::array<unsigned char, 256>& kinds = plainByteKinds();
  unsigned seen = 0;
  for (const char c : text) seen |= kinds[static_cast<unsigned char>(c)];
  const bool blank = (seen & BYTE_BLANK) != 0;
  if ((seen & BYTE_OTHER) == 0 && !(blank && (seen & BYTE_QUOTE) != 0)) {
    const int width = static_cast<int>(text.size());
    if (!blank) {
      out += text;
      return width;
    }
    out += '"';
    out += text;
    out += '"';
    return width + 2;
  }
  const size_t start = out.size();
  if (holdsWhiteSpace(text)) {
    out += '"';
    out += visibleText(text, true);
    out += '"';
  } else {
    out += visibleText(text, false);
  }
  return DisplayWidth(std::string_view(out).substr(start));
}

int ValueWidth(std::string_view text) {
  std::string shown;
  return AppendFormattedValue(shown, text);
}

std::string FormatValue(std::string_view text) {
  std::string shown;
  AppendFormattedValue(shown, text);
  return shown;
}

ReportCell& ReportRowCell(ReportRow& row, size_t column) {
  if (row.cells.size() <= column) row.cells.resize(column + 1);
  ReportCell& cell = row.cells[column];
  if (!cell.present) cell = ReportCell{true, row.values.size(), 0};
  return cell;
}

void ReportRowAdd(ReportRow& row, size_t column, std::string_view value) {
  ReportCell& cell = ReportRowCell(row, column);
  // A cell's values stay one run: one read again later moves to the end.
  if (cell.firstValue + cell.valueCount != row.values.size()) {
    const size_t moved = row.values.size();
    for (size_t k = 0; k < cell.valueCount; ++k) {
      ReportValue copy = row.values[cell.firstValue + k];
      row.values.push_back(std::move(copy));
    }
    cell.firstValue = moved;
  }
  ReportValue& added = row.values.emplace_back();
  added.width = AppendFormattedValue(added.text, value);
  ++cell.valueCount;
}

void AppendPaddedText(std::string& out, std::string_view text, int textWidth, int width) {
  out += text;
  if (textWidth < width) out.append(static_cast<size_t>(width - textWidth), ' ');
}

void AppendPadded(std::string& out, std::string_view text, int width) {
  AppendPaddedText(out, text, DisplayWidth(text), width);
}
