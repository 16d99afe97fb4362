// The observer of print-event notices in the desktop session.
#pragma once

#include "gui_motif.h"  // before the other X headers

// Joins the session, registers the pattern of TVL_Event_Notification and
// makes the connection's descriptor an input source of app.  Any failure
// leaves the program without print events, silently.
void startEventObserver(XtAppContext app);
