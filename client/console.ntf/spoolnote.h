// spoolnote: the console notifier's parts, shared by its files.
#pragma once

#include <nl_types.h>

// The process id on the session bus that tt_open returned.
extern char* procId;
// The shared catalogue while a line is being formatted.
extern nl_catd Gui_msg_catd;

// Detaches into the background: 0 in the daemon, -1 when fork failed; the
// parent exits with status 0.
int start_daemon();
// The SIGTERM handler: closes the session connection and exits with 0.
void sig_terminate(int signal_number);
// Receives and handles one notice: -1 when none could be received or an
// argument is missing, 0 otherwise.
int Process_Message();
// True once Process_Message found the session's connection gone.
bool Session_Ended();
// Writes the text and a newline on the console; NULL writes nothing.
void Convert_Print_Event(const char* text);
// Writes "object: text of the identifier" on the console.
void Convert_Print_Oid(const char* object, int identifier);
