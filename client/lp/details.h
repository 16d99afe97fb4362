// spoolsend's "Print Job Details" dialog: job-wide settings of the one
// print request, offered from what the chosen printer supports, kept
// between uses, written into the request on OK and restored on Cancel.
#pragma once

#include "spoolsend.h"

#include <array>
#include <ctime>

struct DtbDetailsDtlDialogInfo {
  Boolean initialized;
  Widget dtl_dialog;  // the dialog shell
  Widget dtl_dialog_shellform;
  Widget dtl_dialog_panedwin;
  Widget dtl_dialog_form;  // XmNuserData: the change mark
  Widget dtl_dialog_button_panel;
  Widget settings_controlpane_frame;
  Widget settings_controlpane;
  Widget settings_separator;
  Widget settings_layers;
  Widget settings_group;  // XmNuserData: the armed category button
  // The eight pages, by category number - 1.
  Widget description_controlpane;
  Widget results_controlpane;
  Widget controls_controlpane;
  Widget image_controlpane;
  Widget layout_controlpane;
  Widget output_controlpane;
  Widget printers_controlpane;
  Widget files_controlpane;
  // Printer
  Widget printerName_textfield;
  Widget description_textpane;
  Widget requestedDevice_combobox;
  Widget physicalDevice_controlpane_frame;
  Widget devices;  // the devices work area; XmNuserData: NULL or a block holding its Query
  // Identification
  Widget jobComment_textpane;
  // Packaging
  Widget documentSheets_combobox;
  Widget outputBin_combobox;
  // Image
  Widget sides_group_frame;
  Widget sides_group_label;
  Widget sides_radiobox;
  Widget sidesChoice_label;
  Widget imageShift_group_frame;
  Widget imageShift_toggle;  // the frame's title
  Widget imageShift_group;
  Widget xshift_scale;
  Widget yshift_scale;
  // Layout
  Widget orientation_group;
  Widget orientation_pic;
  Widget orientation_radiobox;
  Widget port_rotate_checkbox;
  Widget land_rotate_checkbox;
  Widget numberUp_radiobox;
  // Controls
  Widget retentionPeriod_spinbox;
  Widget pat_group_frame;
  Widget pat_label;  // the frame's title, a toggle: print-after on or off
  Widget pat_group;
  Widget printAfter_textfield;  // XmNuserData: the edited time (time_t*)
  Widget month_spinbox;
  Widget day_spinbox;
  Widget hour_spinbox;
  Widget pat_reset_button;
  Widget event_button;
  // Output
  Widget inputTray_combobox;
  Widget finishing_combobox;
  Widget media_combobox;
  Widget docFormat_combobox;
  // Files: the scrolled window of the file icons (its XmNuserData is the
  // work area), the button whose XmNuserData holds their selection, and
  // the area's popup menu with its one item.
  Widget docTable_controlpane;
  Widget openDoc_button;
  Widget docTable_menu;
  Widget Edit_File_Attributes_item;
  // Category buttons, by category number - 1.
  Widget category_button[8];
  Widget dtl_ok_button;
  Widget dtl_cancel_button;
  Widget dtl_help_button;
};

extern DtbDetailsDtlDialogInfo dtb_details_dtl_dialog;

void dtbDetailsDtlDialogInfo_clear(DtbDetailsDtlDialogInfo* record);
// Builds the dialog once over the main window's shell; 0, or -1 when a
// widget cannot be made.
int dtb_details_dtl_dialog_initialize(DtbDetailsDtlDialogInfo* record, Widget parent);

// The main window's "Details...": builds the dialog when needed and shows it.
void details_open_cb(Widget widget, XtPointer clientData, XtPointer callData);
// A printer change: the dialog goes and is built again for the next printer.
void details_forget();

// ---- filling and keeping (details_settings.cc) ----------------------------------
void details_fill(DtbDetailsDtlDialogInfo* record);
void details_show_cb(Widget shell, XtPointer clientData, XtPointer callData);
void details_destroy_cb(Widget shell, XtPointer clientData, XtPointer callData);
void ResetDetails(DtbDetailsDtlDialogInfo* record);
void dtlok(Widget widget, XtPointer clientData, XtPointer callData);
void dtlcancel(Widget widget, XtPointer clientData, XtPointer callData);
void dtltouched(Widget widget, XtPointer clientData, XtPointer callData);
// Writes the dialog's settings into subHandle (opening it when needed) and
// keeps them; nothing when the dialog has not been built.
void dtl_saveSettings(DtbDetailsDtlDialogInfo* record);
// ---- the print-after time (details_print_after.cc) -------------------------------
// The kept print-after time (0: off) and the moment the dialog's field was made.
extern time_t Prev_printAfter;
extern time_t Init_printAfter;
// Builds the "Print After Time" group on the Controls page below `above`.
void details_build_print_after(DtbDetailsDtlDialogInfo* record, Widget above);
// The edited time back to now, shown (Reset; a restore with print-after off).
void dpat_reset(Widget widget, XtPointer clientData, XtPointer callData);
// Puts the kept print-after time back into the editor.
void details_restore_print_after(DtbDetailsDtlDialogInfo* record);
// OK's warning about a time not later than the dialog's making, at most once
// per built dialog; false when the user keeps the dialog open.
bool details_print_after_confirmed(DtbDetailsDtlDialogInfo* record, Widget widget);
// Keeps the edited time and, when print-after is on, sends it as 240.
void details_send_print_after(DtbDetailsDtlDialogInfo* record);
// The dialog goes: the warning may be shown again for the next one.
void details_forget_print_after();

// ---- the devices area (details_devices.cc) ----------------------------------------
// Builds the frame "physicalDevice_controlpane_frame" on the page with the
// scrolled work area "devices"; returns the frame.
Widget details_build_devices(DtbDetailsDtlDialogInfo* record, Widget page);
// (Re)loads the device icons of the chosen printer; a failed query leaves
// the area as it is, without a message.
void dtl_getDevices(DtbDetailsDtlDialogInfo* record);
// The first popup's part: hides the area's root entry and loads the icons.
void details_first_devices(DtbDetailsDtlDialogInfo* record);

// The eight pages by category number - 1.
std::array<Widget, 8> pagesOf(DtbDetailsDtlDialogInfo* record);
// Chooses a category (1-8) as its button would.
void details_choose_category(DtbDetailsDtlDialogInfo* record, int category);

// ---- the Files page (details_files.cc) ------------------------------------------
// Builds the page: the file icons' area above "Edit File Attributes...".
void setup_doc_controlpane(DtbDetailsDtlDialogInfo* record);
// At every popup: the Files category offered for two or more files, with
// one icon per file and nothing selected.
void details_refresh_files(DtbDetailsDtlDialogInfo* record);
int CreateFileIcon(char* name, void* fileArea);
void DocIconArmCallback(Widget icon, XtPointer clientData, XtPointer callData);
void openDoc_activate_cb(Widget widget, XtPointer clientData, XtPointer callData);
void destroy_icon_cb(Widget icon, XtPointer clientData, XtPointer callData);
