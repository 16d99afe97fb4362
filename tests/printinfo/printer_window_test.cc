// The printer window against real CUPS schedulers, driven by real pointer
// and key input: its properties and devices, the default settings that
// lpadmin sets, Disable and Enable, the jobs of the printer and the
// operations on them (checked on the server), one window per printer, and a
// server that stops while the window is open.
#include "domain_window_fixture.h"

#include <X11/Xlib.h>
#include <Xm/Label.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TabSet.h"
#include "dtwidget.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_toolbar.h"
#include "printer.h"
#include "printer_private.h"
#include "printvalue.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}, false));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

std::string hostOf(const std::string& server) {
  return "127.0.0.1:" + std::to_string(CupsSandbox::current()->port(server));
}

// Stops or starts a printer's output on the server (its jobs then wait).
void setPrinterStopped(const std::string& server, const std::string& printer, bool stopped) {
  const ProgramResult done = runProgram({stopped ? "/usr/sbin/cupsdisable" : "/usr/sbin/cupsenable", "-h",
                                         hostOf(server), printer});
  ASSERT_EQ(done.exitStatus, 0) << done.err;
}

ObjectInstance* printerInstance(const std::string& server, const std::string& name) {
  AttrValue* serverName = nullptr;
  AttrValue* printerName = nullptr;
  AttrValue* identification = nullptr;
  CC_AVCreateSimpleName(*GuiStatus, &serverName, 5, server.c_str(), static_cast<uint16_t>(server.size()));
  CC_AVCreateSimpleName(*GuiStatus, &printerName, 5, name.c_str(), static_cast<uint16_t>(name.size()));
  CC_AVCreateObjIdentification(*GuiStatus, &identification, printerName);
  CC_AVDel(*GuiStatus, printerName);
  ObjectInstance* printer = API__CreateObjectInstance(*GuiStatus, KIND_LOGICAL_PRINTER, serverName, identification, 0);
  GetPrivilegeLevel(*GuiStatus, printer);
  return printer;
}

// Opens the printer's window as a double click on its entry does.
DtbPrinterPrintermainInfo* openPrinter(const std::string& server, const std::string& name) {
  showDomainWindow();
  ObjectInstance* printer = printerInstance(server, name);
  DtbPrinterPrintermainInfo* record = printer_openWindow(printer);
  API__FreeObjectInstance(*GuiStatus, printer);
  EXPECT_NE(record, nullptr);
  if (record) pumpWorkUntil([&] { return XtIsRealized(record->printermain); });
  pumpWorkFor(300);
  return record;
}

void closePrinter(DtbPrinterPrintermainInfo* record) {
  printer_File_menu_Close_item_CB1(nullptr, record, nullptr);
  pumpWorkFor(100);
}

std::string labelText(Widget label) {
  XmString s = nullptr;
  XtVaGetValues(label, XmNlabelString, &s, nullptr);
  char* text = nullptr;
  if (s) text = static_cast<char*>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string result = text ? text : "";
  XtFree(text);
  XmStringFree(s);
  return result;
}

std::string textOf(Widget text) {
  char* value = XmTextGetString(text);
  std::string result = value ? value : "";
  XtFree(value);
  return result;
}

// A real click on a tab of the window.
void clickTab(DtbPrinterPrintermainInfo* record, int tab) {
  TabWidget* tabs = nullptr;
  XtVaGetValues(XtParent(record->tabs), XmNuserData, &tabs, nullptr);
  ASSERT_NE(tabs, nullptr);
  clickWidget(tabs->buttons[tab - 1]);
  ASSERT_EQ(TabGetActiveTab(record->tabs), tab);
}

bool jobsLoaded(DtbPrinterPrintermainInfo* record) {
  ObjListPointer* list = printer_jobListState(record);
  return list && !list->workProc;
}

// The device names shown in the device area.
std::vector<std::string> deviceNames(DtbPrinterPrintermainInfo* record) {
  std::vector<std::string> names;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(record->devices, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i)
    if (XtIsManaged(children[i])) names.push_back(labelText(children[i]));
  return names;
}

