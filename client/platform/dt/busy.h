// The busy cursor: a watch over a shell's window while the program works.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <X11/Intrinsic.h>

// Shows the watch cursor over the window of w's shell (nothing when the
// shell has no window yet).  Not counted: one off undoes any number of on.
void _DtTurnOnHourGlass(Widget w);
// Removes it again.
void _DtTurnOffHourGlass(Widget w);
// True while the watch cursor is shown over w's shell.
bool dt_HourGlassIsOn(Widget w);
