// Entries of Xt resource tables, one line each.  Xt's XtResource takes
// writable strings for names, classes and representation types, though it
// never writes through them; these helpers take the constant texts and
// string macros that Xt and Motif define, so a table needs no cast per field:
//   xtResource(XmNlabelString, XmCXmString, XmRXmString, sizeof(XmString), OFFSET(label)),
//   xtResource(XmNmarginWidth, XmCMarginWidth, XmRDimension, sizeof(Dimension), OFFSET(margin), xtImmediate(2)),
//   xtResource(XmNselectColor, XmCSelectColor, XmRPixel, sizeof(Pixel), OFFSET(color), XmRCallProc, proc),
#pragma once

#include "xt_headers.h"

#include <X11/StringDefs.h>

// A default given as the value itself (XmRImmediate): a number, a
// Boolean, an enumerated value.
template <typename T>
XtPointer xtImmediate(T value) {
  return reinterpret_cast<XtPointer>(static_cast<long>(value));
}

// A resource whose default is converted from `defaultType` (XmRString and
// the like) at `defaultAddress`.
inline XtResource xtResource(const char* name, const char* className, const char* type, Cardinal size, Cardinal offset,
                             const char* defaultType, const void* defaultAddress) {
  XtResource resource;
  resource.resource_name = const_cast<String>(name);
  resource.resource_class = const_cast<String>(className);
  resource.resource_type = const_cast<String>(type);
  resource.resource_size = size;
  resource.resource_offset = offset;
  resource.default_type = const_cast<String>(defaultType);
  resource.default_addr = const_cast<void*>(defaultAddress);
  return resource;
}
// A resource whose default is the value itself (XmRImmediate; NULL: none).
inline XtResource xtResource(const char* name, const char* className, const char* type, Cardinal size, Cardinal offset,
                             XtPointer immediate = nullptr) {
  return xtResource(name, className, type, size, offset, XtRImmediate, immediate);
}
// A resource whose default a procedure makes (XmRCallProc).
inline XtResource xtResource(const char* name, const char* className, const char* type, Cardinal size, Cardinal offset,
                             const char* defaultType, XtResourceDefaultProc procedure) {
  return xtResource(name, className, type, size, offset, defaultType, reinterpret_cast<const void*>(procedure));
}
