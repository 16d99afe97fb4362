// The job module: one window per print job (its properties, its settings in
// six categories, the documents of a job of several documents), the File
// Settings dialog of each such document, and the message records of the
// module.  The shell opens, closes and saves the settings of the windows
// through the functions at the end.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include <ctime>

#include "dtb.h"
#include "gui_objects.h"
#include "gui_print_after.h"
#include "gui_query.h"

// The record of one job window; the widgets in the order they are built.
struct DtbJobJobmainInfo {
  Boolean initialized;
  Widget jobmain;  // the shell
  Widget mainwin, jobmain_form, menubar;
  Widget Job_item, Selected_item, View_item, Options_item, Help_item;
  Widget jobmain_footer;
  Widget Job_menu, Save_item, Pause_item, Promote_item, Cancel_item, Close_item;
  Widget Selected_menu, Selected_Properties_item;
  Widget View_menu, Refresh_item;
  Widget Options_menu, Status_Window_item;
  Widget Help_menu;
  Widget layers;              // the tab set's page form
  ObjectInstance* objectRef;  // the window's own copy of the job instance
  Widget props_controlpane, files_controlpane, settings_controlpane_frame, settings_controlpane;
  // Properties page.
  Widget jobName_label, jobNameField_label;
  Widget jobStatus_label, jobStatusField_label;
  Widget reason_label, reasonText;
  Widget interveningJobs_label, interveningJobsField_label;
  Widget printAfter_label, printAfterField_label;
  Widget submissionTime_label, submissionTimeField_label;
  Widget completionTime_label, completionTimeField_label;
  Widget retentionPeriodStatus_label, retentionPeriodField_label, retentionPeriodUnits_label;
  Widget jobMessage_label, jobMessage_textpane;
  Widget jobOwner_label, jobOwnerField_label;
  Widget reqPrinter_label, reqPrinterField_label;
  Widget files_menu, files_Properties_item;
  Widget settings_separator, settings_layers, settings_group;
  Widget description_controlpane, results_controlpane, controls_controlpane, image_controlpane,
      layout_controlpane, output_controlpane;
  // Page 1: identification.
  Widget jobname_textfield, jobNameChanged_line;
  Widget jobComment_textpane, commentChanged_line;
  // Page 2: packaging.
  Widget documentSheets_combobox, docSheetsChanged_line;
  Widget outputBin_combobox, outputBinChanged_line;
  // Page 3: controls.
  Widget pat_group_frame, pat_label, pat_group, printafter_textfield, month_spinbox, day_spinbox, hour_spinbox,
      pat_reset_button, printafterChanged_line;
  Widget retentionPeriod_spinbox, retentionPeriodChanged_line;
  Widget requestedDevice_combobox, requestedDeviceChanged_line;
  // Page 4: image.
  Widget sides_group_frame, sides_radiobox, sidesChoice_label, sidesChanged_line;
  Widget sides_items[4];  // Unspecified, 1-Sided, Head-to-Head, Head-to-Toe
  Widget imageShift_group_frame, shift_label, imageShift_group, xshift_scale, yshift_scale, shiftChanged_line;
  // Page 5: layout.
  Widget orientation_group_frame, orientation_group, orientation_pic, orientation_radiobox, Portrait_item,
      Landscape_item, port_rotate_checkbox, port_Rotated_item, land_rotate_checkbox, land_Rotated_item,
      orientationChanged_line;
  Widget numberUp_group_frame, numberUp_radiobox, numberUpChanged_line;
  Widget numberUp_items[4];  // None, 1 up, 2 up, 4 up
  // Page 6: output.
  Widget inputTray_combobox, inputTrayChanged_line;
  Widget finishing_combobox, finishingChanged_line;
  Widget media_combobox, mediaChanged_line;
  Widget docFormat_combobox, docFormatChanged_line;
  Widget jobCopies_spinbox, jobCopiesChanged_line;
  // Category buttons 1 to 6.
  Widget descr_button, results_button, controls_button, image_button, layout_button, output_button;
  Widget footer_Message_menu, Clear_Messages_item;
  Widget messageArea_scrolledwin, messageArea_textpane;
  Widget jobPicture_label;
};

