// spoolview's start-up: catalogues, display, resources and options, desktop
// services, the status list, the name service, the print-event observer,
// the saved window settings, and the first window.
#include "gui_motif.h"  // before the other X headers

#include <X11/Shell.h>
#include <Xm/Protocols.h>
#include <nl_types.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop.h"
#include "domain.h"
#include "dtb.h"
#include "printer.h"
#include "gui_desktop.h"
#include "event_notif.h"
#include "event_observer.h"
#include "ttbus.h"
#include "gui_nls.h"
#include "session.h"
#include "spoolbase.h"
#include "spoolview.h"
#include "tool_state.h"


namespace {

constexpr const char* kProjectCatalogue = "spoolview.cat";
constexpr const char* kSharedCatalogue = "tavelin.cat";
// A failed catopen returns -1 cast to nl_catd, not a null pointer, so both opens are compared with
// this value. It is const rather than constexpr because a reinterpret_cast can't appear in a
// constant expression.
const nl_catd kNoCatalogue = reinterpret_cast<nl_catd>(-1);

// One resource of the table, in the record's field order.
XtResource resource(const char* name, const char* className, const char* type, Cardinal size, Cardinal offset,
                    const char* defaultType, XtPointer defaultAddress) {
  return XtResource{const_cast<String>(name), const_cast<String>(className), const_cast<String>(type), size,
                    offset, const_cast<String>(defaultType), defaultAddress};
}

// Expands to two arguments, the field's size and its offset, so a table row written with six
// arguments fills the seven parameters of resource().
#define RESOURCE_FIELD(field) sizeof(DtbAppResourceRec::field), XtOffsetOf(DtbAppResourceRec, field)

// Xt converts and copies each value straight into dtb_app_resource_rec at the given offset, so
// every size and type must match its field. XtRImmediate makes the default pointer itself the
// value, which leaves session null when nobody sets it; the other rows give the address of a
// default to be read.
void readResources(Widget toplevel) {
  static int updateWaitTime = 150, rpcTimeout = 15, countLimit = 10, statusLines = 3;
  static Boolean defaultPrinter = False;
  XtResource resources[] = {
      resource("session", "Session", XtRString, RESOURCE_FIELD(session), XtRImmediate, nullptr),
      resource("updateWaitTime", "UpdateWaitTime", XtRInt, RESOURCE_FIELD(updateWaitTime), XtRInt, &updateWaitTime),
      resource("rpcTimeout", "RpcTimeout", XtRInt, RESOURCE_FIELD(rpcTimeout), XtRInt, &rpcTimeout),
      resource("countLimit", "CountLimit", XtRInt, RESOURCE_FIELD(countLimit), XtRInt, &countLimit),
      resource("default", "Default", XtRBoolean, RESOURCE_FIELD(defaultPrinter), XtRBoolean, &defaultPrinter),
      resource("statusLines", "StatusLines", XtRInt, RESOURCE_FIELD(statusLines), XtRInt, &statusLines),
  };
  XtGetApplicationResources(toplevel, &dtb_app_resource_rec, resources, XtNumber(resources), nullptr, 0);
}

// XtOpenDisplay turns these into resource entries and removes them from argv. "-sl 5" stores 5
// under .statusLines, where readResources finds it in place of the default 3; "-d" takes no
// argument and stores "True".
XrmOptionDescRec optionDescList[] = {
    {const_cast<char*>("-session"), const_cast<char*>("*session"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-d"), const_cast<char*>(".default"), XrmoptionNoArg, const_cast<char*>("True")},
    {const_cast<char*>("-sl"), const_cast<char*>(".statusLines"), XrmoptionSepArg, nullptr},
};

// Xt uses these only when it finds no application defaults file. The list must end with a null
// pointer.
String fallbackResources[] = {
    const_cast<String>("*bubbleHelp.background: #FFFFCC"),
    const_cast<String>("*bubbleHelp.foreground: black"),
    nullptr,
};

// $HOME/.dt/.Printers; without HOME the home folder of the password entry.
char* makePrinterDir() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. The text is copied into a std::string, so nothing depends on
  // getpwuid's static buffer later.
  std::string folder = home && *home ? home : "";
  if (folder.empty()) {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) folder = entry->pw_dir;
  }
  // With HOME=/home/ann the result is /home/ann/.dt/.Printers, in memory from strdup that belongs
  // to the caller.
  return strdup((folder + "/.dt/.Printers").c_str());
}

// The printer to open: none; with "-d" PDPRINTER, else LPDEST; a printer
// named on the command line replaces either.
const char* choosePrinter(int argc, char** argv) {
  const char* printer = nullptr;
  if (dtb_app_resource_rec.defaultPrinter) {
    printer = std::getenv("PDPRINTER");
    if (!printer) printer = std::getenv("LPDEST");
  }
  // Options are already gone from argv here: "-d lp1" leaves lp1 as argv[1], and it wins over the
  // environment. The returned pointer refers to argv or the environment and must not be freed.
  if (argc > 1) printer = argv[1];
  return printer;
}

// Title, icon and session saving of the toplevel shell.
void decorateToplevel(Widget toplevel) {
  const char* title = catText(4, 174, "Tavelin Printer Information");
  XtVaSetValues(toplevel, XmNallowShellResize, True, XmNtitle, title, XmNiconName, title, XmNinitialState,
                NormalState, nullptr);
  dtb_set_label_from_image_file(toplevel, "spoolvw.l");

  Atom saveYourself = XmInternAtom(XtDisplay(toplevel), const_cast<char*>("WM_SAVE_YOURSELF"), False);
  XmInternAtom(XtDisplay(toplevel), const_cast<char*>("WM_PROTOCOLS"), False);
  // The save callback is registered before the protocol that leads to dtb_session_save is added to
  // the shell.
  dtb_set_client_session_saveCB(sessionSave_CB);
  XmAddWMProtocols(toplevel, &saveYourself, 1);
  XmAddWMProtocolCallback(toplevel, saveYourself, dtb_session_save, nullptr);
  sm_Attach(toplevel);
}

}  // namespace

