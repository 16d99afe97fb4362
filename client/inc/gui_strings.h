// Text conversions of the client GUI library: multibyte and wide strings,
// the text of a compound string, and a character search that respects
// multibyte characters.
#pragma once

#include <cwchar>

#include "gui_motif.h"

// A new (malloc'd) wide copy of a multibyte text in the current locale;
// NULL for NULL, for an invalid sequence or when memory runs out.
wchar_t* GUI_Str2Wide(const char* text);
// A new (malloc'd) multibyte copy of a wide text; NULL for NULL, for a
// character the locale cannot write or when memory runs out.
char* GUI_Wide2Str(const wchar_t* text);
// A new (XtMalloc'd) text of the compound string's segments, a newline after
// each segment that ends a line; NULL for NULL.
char* GUI_XmStringToCString(XmString string);
// The first character of the multibyte text equal to the byte character c,
// comparing whole characters; NULL when absent, for NULL, or at an invalid
// sequence.
const char* GUI_strchr(const char* text, int c);