// One attribute of a job or printer as the scheduler has it.
int ippInteger(const std::string& server, ipp_op_t operation, const char* uri, const char* attribute,
               int jobId = 0) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  if (jobId) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ipp_t* answer = sendIpp(server, request);
  int value = -1;
  if (answer) {
    if (ipp_attribute_t* found = ippFindAttribute(answer, attribute, IPP_TAG_ZERO)) value = ippGetInteger(found, 0);
    if (ipp_attribute_t* found = ippFindAttribute(answer, attribute, IPP_TAG_BOOLEAN)) value = ippGetBoolean(found, 0);
    ippDelete(answer);
  }
  return value;
}

int jobState(const std::string& server, const std::string& printer, int id) {
  const std::string uri = printerUri(server, printer);
  return ippInteger(server, IPP_OP_GET_JOB_ATTRIBUTES, uri.c_str(), "job-state", id);
}

int jobPriority(const std::string& server, const std::string& printer, int id) {
  const std::string uri = printerUri(server, printer);
  return ippInteger(server, IPP_OP_GET_JOB_ATTRIBUTES, uri.c_str(), "job-priority", id);
}

int accepting(const std::string& server, const std::string& printer) {
  const std::string uri = printerUri(server, printer);
  return ippInteger(server, IPP_OP_GET_PRINTER_ATTRIBUTES, uri.c_str(), "printer-is-accepting-jobs");
}

// The job row whose id column reads "server:id".
Widget jobRow(DtbPrinterPrintermainInfo* record, const std::string& server, int id) {
  for (const std::string& name : rowNames(printer_jobTable(record)))
    if (Widget row = rowLabel(printer_jobTable(record), name, server + ":" + std::to_string(id))) return row;
  return nullptr;
}

// Selects one job row with a real click (the pointer first moved away, so
// that the synced move over the row happens).
void selectRow(Widget row) {
  ASSERT_NE(row, nullptr);
  for (int attempt = 0; attempt < 3 && !RowIsSelected(row); ++attempt) {
    commandOutput({"xdotool", "mousemove", "--sync", "0", "0"});
    clickWidget(row);
  }
  ASSERT_TRUE(RowIsSelected(row));
}

// Chooses an item of the window's "Selected" menu with the keyboard: F10
// enters the menu bar, Right moves to "Selected", Down posts it at its
// tear-off control, the next Down reaches Properties, and each further Down
// goes one active item on.
void chooseSelected(DtbPrinterPrintermainInfo* record, int downs) {
  std::vector<std::string> keys{"F10", "Right", "Down", "Down"};
  for (int i = 0; i < downs; ++i) keys.push_back("Down");
  keys.push_back("Return");
  pressKeys(record->printermain, keys);
}

}  // namespace

TEST(PrinterWindow, APrinterShowsItsNameSpoolerStateAndDevice) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(labelText(record->name_value), "p1");
  EXPECT_EQ(labelText(record->spooler_value), "alpha");
  EXPECT_EQ(labelText(record->status_value), "idle");
  EXPECT_EQ(deviceNames(record), (std::vector<std::string>{"p1/device"}));
  char* title = nullptr;
  XtVaGetValues(record->printermain, XmNtitle, &title, nullptr);
  EXPECT_STREQ(title, "Open Printer: p1");
  EXPECT_EQ(labelText(record->Printer_menu_items[PRINTER_DISABLE]), "Disable");
  EXPECT_FALSE(XtIsSensitive(record->Printer_menu_items[PRINTER_SAVE]));
  XDisplay::screenshot("spoolview-printer-properties");
  closePrinter(record);
}

TEST(PrinterWindow, AClassShowsItsMembersAsDevices) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "c1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(labelText(record->name_value), "c1");
  EXPECT_EQ(deviceNames(record), (std::vector<std::string>{"p1/device", "p2/device"}));
  XDisplay::screenshot("spoolview-printer-class-properties");
  closePrinter(record);
}

