// The tool-state file: key and value lines that keep the look of the
// windows between runs (the file tvlManager in ~/.dt/.Printers, or the
// desktop session file), and the window modules' settings kept in it.
#pragma once

#include "gui_motif.h"  // before the other X headers

// The value of the first pair with this key, or NULL.  The first call of
// the run reads the file; the text stays valid for the run.
const char* Restore(const char* key);
// Rewrites a file (NULL: printerDir/tvlManager).  pairsOnly false: every
// window module writes its keys; true: the pairs read at start go back
// with "SaveOnExit" set to "0" (added at the end when none was read).  A
// file that cannot be written is left alone, silently.
void SaveMe(const char* path, unsigned char pairsOnly);
// Writes one pair into the file SaveMe has open; nothing when none is.
void Save(const char* key, const char* value);
// Writes a flag as "1"/"0" and a number as "%2d".
void SaveFlag(const char* key, bool on);
void SaveNumber(const char* key, int number);
// The "Save on Close" option.
unsigned char SaveToolState();

// The desktop session callbacks: the restore callback keeps the session
// file for the first Restore; the save callback writes every module's keys
// into the file the desktop names.  Both return True.
Boolean sessionRestore_CB(Widget widget, char* path);
Boolean sessionSave_CB(Widget widget, char* savePath, char* saveFile);

// Forgets what was read, so that the next Restore reads again (for a
// program that restores twice, and for tests).
void ToolStateForget();

// The window modules' writers and readers of their keys.
void Domain_SaveYourSelf();
void Domain_RestoreYourSelf();
void Printer_SaveYourSelf();
void Printer_RestoreYourSelf();
void Job_SaveYourSelf();
void Job_RestoreYourSelf();
