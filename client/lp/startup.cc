// The start-up of spoolsend: toolkit, catalogues, status list and name
// service, resources, command line and environment, the main window, the
// chosen printer, and then silent submission or the shown window.
#include "spoolsend.h"

#include "file_chooser.h"
#include "file_settings.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>
#include <Xm/Protocols.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "desktop.h"
#include "dtwidget.h"
#include "gui_nls.h"
#include "gui_values.h"
#include "session.h"
#include "spoolbase.h"

// Brings the program from its command line to a shown window or a silent submission.
// SpoolsendStart works in one fixed order, because later steps read what earlier ones left in
// these globals: the toolkit takes its options out of argv, the resource table turns them into
// dtb_app_resource_rec, and what remains in argv becomes the file list. preselectPrinter runs once
// the main window is initialized, and the result of do_queries then decides how to go on. Silent
// mode falls back to the window when something it needs is missing.
StatusList* GuiStatus = nullptr;
// The value -1 is what catopen returns on failure, so the catalogue counts as not open until
// openCatalogue has run.
nl_catd Gui_msg_catd = reinterpret_cast<nl_catd>(-1);
DtbAppResourceRec dtb_app_resource_rec;
// Borrowed from main's argv rather than copied; null means that no file was named.
char** dtlp_filename = nullptr;
ObjectInstance* dtlp_printer_inst = nullptr;
PrinterObjectPointer* printerData = nullptr;
// Null while no request is being built. AddJobAttributes opens one when it finds null here, and
// do_print sets it back to null after closing.
RequestHandle subHandle = nullptr;
StoredSettings* SavedList = nullptr;

namespace {

// With XtRImmediate the default is the value itself, carried in the pointer, and not the address
// of a value; hence the cast of 0 and False to XtPointer.
#define RESOURCE(name, className, type, size, field, defaultType, defaultValue)                    \
  {                                                                                                  \
    const_cast<char*>(name), const_cast<char*>(className), const_cast<char*>(type), size,            \
        offsetof(DtbAppResourceRec, field), const_cast<char*>(defaultType),                          \
        reinterpret_cast<XtPointer>(defaultValue)                                                    \
  }

// An entry that neither the command line nor a resource file sets ends as a null string, 0 or
// False. Later code relies on this: a null lpdest means that no printer was named.
XtResource resources[] = {
    RESOURCE("session", "Session", XtRString, sizeof(String), session, XtRImmediate, 0),
    RESOURCE("lpdest", "Lpdest", XtRString, sizeof(String), lpdest, XtRImmediate, 0),
    RESOURCE("copies", "Copies", XtRInt, sizeof(int), copies, XtRImmediate, 0),
    RESOURCE("jobName", "JobName", XtRString, sizeof(String), jobName, XtRImmediate, 0),
    RESOURCE("manPrint", "ManPrint", XtRBoolean, sizeof(Boolean), manPrint, XtRImmediate, False),
    RESOURCE("unlink", "Unlink", XtRBoolean, sizeof(Boolean), unlink, XtRImmediate, False),
    RESOURCE("showHelp", "ShowHelp", XtRBoolean, sizeof(Boolean), showHelp, XtRImmediate, False),
    RESOURCE("silent", "Silent", XtRBoolean, sizeof(Boolean), silent, XtRImmediate, False),
};
#undef RESOURCE

// XrmoptionSepArg takes the next argument as the value, while XrmoptionNoArg stores the fixed
// "True". So "-n 3" puts the text "3" under the copies resource, which is converted to the integer
// 3 when the resource table is read.
XrmOptionDescRec optionDescList[] = {
    {const_cast<char*>("-session"), const_cast<char*>("*session"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-d"), const_cast<char*>(".lpdest"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-n"), const_cast<char*>(".copies"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-u"), const_cast<char*>(".jobName"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-a"), const_cast<char*>(".manPrint"), XrmoptionNoArg, const_cast<char*>("True")},
    {const_cast<char*>("-e"), const_cast<char*>(".unlink"), XrmoptionNoArg, const_cast<char*>("True")},
    {const_cast<char*>("-h"), const_cast<char*>(".showHelp"), XrmoptionNoArg, const_cast<char*>("True")},
    {const_cast<char*>("-s"), const_cast<char*>(".silent"), XrmoptionNoArg, const_cast<char*>("True")},
};

// The warning must be a printf format with one %s, which receives the catalogue's name. A failure
// is not fatal: the caller stores the -1.
nl_catd openCatalogue(const char* name, const char* warning) {
  nl_catd catalogue = catopen(name, NL_CAT_LOCALE);
  if (catalogue == reinterpret_cast<nl_catd>(-1)) std::fprintf(stderr, warning, name);
  return catalogue;
}

// Step 12: the shell's title and state; a session save keeps no session.
void setUpShell(Widget shell) {
  XtVaSetValues(shell, XmNallowShellResize, True, XmNtitle, LpText(3, 167, "Tavelin Print Submission"),
                XmNinitialState, NormalState, nullptr);
  // False lets the atom be created when the display does not have it yet, so the callback below
  // gets a usable atom.
  Atom saveYourself = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_SAVE_YOURSELF"), False);
  XmAddWMProtocolCallback(shell, saveYourself, dtb_session_save, nullptr);
}

// Step 15: a named printer that the name service knows becomes the
// combo box's selection; an unknown one is forgotten.
void preselectPrinter(DtbLptoolMainwindowInfo* record) {
  DtbAppResourceRec& res = dtb_app_resource_rec;
  if (!res.lpdest) return;
  // validate_printer shows its own error message, so nothing more is reported here. Clearing
  // lpdest matters later: the silent check in SpoolsendStart tests the same field.
  if (!validate_printer(res.lpdest)) {
    res.lpdest = nullptr;
    return;
  }
  XtPointer remembered = nullptr;
  XtVaGetValues(record->lpprinter_combobox, XmNuserData, &remembered, nullptr);
  // The combo box's user data owns an Xt-allocated copy of the name. The old copy is freed before
  // the new one replaces it, and XtNewString keeps the new one independent of the resource record.
  XtFree(static_cast<char*>(remembered));
  XtVaSetValues(record->lpprinter_combobox, XmNuserData, XtNewString(res.lpdest), nullptr);
  XmString item = XmStringCreateLocalized(res.lpdest);
  DtComboBoxSelectItem(record->lpprinter_combobox, item);
  XmStringFree(item);
}

}  // namespace

