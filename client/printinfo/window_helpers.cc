// Window helpers shared by spoolview's windows.
#include "window_helpers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <Xm/ToggleB.h>

#include <cstring>

#include "spoolview.h"

namespace {

// Keeps shells, buttons and panes in step with the state they stand for. ShowWindow relies on the
// shell's iconic resource, which minimize_cb updates from the window manager's property, so the
// handler has to be installed for user-made iconifying to be noticed. The two button functions
// share setLabel, which stores the state on the button together with the text naming the opposite
// action.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

void setLabel(Widget button, int state, int set, int number, const char* builtIn) {
  // The text goes in as a typed string: the toolkit makes the compound string.
  const char* text = catText(set, number, builtIn);
  // The size passed with the typed string includes its terminating null, hence the + 1.
  XtVaSetValues(button, XtVaTypedArg, XmNlabelString, XmRString, text, static_cast<int>(std::strlen(text) + 1),
                XmNuserData, static_cast<XtPointer>(reinterpret_cast<void*>(static_cast<long>(state))), nullptr);
}

}  // namespace

void ShowWindow(Widget shell) {
  if (!shell) return;
  Boolean iconic = False;
  XtVaGetValues(shell, XmNiconic, &iconic, nullptr);
  if (iconic) {
    XtVaSetValues(shell, XmNiconic, False, nullptr);
  } else if (XtIsRealized(shell)) {
    // An unrealized shell has no X window yet, so there is nothing to raise.
    XRaiseWindow(XtDisplay(shell), XtWindow(shell));
  }
}

void minimize_cb(Widget shell, XtPointer, XEvent* event, Boolean*) {
  if (!event || event->type != PropertyNotify || !XtIsRealized(shell)) return;
  Atom wmState = XInternAtom(XtDisplay(shell), "WM_STATE", False);
  if (event->xproperty.atom != wmState) return;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(XtDisplay(shell), XtWindow(shell), wmState, 0, 1, False, AnyPropertyType, &type, &format,
                         &count, &remaining, &data) != Success || !data) return;
  // Xlib delivers format 32 data as an array of long, even where long has 64 bits, so the cast
  // must not become a 32-bit type. An empty or differently formatted property gives 0, which
  // matches neither state below.
  const long state = count > 0 && format == 32 ? reinterpret_cast<long*>(data)[0] : 0;
  XFree(data);
  Boolean iconic = False;
  XtVaGetValues(shell, XmNiconic, &iconic, nullptr);
  // The resource is written only when it differs from the reported state, so repeated
  // notifications cause no further window requests.
  if (state == kNormalState && iconic) XtVaSetValues(shell, XmNiconic, False, nullptr);
  if (state == kIconicState && !iconic) XtVaSetValues(shell, XmNiconic, True, nullptr);
}

void setPauseButton(Widget button, int state, int set, int resumeNumber, int pauseNumber) {
  if (!button) return;
  // State 1 means paused, so the button offers Resume. Any other value than 0 or 1 is only stored,
  // and the old label stays.
  if (state == 1) setLabel(button, state, set, resumeNumber, "Resume");
  else if (state == 0) setLabel(button, state, set, pauseNumber, "Pause");
  else XtVaSetValues(button, XmNuserData, reinterpret_cast<XtPointer>(static_cast<long>(state)), nullptr);
}

void setDisableButton(Widget button, int state, int set, int enableNumber, int disableNumber) {
  if (!button) return;
  if (state == 1) {
    setLabel(button, state, set, enableNumber, "Enable");
    // The mnemonic has to change with the label, since it names a letter of the word on show.
    XtVaSetValues(button, XmNmnemonic, XStringToKeysym("E"), nullptr);
  } else if (state == 0) {
    setLabel(button, state, set, disableNumber, "Disable");
    XtVaSetValues(button, XmNmnemonic, XStringToKeysym("D"), nullptr);
  } else {
    XtVaSetValues(button, XmNuserData, reinterpret_cast<XtPointer>(static_cast<long>(state)), nullptr);
  }
}

void statusWindow_option_changed_cb(Widget toggle, XtPointer widget, XtPointer) {
  Widget target = static_cast<Widget>(widget);
  if (!target) return;
  // Unmanaging only hides the widget; it and its contents remain for the next time the toggle is
  // set.
  if (XmToggleButtonGetState(toggle)) XtManageChild(target);
  else XtUnmanageChild(target);
}
