// The busy cursor over a shell's window.
#include "busy.h"

#include <X11/cursorfont.h>

#include <map>
#include <set>

namespace {

// Windows now showing the watch cursor, shared by the three public functions; being a set, it
// holds a window once however often it is turned on.
std::set<Window>& busyWindows() {
  static std::set<Window> windows;
  return windows;
}

Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

// One cursor per display, made on first use and then reused, because a cursor id means nothing on
// another connection.
Cursor watchCursor(Display* display) {
  static std::map<Display*, Cursor> cursors;
  auto found = cursors.find(display);
  if (found != cursors.end()) return found->second;
  return cursors[display] = XCreateFontCursor(display, XC_watch);
}

}  // namespace

void _DtTurnOnHourGlass(Widget w) {
  Widget shell = shellOf(w);
  if (!shell || !XtIsRealized(shell)) return;
  XDefineCursor(XtDisplay(shell), XtWindow(shell), watchCursor(XtDisplay(shell)));
  busyWindows().insert(XtWindow(shell));
  // Without the flush the request could wait in Xlib's buffer until the program next handles
  // events, after the work is over.
  XFlush(XtDisplay(shell));
}

void _DtTurnOffHourGlass(Widget w) {
  Widget shell = shellOf(w);
  if (!shell || !XtIsRealized(shell)) return;
  XUndefineCursor(XtDisplay(shell), XtWindow(shell));
  busyWindows().erase(XtWindow(shell));
  XFlush(XtDisplay(shell));
}

bool dt_HourGlassIsOn(Widget w) {
  Widget shell = shellOf(w);
  return shell && XtIsRealized(shell) && busyWindows().count(XtWindow(shell)) > 0;
}
