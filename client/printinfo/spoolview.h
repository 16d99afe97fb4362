// The printer information tool's shell: the globals every module reads, the
// application resources, the catalogue texts and the program's ways out.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include <nl_types.h>

#include "gui_objects.h"
#include "gui_values.h"  // GuiStatus, Gui_msg_catd

// The application resources, in the order of the resource table.
struct DtbAppResourceRec {
  String session;       // desktop session file to restore from, or NULL
  int updateWaitTime;   // ms from a confirmed Cancel Job to the refresh
  int rpcTimeout;       // time-out of every list request
  int countLimit;       // objects asked for per answer of a list request
  Boolean defaultPrinter;  // the resource "default": open the default printer
  int statusLines;      // rows of the message areas (1 to 50)
};

extern DtbAppResourceRec dtb_app_resource_rec;
extern nl_catd Dtb_project_catd;
extern char* printerDir;          // $HOME/.dt/.Printers
extern const char* version;       // shown by the about dialog
extern unsigned char SaveToolStateValue;  // the "Save on Close" option

// The program's own catalogue text (set, number), else the built-in text.
const char* catText(int set, int number, const char* builtIn);
// The same as a new compound string (the caller frees it).
XmString catXmString(int set, int number, const char* builtIn);

// Deletes the status list, closes the event connection and ends the
// process with status.
[[noreturn]] void ExitApp(int status);
// After a printer window closed: in a one-printer start with no window
// left, ends the program with status 0.
void CheckExitApp();
// Closes every registered printer and job window.
void CloseWindows();
// Shows text in a modal error dialog over the toplevel shell, then ends
// the program with status 2.
[[noreturn]] void DisplayErrorAndExit(const char* text);
// Opens the window of a printer named at start-up, or reports why it
// cannot be shown and ends the program with status 2.
void GetObjectInfo(const char* printerName, void** printerRecord);
