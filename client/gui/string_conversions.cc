// Multibyte, wide and compound-string texts.
#include "gui_strings.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Converts text between multibyte, wide and compound-string forms, and searches multibyte text,
// all by the current locale's encoding. The conversions return a new buffer that the caller owns:
// the multibyte and wide ones come from malloc, the compound-string one from XtMalloc, so each
// needs its matching free.
wchar_t* GUI_Str2Wide(const char* text) {
  if (!text) return nullptr;
  std::mbstate_t state{};
  const char* source = text;
  // With a null destination this only counts, leaving out the terminator: "abc" gives 3, so 4 wide
  // characters are allocated.
  const size_t length = std::mbsrtowcs(nullptr, &source, 0, &state);
  if (length == static_cast<size_t>(-1)) return nullptr;
  auto* wide = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (!wide) return nullptr;
  state = std::mbstate_t{};
  source = text;
  std::mbsrtowcs(wide, &source, length + 1, &state);
  wide[length] = L'\0';
  return wide;
}

char* GUI_Wide2Str(const wchar_t* text) {
  if (!text) return nullptr;
  std::mbstate_t state{};
  const wchar_t* source = text;
  const size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
  if (length == static_cast<size_t>(-1)) return nullptr;
  auto* bytes = static_cast<char*>(std::malloc(length + 1));
  if (!bytes) return nullptr;
  state = std::mbstate_t{};
  source = text;
  std::wcsrtombs(bytes, &source, length + 1, &state);
  bytes[length] = '\0';
  return bytes;
}

char* GUI_XmStringToCString(XmString string) {
  if (!string) return nullptr;
  std::string text;
  XmStringContext context = nullptr;
  if (XmStringInitContext(&context, string)) {
    for (;;) {
      XtPointer value = nullptr;
      unsigned int length = 0;
      XmStringComponentType type = XmStringGetNextTriple(context, &length, &value);
      if (type == XmSTRING_COMPONENT_END) break;
      if ((type == XmSTRING_COMPONENT_TEXT || type == XmSTRING_COMPONENT_LOCALE_TEXT ||
           type == XmSTRING_COMPONENT_WIDECHAR_TEXT) && value) {
        if (type == XmSTRING_COMPONENT_WIDECHAR_TEXT) {
          // The triple's length is in bytes: with a 4-byte wchar_t, 12 bytes make 3 characters.
          // The copy also supplies the terminator GUI_Wide2Str needs.
          std::wstring wide(static_cast<wchar_t*>(value), length / sizeof(wchar_t));
          // A segment that does not convert is left out; the others are kept.
          if (char* bytes = GUI_Wide2Str(wide.c_str())) {
            text += bytes;
            std::free(bytes);
          }
        } else {
          text.append(static_cast<const char*>(value), length);
        }
      } else if (type == XmSTRING_COMPONENT_SEPARATOR) {
        text += '\n';
      }
      // Runs for ignored component types too, since each triple hands over its own allocated
      // value.
      XtFree(static_cast<char*>(value));
    }
    XmStringFreeContext(context);
  }
  char* copy = XtMalloc(static_cast<Cardinal>(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

const char* GUI_strchr(const char* text, int c) {
  if (!text) return nullptr;
  const wchar_t wanted = static_cast<wchar_t>(static_cast<unsigned char>(c));
  std::mbstate_t state{};
  const char* at = text;
  // Unlike strchr, searching for the terminator itself yields null.
  while (*at) {
    wchar_t character = 0;
    // Stepping by whole characters keeps a trailing byte equal to c from matching.
    const size_t length = std::mbrtowc(&character, at, MB_CUR_MAX, &state);
    if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2)) return nullptr;
    if (character == wanted) return at;
    at += length;
  }
  return nullptr;
}
