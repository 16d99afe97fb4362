// The desktop session: session files, saving a window's state when the
// session manager asks (X session management through Xt's SessionShell, or
// the older WM_SAVE_YOURSELF protocol), and restoring it at the restart.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <X11/Intrinsic.h>

// ---- Session files ------------------------------------------------------

// A new, empty session file for the program in ~/.dt/sessions (made 0700
// when missing): its full path and the name that goes after "-session" in
// the restart command.  True with both set (free them with XtFree), False
// (nothing set) when no file could be made.
Boolean DtSessionSavePath(Widget widget, char** save_path, char** save_file);
// The full path of a session file named by "-session": an absolute name as
// it is, a plain name in ~/.dt/sessions.  True with *restore_path set (free
// it with XtFree) when the file exists; False otherwise.
Boolean DtSessionRestorePath(Widget widget, char** restore_path, const char* restore_file);

// ---- Save and restore ---------------------------------------------------

// The program's save callback: writes its state into save_path; True when
// it did (the restart then names the file).
using DtbClientSessionSaveCB = Boolean (*)(Widget widget, char* save_path, char* save_file);
// The program's restore callback: the full path of the session file.
using DtbClientSessionRestoreCB = Boolean (*)(Widget widget, char* restore_path);
void dtb_set_client_session_saveCB(DtbClientSessionSaveCB callback);
void dtb_set_client_session_restoreCB(DtbClientSessionRestoreCB callback);

// The protocol callback of WM_SAVE_YOURSELF on the toplevel shell (also run
// by the session shell's save callback): a new session file, the program's
// save callback, then the restart command on the window (XSetCommand): the
// command line without an earlier "-session x", plus "-session <file>".
// Without a save callback, or when it returns False, the file is removed
// and the restart command is the program name alone.
void dtb_session_save(Widget widget, XtPointer client_data, XtPointer call_data);
// At start-up with the "-session" value: its path, then the program's
// restore callback.  False when the file is missing or no callback is set.
Boolean dtb_session_restore(Widget widget, const char* session_file);

// ---- X session management -----------------------------------------------

// With a SessionShell toplevel: answers the session manager's save requests
// (restart and discard commands from dtb_session_save) and its request to
// end (the die callback set here, else the application's exit flag).
// Nothing for other shells.
void sm_Attach(Widget toplevel);
void sm_SetDieCallback(XtCallbackProc callback, XtPointer client_data);