// Returns the application context for the event loop. It ends the program with status 1 without a
// display, and with status 2 after the help or when there are no printers.
XtAppContext SpoolsendStart(int argc, char** argv) {
  // Steps 1 and 2: the environment, then the toolkit and the display.
  dtlp_filename = nullptr;
  (void)GUI_SetNLSPath();
  _DtEnvControl(DT_ENV_SET);
  // Installs the toolkit's default language procedure, which sets the locale while the display is
  // being opened. It has to come before XtOpenDisplay, and the catalogues, opened by locale, come
  // after.
  XtSetLanguageProc(nullptr, nullptr, nullptr);
  XtToolkitInitialize();
  XtAppContext app = XtCreateApplicationContext();
  // Removes the options it knows from argv and lowers argc. From "spoolsend -n 3 a.txt" it leaves
  // argc 2 with a.txt in argv[1].
  Display* display = XtOpenDisplay(app, nullptr, nullptr, "Spoolsend", optionDescList, XtNumber(optionDescList),
                                   &argc, argv);
  Widget toplevel = nullptr;
  if (display)
    toplevel = XtVaAppCreateShell(nullptr, "Spoolsend", applicationShellWidgetClass, display, nullptr);

  // Steps 3 and 4.
  Dtb_project_catd = openCatalogue("spoolsend.cat",
                                   "WARNING: Could not open message catalog: %s. Messages will be defaults.\n");
  if (!display) {
    std::fputs("Could not open display.", stderr);
    std::exit(1);
  }

  // Steps 5 to 8.
  dtb_save_toplevel_widget(toplevel);
  dtb_save_command(argv[0]);
  // Fills the record before ApplyPrintEnvironment receives it, so that function can see which
  // settings the options have already made.
  XtGetApplicationResources(toplevel, &dtb_app_resource_rec, resources, XtNumber(resources), nullptr, 0);
  if (!DtAppInitialize(app, display, toplevel, argv[0], argv[0]))
    std::fputs(LpText(2, 11, "Error opening CDE database!\n"), stderr);
  DtDbLoad();
  Gui_msg_catd = openCatalogue(
      "tavelin.cat", "WARNING: Could not open message catalog: %s. Attribute strings will be undefined.\n");
  GuiStatus = STF_CreateList(0);
  NS_Init(0, 10);

  // Steps 9 and 10.
  ApplyPrintEnvironment(&dtb_app_resource_rec);
  // Reached with the display open, so "-h" without a display ends at the display message instead.
  if (dtb_app_resource_rec.showHelp) {
    PrintUsage();
    ExitApp(2);
  }

  // Steps 11 to 14.
  dtlp_printer_inst = nullptr;
  printerData = nullptr;
  DtbLptoolMainwindowInfo* record = &dtb_lptool_mainwindow;
  dtbLptoolMainwindowInfo_clear(record);
  dtbLptoolFileSelnInfo_clear(&dtb_lptool_file_seln);
  dtbDocsetDocsetDialogInfo_clear(&dtb_docset_docset_dialog);
  dtb_docset_doccancel_message_initialize(&dtb_docset_doccancel_message);
  dtb_lptool_messages_initialize();
  record->mainwindow = toplevel;
  setUpShell(toplevel);
  // argv[0] is the program's name, so a count of 2 means one file. The options are gone from argv
  // by now.
  if (argc >= 2) dtlp_filename = argv + 1;
  dtb_lptool_mainwindow_initialize(record, toplevel);

  // Steps 15 and 16.
  preselectPrinter(record);
  // 4 ends the program for lack of printers and 1 is the result silent mode requires; another
  // value still opens the window.
  const int queried = do_queries(record);
  if (queried == 4) {
    dtb_show_modal_message(toplevel, &dtb_lptool_no_printers_message, nullptr, nullptr, nullptr);
    ExitApp(2);
  }

  // Step 17: silent mode, when everything it needs is there.
  DtbMessageData* warning = nullptr;
  DtbAppResourceRec& res = dtb_app_resource_rec;
  // The checks run in order and the first one that fails supplies the warning.
  if (res.silent) {
    if (queried != 1)
      warning = &dtb_lptool_spooler_down_message;
    else if (!dtlp_filename)
      warning = &dtb_lptool_file_reqd_message;
    else if (!res.lpdest)
      warning = &dtb_lptool_no_default_message;
    // Clearing silent makes a later print from the window show its success message. do_print
    // clears it too when it fails, and then control comes back here and the window opens.
    if (warning)
      res.silent = False;
    else
      do_print(nullptr, record, nullptr);  // ends the program when it succeeds
  }

  // Step 18.
  XtPopup(toplevel, XtGrabNone);
  XtRealizeWidget(toplevel);
  // Held back until the shell is up, so that the message appears over a visible window.
  if (warning) dtb_show_message(toplevel, warning, nullptr, nullptr);
  return app;
}