// The job window's query results (XmNuserData of props_controlpane).
struct JobObjectPointer {
  Query* printerQuery;       // the requested printer over its settings, or NULL
  Query* jobQuery;           // the job over its properties
  ObjectInstance* printer;   // from the printer query, or NULL
  ObjectInstance* job;       // as the job query returned it
  ObjectInstance* document;  // the only document of a one-document job, else NULL
  int documents;             // number-of-documents, 0 when absent
};

// Pending changes of one document; NULL fields are not to be changed.
struct DocSettings {
  ObjectInstance* document;
  AttrValue* copies;
  AttrValue* sides;
  AttrValue* plex;
  AttrValue* docFormat;
  AttrValue* inputTray;
  AttrValue* finishing;
  AttrValue* numberUp;
  AttrValue* orientation;
  AttrValue* media;
  unsigned char imageShift;  // the Image Shift toggle when the settings were taken
  AttrValue* xShift;
  AttrValue* yShift;
  DocSettings* next;
};

// The image, layout and output settings of one document: pages 4 to 6 of
// the job window and the three pages of the File Settings dialog.
struct DocumentPageWidgets {
  Widget image, layout, output;
  Widget sides_radiobox, sides_items[4], sidesChoice_label, sidesChanged_line;
  Widget imageShift_group_frame, shift_label, imageShift_group, xshift_scale, yshift_scale, shiftChanged_line;
  Widget orientation_group, orientation_pic, orientation_radiobox, Portrait_item, Landscape_item,
      port_rotate_checkbox, port_Rotated_item, land_rotate_checkbox, land_Rotated_item, orientationChanged_line;
  Widget numberUp_radiobox, numberUp_items[4], numberUpChanged_line;
  Widget inputTray_combobox, inputTrayChanged_line;
  Widget finishing_combobox, finishingChanged_line;
  Widget media_combobox, mediaChanged_line;
  Widget docFormat_combobox, docFormatChanged_line;
  Widget copies_spinbox, copiesChanged_line;
};

// The record of one File Settings dialog (file_settings.cc).
struct DtbJobDocDialogInfo {
  Boolean initialized;
  Widget dtb_job_doc_dialog;  // the dialog shell
  Widget shellform, panedwin, doc_dialog_form, doc_dialog_button_panel;
  Widget doc_settings_controlpane_frame, doc_settings_controlpane;
  struct DocDialogRef* objectRef;
  Widget doc_settings_separator, doc_settings_group, doc_settings_layers;
  Widget doc_image_button, doc_layout_button, doc_output_button;
  DocumentPageWidgets pages;  // Image, Layout and Output, as the job window's pages 4 to 6
  Widget dsjob_icon, dsok_button, dscancel_button;
};
struct DocDialogRef {
  DtbJobJobmainInfo* window;
  ObjectInstance* document;
};

// ---- the module's message records ---------------------------------------------
extern DtbMessageData dtb_job_delete_confirm;
extern DtbMessageData dtb_job_unsaved;
extern DtbMessageData dtb_job_cancel_message;
int dtb_job_delete_confirm_initialize(DtbMessageData* record);
int dtb_job_unsaved_initialize(DtbMessageData* record);
int dtb_job_cancel_message_initialize(DtbMessageData* record);
void job_initialize_messages();

// ---- building -------------------------------------------------------------------
void dtbJobJobmainInfo_clear(DtbJobJobmainInfo* record);
// Builds the window once under parent; 0.
int dtb_job_jobmain_initialize(DtbJobJobmainInfo* record, Widget parent);

// ---- opening and closing (the shell's calls) --------------------------------------
// Opens the window of a job (the instance is copied), or raises the one
// that is open; the window's record, NULL when it could not be built.
DtbJobJobmainInfo* OpenJobWindow(const ObjectInstance* job);
// Close with the unsaved-changes check; a NULL widget is the closing at exit.
void job_Job_menu_Close_item_CB1(Widget widget, XtPointer window, XtPointer callData);

