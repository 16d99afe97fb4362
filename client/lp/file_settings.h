// spoolsend's "File Settings" dialog: the settings of one file of a job of
// several files, started from the details dialog's choices and kept on OK
// in the file's StoredSettings record, which the submission applies to
// that file's document.
#pragma once

#include "spoolsend.h"

struct DtbDocsetDocsetDialogInfo {
  Boolean initialized;
  Widget docset_dialog;  // the dialog shell, a child of the file's icon
  Widget docset_dialog_shellform;
  Widget docset_dialog_panedwin;
  Widget docset_dialog_form;
  Widget doc_dialog_button_panel;
  Widget settings_controlpane_frame;
  Widget settings_controlpane;
  Widget settings_separator;
  Widget settings_group;  // XmNuserData: the armed category button
  Widget settings_layers;
  Widget image_button;
  Widget layout_button;
  Widget output_button;
  Widget image_controlpane;
  Widget layout_controlpane;
  Widget output_controlpane;
  // Image
  Widget sides_radiobox;
  Widget sidesChoice_label;
  Widget sidesChanged_line;
  Widget imageShift_toggle;  // the frame's title
  Widget imageShift_group;
  Widget xshift_scale;
  Widget yshift_scale;
  Widget shiftChanged_line;
  // Layout
  Widget orientation_group;
  Widget orientation_pic;
  Widget orientation_radiobox;
  Widget port_rotate_checkbox;
  Widget land_rotate_checkbox;
  Widget orientationChanged_line;
  Widget numberUp_radiobox;
  Widget numberupChanged_line;
  // Output
  Widget inputTray_combobox;
  Widget inputtrayChanged_line;
  Widget finishing_combobox;
  Widget finishingChanged_line;
  Widget media_combobox;
  Widget mediaChanged_line;
  Widget docFormat_combobox;
  Widget docFormatChanged_line;
  Widget copies_spinbox;
  Widget copiesChanged_line;
  // Buttons
  Widget djob_icon;
  Widget doc_ok_button;
  Widget doc_cancel_button;  // XmNuserData: the change flag
};

// The module's static record (cleared at start-up; the dialogs use records
// of their own) and its Cancel confirmation.
extern DtbDocsetDocsetDialogInfo dtb_docset_docset_dialog;
extern DtbMessageData dtb_docset_doccancel_message;

void dtbDocsetDocsetDialogInfo_clear(DtbDocsetDocsetDialogInfo* record);
void dtb_docset_doccancel_message_initialize(DtbMessageData* record);
// Builds the dialog's widgets once under the file's icon, its fields
// started from the details dialog; 0, or -1 when a widget cannot be made.
int dtb_docset_docset_dialog_initialize(DtbDocsetDocsetDialogInfo* record, Widget icon);

// Double click on a file icon, or "Edit File Attributes...": opens the
// file's dialog (the icon's XmNuserData is the file's name).
void LPDocsIconActivateCallback(Widget icon, XtPointer clientData, XtPointer callData);

// ---- the dialog's behaviour (file_settings.cc) -------------------------------------
void doc_show_CB(Widget shell, XtPointer clientData, XtPointer callData);
void docset_do_ok_op(Widget widget, XtPointer clientData, XtPointer callData);
void doccancel(Widget widget, XtPointer clientData, XtPointer callData);
void ReplaceDocsetValues(DtbDocsetDocsetDialogInfo* record, const StoredSettings* settings);
// A setting changed: its marker (clientData) managed, "Ok" sensitive, the
// change flag set.
void doctouched(Widget widget, XtPointer clientData, XtPointer callData);
void doc_category_selected_cb(Widget button, XtPointer clientData, XtPointer callData);
// The file's name of a dialog (its icon's), NULL when unknown.
const char* docsetPath(DtbDocsetDocsetDialogInfo* record);
