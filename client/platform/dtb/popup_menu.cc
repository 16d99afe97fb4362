// Popup menus posted by button 3 on a pane and over its children.
#include "dtb.h"

#include <Xm/RowColumn.h>

namespace {

void postOnButton3(Widget, XtPointer clientData, XEvent* event, Boolean*) {
  if (event->type != ButtonPress || event->xbutton.button != Button3) return;
  auto menu = static_cast<Widget>(clientData);
  XmMenuPosition(menu, &event->xbutton);
  XtManageChild(menu);
}

}  // namespace

void dtb_popup_menu_register(Widget popup_menu, Widget widget) {
  if (!popup_menu || !widget) return;
  // Motif posts a menu on its own parent; for another widget a passive grab
  // on button 3 brings the presses over child widgets (icons, rows that
  // select on button presses themselves) to the pane first.
  XtVaSetValues(popup_menu, XmNpopupEnabled, XmPOPUP_DISABLED, NULL);
  XtGrabButton(widget, Button3, AnyModifier, False, ButtonPressMask | ButtonReleaseMask,
               GrabModeAsync, GrabModeAsync, None, None);
  XtAddEventHandler(widget, ButtonPressMask, False, postOnButton3, popup_menu);
}
