// The library's About dialog (application title, version and program name
// beside the product picture) and its More About dialog (the picture
// alone).  Both are built once and only hidden when closed.
#pragma once

#include "gui_motif.h"  // before the other X headers

struct DtbAboutBoxAboutDialogInfo {
  unsigned char initialized;
  Widget dialog;
  Widget dialog_shellform;
  Widget about_dialog_panedwin;
  Widget about_dialog_form;
  Widget dialog_button_panel;
  Widget ctrl_panel_frame;
  Widget ctrl_panel;
  Widget group3;
  Widget group4;
  Widget app_name;
  Widget version;
  Widget exe_name;
  Widget graphic;
  Widget ok_btn;
  Widget more_btn;
};

struct DtbAboutBoxMoreAboutDialogInfo {
  unsigned char initialized;
  Widget dialog;
  Widget dialog_shellform;
  Widget more_about_dialog_panedwin;
  Widget more_about_dialog_form;
  Widget dialog2_button_panel;
  Widget ctrl_pane;
  Widget graphic2;
  Widget by_close_btn;
};

extern DtbAboutBoxAboutDialogInfo dtb_about_box_about_dialog;
extern DtbAboutBoxMoreAboutDialogInfo dtb_about_box_more_about_dialog;

void dtbAboutBoxAboutDialogInfo_clear(DtbAboutBoxAboutDialogInfo* record);
void dtbAboutBoxMoreAboutDialogInfo_clear(DtbAboutBoxMoreAboutDialogInfo* record);

// Builds the About dialog once under parent (an initialised record is left
// alone), then the More About dialog with the same parent and title.  A
// NULL versionText reads "Pre-beta".  0, or -1 without a record or parent.
int dtb_about_box_about_dialog_initialize(DtbAboutBoxAboutDialogInfo* record, Widget parent,
                                          const char* programName, const char* applicationTitle,
                                          const char* versionText);
int dtb_about_box_more_about_dialog_initialize(DtbAboutBoxMoreAboutDialogInfo* record, Widget parent,
                                               const char* applicationTitle);

// Close of the About dialog (client data: its record).
void about_box_ok_btn_CB1(Widget widget, XtPointer record, XtPointer callData);
// More...: shows the More About dialog (client data: its record), building
// it under the toplevel shell first when it does not exist.
void about_box_more_btn_CB1(Widget widget, XtPointer moreRecord, XtPointer callData);
// Close of the More About dialog (client data: its record).
void about_box_by_close_btn_CB1(Widget widget, XtPointer moreRecord, XtPointer callData);
