// spoolsend's "Choose File(s) to Print": a file selection dialog with an
// ordered list of chosen files shown as icons; OK writes the list, in its
// order, into the main window's files field.
#pragma once

#include "spoolsend.h"

#include <vector>

struct DtbLptoolFileSelnInfo {
  Boolean initialized;
  Widget file_seln_shell;  // the dialog shell
  Widget file_seln;        // the file selection box
};

extern DtbLptoolFileSelnInfo dtb_lptool_file_seln;

// What one chosen file's icon keeps (its XmNuserData), freed with the icon.
struct ChosenFile {
  char* name;  // the absolute name, or "-"
  Boolean mayMoveUp;
  Boolean mayMoveDown;
};

// The sensitivity modes of the list's buttons.
inline constexpr int FS_ICON_SELECTED = 0;   // Delete and the arrows
inline constexpr int FS_FILES_CHOSEN = 1;    // Add
inline constexpr int FS_NOTHING_CHOSEN = 3;  // none of them

void dtbLptoolFileSelnInfo_clear(DtbLptoolFileSelnInfo* record);
// Builds the dialog once under the main shell; 0, or -1 when it cannot be made.
int dtb_lptool_file_seln_initialize(DtbLptoolFileSelnInfo* record, Widget parent);
// Browse...: the busy cursor, the dialog built when needed and shown.
void lpopen_filesel(Widget widget, XtPointer clientData, XtPointer callData);
// Browse...'s second step: the icon list refilled from the files field.
void lpsetup_filesel(Widget widget, XtPointer clientData, XtPointer callData);
// OK: the icons' names, in order, each followed by a blank, become the
// files field's value; the default job name follows the first of them.
void lpset_file_textfield(Widget widget, XtPointer clientData, XtPointer callData);
// Makes one icon for a file of the list; 0, or 2 for a file that cannot be
// opened (no icon then).
int CreateFileBrowserIcon(char* name, void* workArea);
// Delete: the selected icon goes.
void lpdel_pressed(Widget widget, XtPointer clientData, XtPointer callData);
// An arrow: the selected icon changes places with the one before it
// (clientData -1) or after it (+1).
void lpmove_pressed(Widget widget, XtPointer clientData, XtPointer callData);
void fixup_buttons(DtbLptoolFileSelnInfo* record, int mode);
// A child of the dialog's own work area by name ("workAreaSW": the icon
// area inside that scrolled window); NULL when there is none.
Widget get_FS_widget(Widget fileSelectionBox, const char* name);
// "Error - Unable to open file <name>", modal over the top-level shell.
void display_invldfilemsg(const char* name);
// The icons of the list, in order.
std::vector<Widget> lpChosenIcons(Widget workArea);
