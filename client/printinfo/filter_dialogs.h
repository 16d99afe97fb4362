// The printers and job filter dialogs: each edits the FilterSettings of one
// list pane (the pane whose user data is the list's ObjListPointer).  OK
// stores the settings and unmanages the dialog, whose unmap callback (the
// opener's) destroys it and reloads the list; Cancel forgets the dialog
// first, so that the unmap callback leaves the list alone.
#pragma once

#include "gui_motif.h"  // before the other X headers

struct DtbFilterFilterPrinterDialogInfo {
  unsigned char initialized;
  Widget dialog;
  Widget dialog_shellform;
  Widget panedwin;
  Widget work_form;  // user data: the list pane
  Widget button_panel;
  Widget choice_frame;
  Widget choice_pane;
  Widget selection_frame;
  Widget selection_pane;
  Widget choice_radiobox;
  Widget choice_none_item, choice_all_item, choice_any_item;
  Widget name_box;
  Widget name_toggle;
  Widget name_textfield;
  Widget status_box;
  Widget status_toggle;
  Widget state_row;
  Widget state_row_label;
  Widget state_radiobox;
  Widget enabled_item, disabled_item;
  Widget ok_button, cancel_button, help_button;
};

struct DtbFilterFilterJobDialogInfo {
  unsigned char initialized;
  Widget dialog;
  Widget dialog_shellform;
  Widget panedwin;
  Widget work_form;  // user data: the list pane
  Widget button_panel;
  Widget choice_frame;
  Widget choice_pane;
  Widget selection_frame;
  Widget selection_pane;
  Widget choice_radiobox;
  Widget choice_none_item, choice_all_item, choice_any_item;
  Widget name_box;
  Widget name_toggle;
  Widget name_textfield;
  Widget owner_box;
  Widget owner_toggle;
  Widget status_box;
  Widget status_toggle;
  Widget state_radiobox;
  Widget held_item, pending_item, processing_item, completed_item, paused_item, retained_item;
  Widget ok_button, cancel_button, help_button;
};

void dtbFilterFilterPrinterDialogInfo_clear(DtbFilterFilterPrinterDialogInfo* record);
void dtbFilterFilterJobDialogInfo_clear(DtbFilterFilterJobDialogInfo* record);
int dtb_filter_filter_printer_dialog_initialize(DtbFilterFilterPrinterDialogInfo* record, Widget parent);
int dtb_filter_filter_job_dialog_initialize(DtbFilterFilterJobDialogInfo* record, Widget parent);

// Build a dialog for the list pane under parent's shell, show it and
// return the dialog form (NULL when it could not be built).  The record
// lives as long as the dialog's shell.
Widget PrinterFilterActivateCallback(Widget parent, Widget listPane);
Widget JobFilterActivateCallback(Widget parent, Widget listPane);

// Popup callbacks of the shells: fill the dialog from the list's filter.
void filter_printer_dialog_prep(Widget shell, XtPointer record, XtPointer callData);
void filter_job_dialog_prep(Widget shell, XtPointer record, XtPointer callData);
// OK and Cancel.
void filter_printer_apply_filter(Widget button, XtPointer record, XtPointer callData);
void filter_job_apply_filter(Widget button, XtPointer record, XtPointer callData);
void filter_fltr_printer_cancel_button_CB1(Widget button, XtPointer record, XtPointer callData);
void filter_fltr_job_cancel_button_CB1(Widget button, XtPointer record, XtPointer callData);
// Sensitivity: the choice toggles, the Name and Status toggles.
void filter_fltr_printer_choice_radiobox_items_CB1(Widget toggle, XtPointer record, XtPointer callData);
void filter_fltr_job_choice_radiobox_items_CB1(Widget toggle, XtPointer record, XtPointer callData);
void printer_name_toggle_callback(Widget toggle, XtPointer record, XtPointer callData);
void job_name_toggle_callback(Widget toggle, XtPointer record, XtPointer callData);
void printer_status_toggle_callback(Widget toggle, XtPointer record, XtPointer callData);
void job_status_toggle_callback(Widget toggle, XtPointer record, XtPointer callData);