TEST(PrinterWindow, DisableThenEnableChangesWhetherTheServerAcceptsJobs) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p2");
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(accepting("alpha", "p2"), 1);
  // Printer > Disable: the menu posts at Print..., the inactive Save passed.
  pressKeys(record->printermain, {"F10", "Down", "Down", "Return"});
  ASSERT_TRUE(pumpWorkUntil([&] { return accepting("alpha", "p2") == 0; }, 5000)) << textOf(record->messageArea_textpane);
  EXPECT_EQ(labelText(record->Printer_menu_items[PRINTER_DISABLE]), "Enable");
  EXPECT_EQ(labelText(record->status_value).rfind("Disabled, ", 0), 0u) << labelText(record->status_value);
  pressKeys(record->printermain, {"F10", "Down", "Down", "Return"});
  ASSERT_TRUE(pumpWorkUntil([&] { return accepting("alpha", "p2") == 1; }, 5000));
  EXPECT_EQ(labelText(record->Printer_menu_items[PRINTER_DISABLE]), "Disable");
  EXPECT_EQ(labelText(record->status_value), "idle");
  closePrinter(record);
}

TEST(PrinterWindow, OpeningAnOpenPrinterRaisesItsWindow) {
  DtbPrinterPrintermainInfo* first = openPrinter("alpha", "p1");
  ASSERT_NE(first, nullptr);
  const int open = ActiveCount();
  DtbPrinterPrintermainInfo* again = openPrinter("alpha", "p1");
  EXPECT_EQ(again, first);
  EXPECT_EQ(ActiveCount(), open);
  closePrinter(first);
  EXPECT_EQ(ActiveCount(), open - 1);
}

TEST(PrinterWindow, TheJobsOfThePrinterArePausedResumedAndPromotedOnTheServer) {
  setPrinterStopped("alpha", "p2", true);  // the jobs wait
  const std::vector<int> ids = makeHeldJobs("alpha", "p2", 3, "held");
  ASSERT_EQ(ids.size(), 3u);
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p2");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_JOBS);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && rowNames(printer_jobTable(record)).size() == 3; }))
      << rowNames(printer_jobTable(record)).size();
  XDisplay::screenshot("spoolview-printer-jobs");

  // A held job offers Resume: Properties, then Resume.
  selectRow(jobRow(record, "alpha", ids[0]));
  EXPECT_FALSE(XtIsManaged(record->Selected_menu_items[JOB_PAUSE]));
  chooseSelected(record, 1);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobState("alpha", "p2", ids[0]) == IPP_JSTATE_PENDING; }, 5000));
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }));

  // Now waiting, it offers Pause.
  selectRow(jobRow(record, "alpha", ids[0]));
  EXPECT_TRUE(XtIsManaged(record->Selected_menu_items[JOB_PAUSE]));
  EXPECT_FALSE(XtIsManaged(record->Selected_menu_items[JOB_RESUME]));
  chooseSelected(record, 1);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobState("alpha", "p2", ids[0]) == IPP_JSTATE_HELD; }, 5000));
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }));

  // Promote: Properties, Resume, Promote.
  selectRow(jobRow(record, "alpha", ids[2]));
  chooseSelected(record, 2);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobPriority("alpha", "p2", ids[2]) == 100; }, 5000));
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }));

  closePrinter(record);
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p2"});
  setPrinterStopped("alpha", "p2", false);
}

namespace {

bool toggleSet(Widget toggle) { return toggle && XmToggleButtonGetState(toggle); }

// The toggle of a radio box with that name.
Widget toggleNamed(Widget box, const char* name) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(box, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i)
    if (XmIsToggleButton(children[i]) && std::string(XtName(children[i])) == name) return children[i];
  return nullptr;
}

}  // namespace

