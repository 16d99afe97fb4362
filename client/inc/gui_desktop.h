// Desktop helpers of the client GUI library: the local host name, the
// desktop actions that print on a printer or open its window, the file of the
// user's event-notification defaults, the Escape test of long list loads, and
// the per-printer action files and printer files of the desktop.
#pragma once

#include "gui_motif.h"
#include "gui_objects.h"
#include "printsvc_types.h"

// ---- host name and default printer ------------------------------------------

// A new copy (XtMalloc; XtFree it) of the local host name without its
// domain, found once and kept; NULL when it cannot be found.
char* GuiGetLocalHostName();
// 1 when the printer-name value's text equals PDPRINTER, or LPDEST when
// PDPRINTER is unset; 0 otherwise (also when both are unset).
int GUI_IsDefaultPrinter(StatusList status, const AttrValue* printerName);

// ---- desktop print actions ----------------------------------------------------

// Runs the desktop action "Print" for the printer (its name is the simple
// name inside its identification) under the busy cursor, with PDPRINTER set
// to that name for the call and restored afterwards.
void GUI_InvokePrintDtAction(StatusList status, const ObjectInstance* printer, Widget widget);
// Runs the desktop action "spoolview" with the printer name as its one
// argument, under the busy cursor.
void GUI_InvokePrintInfoDtAction(const char* printerName, Widget widget);

// ---- event-notification defaults ----------------------------------------------

// The size of the block kept in ~/.dt/.Printers/tvlCommon.
inline constexpr int EVENT_PROFILE_SIZE = 1496;
// Reads the whole block from the defaults file: 1 when all 1496 bytes came
// in, 0 when the file is missing, short, or no regular file (the block may
// then be partly overwritten; the caller uses its own defaults).  The two
// texts of a block read are always terminated inside their fields.
int GUI_GetSavedEventDefaults(void* block);
// Writes the block as the new defaults file (whole or not at all: a failed
// write leaves the former file); failures are not reported.
void GUI_SaveEventDefaults(const void* block);

// ---- list loads ------------------------------------------------------------------

// 1 when an Escape press and its release were pending and have been
// consumed; 0 otherwise, when nothing is consumed unless the next event was
// an Escape press not followed by its release.
int GUI_EscKeyPressed(XtAppContext app);

// ---- per-printer desktop files ----------------------------------------------------

// 1 when every character is a letter, a digit, "-" or "_" (also for ""),
// else 0 (also for NULL).  Only such printer names get desktop files.
int GUI_VerifyNameString(const char* text);

// Makes ~/.dt/.Printers and ~/.dt/types (with missing parents) when they
// are missing.  The home directory is HOME when set and not empty, else the
// password entry's.
void CreateDirectories();
// Writes ~/.dt/types/<printer>.dt, the printer's two actions "<printer>_Print"
// (with files: print them on the printer; without: open its window).  1 when
// written; 0 when the name is refused, the file exists with content, or it
// cannot be written.
int CreateActionFiles(const char* printerName);
// Writes the printer file ~/.dt/.Printers/<printer>_Print (mode 0755) unless
// it exists with content; a refused name gets none.
void WriteComponentFile(const char* printerName);
// Writes the front-panel control ~/.dt/types/fp_dynamic/<printer>1.fp of
// the personal printers subpanel (the folder must exist); a refused name
// gets none.
void WriteDynamicFile(const char* printerName);

// Ensures the desktop actions of printers that are being shown, one printer
// per call of an Xt work procedure: a printer without the action
// "<printer>_Print" gets its action file and printer file; after the last
// printer, when any printer of the batch got new files, "ReloadActions" runs
// on the application's toplevel (when that action exists) and the action
// database is reloaded.  The names are copied.  Returns the work
// procedure's id (0 when there is nothing to do).
XtWorkProcId GUI_AddActionFilesWorkProc(XtAppContext app, const char* const* printerNames, int count);
