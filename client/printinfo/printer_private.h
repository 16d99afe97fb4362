// Inside the printer window module: the pieces that its layout, its panes
// and its commands share.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_filters.h"
#include "printer.h"

struct ObjectPointer;

// A label, push button or toggle text of the printer window's catalogue set.
XmString printerText(int number, const char* builtIn);
// A managed label with a text of the set.
Widget printer_makeLabel(Widget parent, const char* name, int number, const char* builtIn, ArgList args = nullptr,
                         Cardinal count = 0);
// An unmanaged label with a text of the set, to become a frame's title.
Widget printer_makeTitle(Widget frame, int number, const char* builtIn);
// Manages or unmanages a widget (NULL: nothing).
void printer_show(Widget w, bool show);
// The window's record from a widget of its tree (the shell's user data).
DtbPrinterPrintermainInfo* printer_recordOf(Widget w);

// ---- the panes as the layout builds them -----------------------------------------
void printer_buildStatusPage(DtbPrinterPrintermainInfo* record, Widget page);
void printer_buildSettingsPage(DtbPrinterPrintermainInfo* record, Widget page);
void printer_buildJobsPage(DtbPrinterPrintermainInfo* record, Widget page);
void printer_createToolbar(DtbPrinterPrintermainInfo* record);

// ---- properties, status and devices --------------------------------------------
// Queries the status attributes and fills the properties tab.
void printer_fillStatusPane(DtbPrinterPrintermainInfo* record);
// The state picture, the status text and the Disable/Enable item from a
// request that holds the printer (NULL: "unknown").
void printer_updateStatus(DtbPrinterPrintermainInfo* record, RequestHandle request);
void printer_getDevices(DtbPrinterPrintermainInfo* record);
// The status query's record of the properties tab (NULL when it failed).
ObjectPointer* printer_statusPointer(DtbPrinterPrintermainInfo* record);

// ---- default settings -------------------------------------------------------------
void printer_printerRefresh(DtbPrinterPrintermainInfo* record);
// Makes the read-only settings flat.
void printer_disableFeatures(DtbPrinterPrintermainInfo* record);
// Frees the settings queries with the tab's frame.
void printer_watchSettingsPointer(DtbPrinterPrintermainInfo* record);
void printer_category_selected_cb(Widget button, XtPointer record, XtPointer callData);

// ---- the job list ------------------------------------------------------------------
void printer_getJobs(Widget pane, DtbPrinterPrintermainInfo* record);
Boolean PrinterWorkProc(XtPointer data);
void printer_reorganize(DtbPrinterPrintermainInfo* record, int tab);
ObjListPointer* printer_jobListState(DtbPrinterPrintermainInfo* record);
Widget printer_jobTable(DtbPrinterPrintermainInfo* record);
void printer_jobs_controlpane_CB1(Widget pane, XtPointer clientData, XtPointer callData);

// ---- the job menus and commands --------------------------------------------------
void JobIconArmCallback(Widget row, XtPointer record, XtPointer callData);
void printer_selectedPopupCheck(Widget menuShell, XtPointer record, XtPointer callData);
void printer_adjustMenuItems(Widget* items, Widget selectionMenu);
void printer_refreshMenuItems(DtbPrinterPrintermainInfo* record);
// Both job menus' selections emptied.
void printer_clearSelections(DtbPrinterPrintermainInfo* record);
void printer_refreshToolBarViews(DtbPrinterPrintermainInfo* record);
void printer_refreshToolBarActions(DtbPrinterPrintermainInfo* record, int privilegeBits);
void printer_viewToggleChanged(Widget toggle, XtPointer mode, XtPointer callData);
void printer_sortToggleChanged(Widget toggle, XtPointer key, XtPointer callData);
// Filter... of the job list; the dialog's unmap reloads the list after OK.
void printer_showfilter(Widget item, XtPointer record, XtPointer callData);
void printerJobFilterUnmap_CB(Widget dialog, XtPointer record, XtPointer callData);
void printer_showAboutBox(Widget item, XtPointer record, XtPointer callData);
void printer_refreshItem_CB(Widget item, XtPointer record, XtPointer callData);
void printer_callprint(Widget item, XtPointer record, XtPointer callData);
void printer_Selected_Properties_CB(Widget item, XtPointer record, XtPointer callData);
void printer_Selected_Pause_CB(Widget item, XtPointer record, XtPointer callData);
void printer_Selected_Resume_CB(Widget item, XtPointer record, XtPointer callData);
void printer_Selected_Promote_CB(Widget item, XtPointer record, XtPointer callData);
void printer_Selected_Resubmit_CB(Widget item, XtPointer record, XtPointer callData);
void printer_Selected_Cancel_CB(Widget item, XtPointer record, XtPointer callData);
// Drops the refresh still pending after a Cancel Job of the window.
void printer_forgetPendingUpdate(DtbPrinterPrintermainInfo* record);

// ---- the window's life --------------------------------------------------------------
void printer_restoreSettings(Widget shell, XtPointer record, XtPointer callData);
void printer_tabCB(Widget page, XtPointer record, int tab);
void printer_destroy_main_CB1(Widget shell, XtPointer record, XtPointer callData);
void printer_storeSettings(DtbPrinterPrintermainInfo* record);