TEST(PrinterWindow, TheDefaultSettingsThatLpadminSetAreShown) {
  // A PostScript printer with its duplexer installed, and its defaults.
  const ProgramResult added = runProgram({"/usr/sbin/lpadmin", "-h", hostOf("beta"), "-p", "duplex", "-E", "-v",
                                          "file:///dev/null", "-m", "drv:///sample.drv/generic.ppd", "-o",
                                          "Option1=True"});
  ASSERT_EQ(added.exitStatus, 0) << added.err;
  const ProgramResult set = runProgram({"/usr/sbin/lpadmin", "-h", hostOf("beta"), "-p", "duplex", "-o",
                                        "copies-default=3", "-o", "sides-default=two-sided-long-edge", "-o",
                                        "number-up-default=2", "-o", "orientation-requested-default=4"});
  ASSERT_EQ(set.exitStatus, 0) << set.err;
  DtbPrinterPrintermainInfo* record = openPrinter("beta", "duplex");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_SETTINGS);
  EXPECT_TRUE(XtIsManaged(record->category_pages[0]));
  XDisplay::screenshot("spoolview-printer-settings-packaging");

  const struct {
    int category;
    const char* screenshot;
  } pages[] = {{CATEGORY_CONTROLS, "controls"}, {CATEGORY_IMAGE, "image"}, {CATEGORY_LAYOUT, "layout"},
               {CATEGORY_OUTPUT, "output"}};
  for (const auto& page : pages) {
    clickWidget(record->category_buttons[page.category - 1]);
    for (int i = 0; i < CATEGORY_COUNT; ++i) EXPECT_EQ(XtIsManaged(record->category_pages[i]), i + 1 == page.category);
    XDisplay::screenshot(std::string("spoolview-printer-settings-") + page.screenshot);
  }
  EXPECT_EQ(dtw_SpinBoxPosition(record->copies), 3);
  EXPECT_TRUE(toggleSet(toggleNamed(record->sides, "duplex")));
  EXPECT_TRUE(toggleSet(record->landscape));
  EXPECT_FALSE(toggleSet(record->portrait));
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(record->number_up, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  ASSERT_EQ(count, 7u);
  EXPECT_TRUE(toggleSet(children[4]));  // "2 up"
  // Read-only: no change marker shows.
  for (Widget marker : {record->sides_Changed_line, record->orientation_Changed_line, record->number_up_Changed_line,
                        record->copies_Changed_line})
    EXPECT_FALSE(XtIsManaged(marker));
  closePrinter(record);
}

TEST(PrinterWindow, APrinterWithoutDefaultsKeepsItsChoicesUnset) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(dtw_SpinBoxPosition(record->copies), 1);
  EXPECT_EQ(dtw_SpinBoxPosition(record->retention), 0);
  EXPECT_FALSE(toggleSet(record->shift_toggle));
  int value = -1;
  XtVaGetValues(record->x_shift, XmNvalue, &value, nullptr);
  EXPECT_EQ(value, 0);
  closePrinter(record);
}

TEST(PrinterWindow, AServerThatStopsWhileTheWindowIsOpenIsReportedWithoutAHang) {
  DtbPrinterPrintermainInfo* record = openPrinter("beta", "p1");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(CupsSandbox::current()->stopServer("beta"));
  // The tool bar's Refresh.
  WidgetList buttons = nullptr;
  Cardinal count = 0;
  XtVaGetValues(record->toolbar, XmNchildren, &buttons, XmNnumChildren, &count, nullptr);
  Widget refresh = nullptr;
  for (Cardinal i = 0; i < count; ++i) {
    XtPointer position = nullptr;
    XtVaGetValues(buttons[i], XmNuserData, &position, nullptr);
    if (reinterpret_cast<long>(position) == TOOLBAR_REFRESH) refresh = buttons[i];
  }
  ASSERT_NE(refresh, nullptr);
  clickWidget(refresh);
  ASSERT_TRUE(pumpWorkUntil(
      [&] {
        return !commandOutput({"xdotool", "search", "--onlyvisible", "--name", "^Communication Failure$"}).empty();
      },
      15000));
  pumpWorkFor(300);
  XDisplay::screenshot("spoolview-printer-server-stopped");
  EXPECT_EQ(labelText(record->status_value), "unknown");
  // The job list's failure is a line of the message area.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }, 15000));
  EXPECT_NE(textOf(record->messageArea_textpane).find("beta"), std::string::npos)
      << textOf(record->messageArea_textpane);
  ASSERT_TRUE(CupsSandbox::current()->startServer("beta"));
  closePrinter(record);
}
