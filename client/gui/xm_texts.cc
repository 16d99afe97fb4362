// Display texts of values and identifiers as Motif compound strings.
#include "gui_motif.h"

#include <cstdlib>

#include "gui_values.h"

// Each function asks for an allocated text, copies it into a compound string and frees it. The
// caller owns the string; it is NULL when no text came, whatever status is returned.
int GUI_DPAToXmString(StatusList status, const AttrValue* value, XmString* string) {
  if (!string) return PS_BAD_ARGUMENT;
  *string = nullptr;
  char* text = nullptr;
  const int result = GUI_DPAToText(status, value, &text);
  if (text) *string = XmStringCreateLocalized(text);
  std::free(text);
  return result;
}

int GUI_SHOIDToXmString(AttributeIdentifier identifier, XmString* string) {
  if (!string) return PS_BAD_ARGUMENT;
  *string = nullptr;
  char* text = nullptr;
  const int result = GUI_StateToText(identifier, &text);
  // The text decides here, not the status.
  if (text) *string = XmStringCreateLocalized(text);
  std::free(text);
  return result;
}
