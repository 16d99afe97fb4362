// spoolsend, the print submission tool: the program's globals, its window
// and message records, and the operations its modules share.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include <nl_types.h>

#include <cwchar>
#include <string>

#include "dtb.h"
#include "gui_objects.h"
#include "gui_query.h"
#include "printreq.h"
#include "printsvc_types.h"

// ---- application resources (start-up) -----------------------------------------

struct DtbAppResourceRec {
  String session;    // accepted and never read
  String lpdest;     // the printer to preselect
  int copies;        // the copy count to preset; 0: not given
  String jobName;    // the job name to preset
  Boolean manPrint;  // format each file as a manual page first
  Boolean unlink;    // remove the printed files after a submission
  Boolean silent;    // submit without showing a window
  Boolean showHelp;  // print the usage and end
};

// ---- the main window ---------------------------------------------------------------

struct DtbLptoolMainwindowInfo {
  Boolean initialized;
  Widget mainwindow;  // the top-level shell
  Widget mainwindow_mainwin;
  Widget mainwindow_form;
  Widget mainwindow_toolbar;
  Widget mainwindow_footer;
  Widget lpprint_button;
  Widget lpcancel_button;
  Widget lphelp_button;
  Widget controlpane;
  Widget lpfiles_textfield_rowcolumn;
  Widget lpfiles_textfield_label;
  Widget lpfiles_textfield;
  Widget lpfile_button;
  Widget lpdetails_button;
  Widget lpjobName_textfield;
  Widget lpcopies_spinbox_rowcolumn;
  Widget lpcopies_spinbox_label;
  Widget lpcopies_spinbox;
  Widget lpprinter_container_frame;
  Widget lpprinter_container;
  Widget lpJobName_label;
  Widget lpprinter_combobox;
  Widget info_button;
  Widget printer_label;
  Widget lpprinter_icon;
  Widget lpmessage_textpane;
  Widget lpfooter_separator;
};

// The queries of the selected printer and of its initial-value job and
// document (each NULL when absent).
struct PrinterObjectPointer {
  Query* printerQuery;
  Query* ivJobQuery;
  Query* ivDocQuery;
  ObjectInstance* printer;
  ObjectInstance* ivJob;
  ObjectInstance* ivDoc;
};

// ---- per-file settings ------------------------------------------------------------

// The overrides of one file, set in its File Settings dialog; every value
// is owned by the record, NULL where the file has no override.
struct StoredSettings {
  wchar_t* path;  // the key: the absolute name, or "-"
  AttrValue* copyCount;
  AttrValue* sides;
  AttrValue* plex;
  AttrValue* documentFormat;
  AttrValue* inputTray;
  AttrValue* finishing;
  AttrValue* numberUp;
  AttrValue* orientation;
  AttrValue* media;
  Boolean imageShift;
  AttrValue* xShift;
  AttrValue* yShift;
  StoredSettings* next;
};

// ---- globals ------------------------------------------------------------------------

extern nl_catd Dtb_project_catd;
extern DtbAppResourceRec dtb_app_resource_rec;
extern char** dtlp_filename;
extern ObjectInstance* dtlp_printer_inst;
extern PrinterObjectPointer* printerData;
extern RequestHandle subHandle;
extern StoredSettings* SavedList;
extern DtbLptoolMainwindowInfo dtb_lptool_mainwindow;

// The 24 message records of the main window.
extern DtbMessageData dtb_lptool_print_message;
extern DtbMessageData dtb_lptool_cancel_message;
extern DtbMessageData dtb_lptool_invalid_file_message;
extern DtbMessageData dtb_lptool_invalid_printer_message;
extern DtbMessageData dtb_lptool_file_reqd_message;
extern DtbMessageData dtb_lptool_internal_error_message;
extern DtbMessageData dtb_lptool_spooler_down_message;
extern DtbMessageData dtb_lptool_err_message;
extern DtbMessageData dtb_lptool_none_message;
extern DtbMessageData dtb_lptool_no_default_message;
extern DtbMessageData dtb_lptool_printer_down_message;
extern DtbMessageData dtb_lptool_state_message;
extern DtbMessageData dtb_lptool_submit_failed_message;
extern DtbMessageData dtb_lptool_dir_message;
extern DtbMessageData dtb_lptool_file_message;
extern DtbMessageData dtb_lptool_cant_rm_message;
extern DtbMessageData dtb_lptool_dtlcancel_message;
extern DtbMessageData dtb_lptool_confirm_message;
extern DtbMessageData dtb_lptool_no_printers_message;
extern DtbMessageData dtb_lptool_add_message;
extern DtbMessageData dtb_lptool_delete_message;
extern DtbMessageData dtb_lptool_reorder_message;
extern DtbMessageData dtb_lptool_ftp_message;
extern DtbMessageData dtb_lptool_dtlpatwarn_message;

// ---- texts ---------------------------------------------------------------------------

// The text of spoolsend.cat's set and number, the English default when the
// catalogue lacks it.  The text stays valid until the catalogue closes.
const char* LpText(int set, int number, const char* english);
// A new compound string of that text (lines split at "\n").
XmString LpXmText(int set, int number, const char* english);
// A new compound string of any text (lines split at "\n").
XmString LpXmString(const char* text);

// ---- start-up and end (main.cc, startup.cc, exit_app.cc) ---------------------------

