// Frame titles made from a widget's own label text, and the shell of a
// widget.
#include "gui_motif.h"

#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/ToggleB.h>

#include "gui_look.h"

namespace {

// Puts a title child with the same label text into a frame and destroys the widget that supplied
// the text. The new widget is written back through the caller's pointer; other copies of the old
// pointer must not be used afterwards.
void replaceByFrameTitle(Widget frame, Widget* widget, WidgetClass titleClass, bool toggle) {
  if (!frame || !widget || !*widget) return;
  XmString text = nullptr;
  XtVaGetValues(*widget, XmNlabelString, &text, NULL);  // a copy
  XtDestroyWidget(*widget);
  Arg args[4];
  Cardinal n = 0;
  XtSetArg(args[n], XmNchildType, XmFRAME_TITLE_CHILD); ++n;
  if (text) { XtSetArg(args[n], XmNlabelString, text); ++n; }
  if (toggle) {
    XtSetArg(args[n], XmNindicatorOn, XmINDICATOR_FILL); ++n;
    XtSetArg(args[n], XmNset, XmUNSET); ++n;
  }
  *widget = XtCreateWidget("frame_label", titleClass, frame, args, n);
  if (text) XmStringFree(text);
}

}  // namespace

void AddSelfAsFrameLabel(Widget frame, Widget* widget) {
  replaceByFrameTitle(frame, widget, xmLabelWidgetClass, false);
}

void AddSelfAsFrameToggle(Widget frame, Widget* widget) {
  replaceByFrameTitle(frame, widget, xmToggleButtonWidgetClass, true);
}

// A shell passed in is returned itself; null comes back for null or when no ancestor is a shell.
Widget GetShellWidget(Widget widget) {
  while (widget && !XtIsShell(widget)) widget = XtParent(widget);
  return widget;
}
