// The receiver of print events in the desktop session: each notice
// TVL_Event_Notification becomes a time-stamped line in the message area
// of every open window and of the main window.
#pragma once

#include "gui_motif.h"  // before the other X headers

// The operation name of the notice; its arguments are the event identifier
// (integer), the object's identifier and the ready-made event text.
inline constexpr const char* kEventNotificationOp = "TVL_Event_Notification";

// The Xt input handler of the event connection's descriptor: receives one
// message and, when it is an event notice, shows its line.  Notices of other
// operations pass untouched; a notice without its texts is reported on
// standard error and dropped.
void receive_tt_message(XtPointer clientData, int* source, XtInputId* id);
// Hands the text to every open window and the main window, then frees it
// (malloc'd; the caller gives it up).
void NotifyScreens(char* text);
// The line shown for one event at time `when`: "%X" of the local time, a
// blank and the text.  A malloc'd string of exactly that length.
char* EventNotificationLine(time_t when, const char* text);