// ---- loading (job_fields.cc) -----------------------------------------------------
JobObjectPointer* job_objectPointer(DtbJobJobmainInfo* window);
void job_restoreSettings(Widget shell, XtPointer window, XtPointer callData);
// Reloads the window; false when it is going away ("Job Not Found" not
// retried): the shell is popped down and destroyed once the caller is back.
bool job_refresh(Widget widget, DtbJobJobmainInfo* window);
void job_setup_orientation(DtbJobJobmainInfo* window);
void job_freeJobObjectPointer(StatusList status, JobObjectPointer* record);
void job_jobSettingsRefresh(DtbJobJobmainInfo* window);
void job_docSettingsRefresh(DtbJobJobmainInfo* window);
void job_getDocs(DtbJobJobmainInfo* window);
// Fills a document's pages: offered values from the printer query, current
// ones of the document (class 15) from the job query; the markers of the
// settings that are read afresh are cleared.
void job_fillDocumentPages(JobObjectPointer* p, DocumentPageWidgets* d, const ObjectInstance* document);
// The job window's pages 4 to 6 as one record.
DocumentPageWidgets job_windowDocumentPages(DtbJobJobmainInfo* window);
void job_category_selected_cb(Widget button, XtPointer window, XtPointer callData);
void job_tabCB(Widget page, XtPointer window, int tab);

// ---- change markers (job_markers.cc) -------------------------------------------
// The marker counts as set exactly while it is managed.
bool job_markerSet(Widget marker);
void job_setMarker(Widget marker, bool set);
// A setting changed: its marker is managed and Save becomes sensitive.
void job_settingChanged(DtbJobJobmainInfo* window, Widget marker);

// ---- saving (job_save.cc) ----------------------------------------------------------
void job_settingsApply(Widget widget, XtPointer window, XtPointer callData);
int SendJobModifyAttrs(const ObjectInstance* job, DtbJobJobmainInfo* window);
int SendDocModifyAttrs(const ObjectInstance* job, DocSettings* first, DtbJobJobmainInfo* window);
// The pending per-document list of the window.
DocSettings* job_pendingSettings(DtbJobJobmainInfo* window);
void DeleteStoredSettings(DtbJobJobmainInfo* window);
void job_freeDocSettingPtr(StatusList status, DocSettings* first);

// ---- operations and state (job_operations.cc) ---------------------------------------
void SetDisplayToJobState(DtbJobJobmainInfo* window, const AttrValue* state);
void job_disableFeatures(DtbJobJobmainInfo* window);
void job_storeSettings(DtbJobJobmainInfo* window);
void job_Job_menu_Pause_item_CB2(Widget item, XtPointer window, XtPointer callData);
void job_promoteItem_CB(Widget item, XtPointer window, XtPointer callData);
void job_cancelJob(Widget item, XtPointer window, XtPointer callData);
void job_destroy_main_CB1(Widget shell, XtPointer window, XtPointer callData);

// ---- the print-after time (print_after.cc) ------------------------------------------
void setup_pat_label(Widget toggle, XtPointer unused, XtPointer window);
void setup_printafter_textfield(Widget textField, XtPointer unused, XtPointer window);
void update_printafter_textfield(DtbJobJobmainInfo* window);
void update_printafter_spinboxes(DtbJobJobmainInfo* window, time_t time);
// The stored print-after time of the window (NULL before the first load).
time_t* job_printAfterCell(DtbJobJobmainInfo* window);
void job_printAfterLoad(DtbJobJobmainInfo* window);
void job_connectPrintAfter(DtbJobJobmainInfo* window);

// ---- File Settings (file_settings.cc) -------------------------------------------------
// Builds a dialog once under parent (the document's icon); 0.
int dtb_job_doc_dialog_initialize(DtbJobDocDialogInfo* record, Widget parent);
void PDDocsIconActivateCallback(Widget icon, XtPointer window, XtPointer callData);
