// Labels and buttons made with their text in one call.
#include "gui_motif.h"

#include "gui_look.h"

Widget GUI_CreateTextWidget(WidgetClass kind, Widget parent, const char* name, XmString text) {
  Widget made = XtVaCreateManagedWidget(name, kind, parent, XmNlabelString, text, nullptr);
  XmStringFree(text);
  return made;
}