int main(int argc, char** argv) {
  GUI_SetNLSPath();
  _DtEnvControl(DT_ENV_SET);
  // Installs Xt's default language procedure, which calls setlocale from within XtOpenDisplay. The
  // catalogues are opened after that because NL_CAT_LOCALE picks the language from the LC_MESSAGES
  // locale.
  XtSetLanguageProc(nullptr, nullptr, nullptr);

  // The toolkit as XtAppInitialize makes it, but with a session shell, and
  // without ending the program itself when the display cannot be opened.
  XtToolkitInitialize();
  XtAppContext app = XtCreateApplicationContext();
  XtAppSetFallbackResources(app, fallbackResources);
  // A null display string means the -display option or DISPLAY. argc and argv come back without
  // the options Xt recognised.
  Display* display = XtOpenDisplay(app, nullptr, nullptr, "Spoolview", optionDescList, XtNumber(optionDescList),
                                   &argc, argv);

  Dtb_project_catd = catopen(kProjectCatalogue, NL_CAT_LOCALE);
  if (Dtb_project_catd == kNoCatalogue)
    std::fprintf(stderr, "WARNING: Could not open message catalog: %s. Messages will be defaults.\n",
                 kProjectCatalogue);
  if (!display) {
    std::fputs("Could not open display.", stderr);
    std::exit(1);
  }
  Widget toplevel = XtVaAppCreateShell(nullptr, "Spoolview", sessionShellWidgetClass, display, XmNargc, argc,
                                       XmNargv, argv, nullptr);

  dtb_save_toplevel_widget(toplevel);
  dtb_save_command(argv[0]);
  readResources(toplevel);

  // A failure here is only reported; start-up goes on.
  if (!DtAppInitialize(app, display, toplevel, argv[0], argv[0]))
    std::fputs(catText(1, 35, "Error opening CDE database!\n"), stderr);
  DtDtsLoadDataTypes();
  DtDbLoad();

  // Out-of-range values go back to the default instead of the nearest limit: 60 becomes 3, not 50.
  if (dtb_app_resource_rec.statusLines < 1 || dtb_app_resource_rec.statusLines > 50)
    dtb_app_resource_rec.statusLines = 3;

  Gui_msg_catd = catopen(kSharedCatalogue, NL_CAT_LOCALE);
  if (Gui_msg_catd == kNoCatalogue)
    std::fprintf(stderr, "WARNING: Could not open message catalog: %s. Attribute strings will be undefined.\n",
                 kSharedCatalogue);

  printerDir = makePrinterDir();
  GuiStatus = STF_CreateList(0);

  // A setting for the print service's libraries; nothing here reads it.
  static char ptsTimeout[] = "PTS_TIMEOUT=1";
  // putenv keeps the array itself in the environment instead of a copy, hence the static storage.
  // A value the user has set stays; an empty one is replaced.
  if (const char* timeout = std::getenv("PTS_TIMEOUT"); !timeout || !*timeout) putenv(ptsTimeout);

  NS_Init(0, 10);
  startEventObserver(app);
  CreateDirectories();

  // Needs both the argv left by XtOpenDisplay and the flag filled in by readResources.
  const char* printer = choosePrinter(argc, argv);

  if (dtb_app_resource_rec.session) {
    dtb_set_client_session_restoreCB(sessionRestore_CB);
    dtb_session_restore(toplevel, dtb_app_resource_rec.session);
  }

  // The App Builder records of the windows and their messages.
  dtbDomainDomainmainInfo_clear(&dtb_domain_domainmain);
  domain_initialize_messages();
  dtbEventNotifEventNotifDialogInfo_clear(&dtb_event_notif_event_notif_dialog);
  dtbEventNotifEventsDialogInfo_clear(&dtb_event_notif_events_dialog);
  event_notif_initialize_messages();
  dtb_printer_unsaved_initialize(&dtb_printer_unsaved);
  // Stored after the record is cleared and before the test of this field further down.
  dtb_domain_domainmain.domainmain = toplevel;
  decorateToplevel(toplevel);

  Domain_RestoreYourSelf();
  Printer_RestoreYourSelf();
  Job_RestoreYourSelf();

  if (printer) {
    void* printerRecord = nullptr;
    GetObjectInfo(printer, &printerRecord);
  }
  // Without a printer the main window is always set up; with one, only while the record still
  // holds a shell.
  if (!printer || dtb_domain_domainmain.domainmain)
    dtb_domain_domainmain_initialize(&dtb_domain_domainmain, toplevel);

  // XtPopup realizes the shell if needed and maps it, so title, icon and children are set up
  // beforehand.
  XtPopup(toplevel, XtGrabNone);
  XtRealizeWidget(toplevel);
  XtAppMainLoop(app);
  return 0;
}