// Steps 1 to 18 of the start-up: returns the application context once the
// window is shown, or ends the process (silent success, "-h", no display,
// an empty name space).
XtAppContext SpoolsendStart(int argc, char** argv);
// The only way out: releases what the run holds and ends with the status.
[[noreturn]] void ExitApp(int status);
// 1 when the name service knows a logical printer of that name, else 0
// after the invalid-printer message.
int validate_printer(const char* name);
// Puts the environment variables of the desktop's print action into the
// resources that are still unset.
void ApplyPrintEnvironment(DtbAppResourceRec* resources);
// Writes the usage lines on standard error.
void PrintUsage();

// ---- the main window (lptool_*.cc) -------------------------------------------------

void dtbLptoolMainwindowInfo_clear(DtbLptoolMainwindowInfo* record);
int dtb_lptool_mainwindow_initialize(DtbLptoolMainwindowInfo* record, Widget parent);
// Fills the 24 message records from the catalogue.
void dtb_lptool_messages_initialize();
// Queries the selected printer: 1 ok, 3 no printer object, 4 no printer
// selected, else the query's result.
int do_queries(DtbLptoolMainwindowInfo* record);
void lpsetup_printerinst(const char* printerName);
void lptool_show_cb(Widget shell, XtPointer clientData, XtPointer callData);
void lpsetup_copies(Widget spinBox);
void lpsetup_printstatus(DtbLptoolMainwindowInfo* record, Widget statusLine);
void lpinit_printer(Widget comboBox, XtPointer clientData, XtPointer callData);
void lpcancel(Widget widget, XtPointer clientData, XtPointer callData);
void printer_freePrinterObjectPointer(StatusList status, PrinterObjectPointer* record);
// The simple name inside an object's identification, a new malloc'd text;
// NULL when it has none.
char* LpObjectName(const ObjectInstance* object);
void WriteToTextPane(Widget textField, const char* text);
void clear_message();
// Makes the files field editable and Browse... sensitive again.
void lpEnableFileEditing(DtbLptoolMainwindowInfo* record);

// ---- the file list (file_list.cc) --------------------------------------------------

using FileCallback = int (*)(char* name, void* argument);
// Calls the callback for each blank-separated entry ("-", or the entry made
// absolute) and stops at the first non-zero result, which it returns; on a
// stop a copy of that entry's name (free it) goes to *failed when given.
int IterateFiles(const wchar_t* list, FileCallback callback, void* argument, char** failed);
// The entry when absolute, else a new text (free it): the current
// directory, "/", the entry; NULL when the current directory is unknown.
wchar_t* AbsolutePath(wchar_t* entry);
int ValidateFile(char* name, void* unused);
int AllFilesGood();
int CountFiles(char* name, void* counter);
int GetFirstFileName(char* name, void* unused);
// A new text: the part after the last "/" of the text cut at its first blank.
char* StripFileName(const char* text);
void SetJobName(DtbLptoolMainwindowInfo* record);
// The files field's value as a new wide text (free it); NULL when empty.
wchar_t* LpReadFileList();
// Rebuilds the work area's icons from the file list: makeIcon(name, work
// area) makes one per entry and answers 2 for an entry it refuses, which
// is reported and ends the walk (the icons made before it stay).
void GetDocs(Widget workArea, FileCallback makeIcon);
// Shows "Error - Unable to open file <name>" modally over the top-level shell.
void LpShowBadFile(const char* name);

// ---- per-file settings (stored_settings.cc) ----------------------------------------

StoredSettings* GetStoredSettings(const char* name);
void StoreSettings(StoredSettings* record);
void DeleteStoredSettings();
int SetDocFormatFromFile(Widget comboBox, const char* name);

// ---- submission (submit.cc, documents.cc, man_format.cc, remove_files.cc) ---------

void do_print(Widget widget, XtPointer clientData, XtPointer callData);
void AddJobAttributes(DtbLptoolMainwindowInfo* record);
int SetInstAndAttrs(char* name, void* request);
int AddDocAttributes(char* name, RequestHandle request);
int AddAttribute(RequestHandle request, AttrValue* value, ValueSyntax syntax, AttributeIdentifier attribute,
                 ObjectClass objectClass);
int PushDocFromStdin(RequestHandle request);
void AddEventNotification(RequestHandle request);
// The login name of the effective user; "" when the password database has none.
std::string LpLoginName();
long GetFileSize(const char* name);
// Shows the request's next condition modally in a dialog made from the
// record; the record's own message when the request has none.
void LpShowRequestConditions(RequestHandle request, DtbMessageData* record);
// The request's conditions modally in the internal-error record, then ExitApp(2).
[[noreturn]] void LpInternalError(RequestHandle request);

// Formats a manual page: the file through tbl and nroff -man into a new
// temporary file (made exclusively, unpredictable name), without a shell.
// 0 and its name in *formatted (free it), or -1 when it could not be made.
int LpFormatManualPage(const char* file, char** formatted);
// The formatted copies made during this attempt; removed once the request
// that read them is closed.
void LpForgetFormattedCopies();

// The files whose content the current request took, in order (absolute
// names; standard input is not among them).
void LpRecordPrintedFile(const char* name);
void LpForgetPrintedFiles();
// Removes the entries of the list that the successful submission printed
// ("-e"): never "-", never a file that did not become a document.
void RemoveFiles(const wchar_t* fileList);
