// Picking a widget of the program for on-item help.
#include "helpview.h"

#include <X11/cursorfont.h>

Widget dth_PickWidget(Widget toplevel) {
  if (!toplevel || !XtIsRealized(toplevel)) return nullptr;
  Cursor cursor = XCreateFontCursor(XtDisplay(toplevel), XC_question_arrow);
  Widget picked = XmTrackingLocate(toplevel, cursor, False);
  XFreeCursor(XtDisplay(toplevel), cursor);
  return picked;
}
