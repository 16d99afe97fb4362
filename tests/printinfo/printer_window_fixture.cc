// The in-process printer windows of the tests.
#include "printer_window_fixture.h"

#include <X11/Xlib.h>
#include <Xm/Label.h>
#include <Xm/Text.h>

#include "TabSet.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "printvalue.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

namespace tavelin::test {

// Opens printer windows through the program's own functions, works them with pointer and key
// input, and reads the result from the widgets or, over IPP, from the server. The windows live in
// the test's process, so helpers that open, close or choose something also pump the event loop.
// Servers go by sandbox names such as alpha, and the port is looked up at each call when a command
// line tool needs an address. A failed ASSERT in a helper ends that helper alone, and the calling
// test goes on.
std::string hostOf(const std::string& server) {
  return "127.0.0.1:" + std::to_string(CupsSandbox::current()->port(server));
}

void setPrinterStopped(const std::string& server, const std::string& printer, bool stopped) {
  const ProgramResult done = runProgram({stopped ? "/usr/sbin/cupsdisable" : "/usr/sbin/cupsenable", "-h",
                                         hostOf(server), printer});
  ASSERT_EQ(done.exitStatus, 0) << done.err;
}

// Wraps the printer's name in an identification and makes an instance of the logical printer kind
// from it and the server's name. The rights are fetched last because they are stored for the
// finished instance.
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

// The instance is freed as soon as the window is open, so the window may not depend on it. For a
// printer that is already open the existing record comes back.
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
  // Calls the menu item's callback directly instead of clicking through the menu; the pumping lets
  // the event loop finish what the close has left pending.
  printer_File_menu_Close_item_CB1(nullptr, record, nullptr);
  pumpWorkFor(100);
}

std::string labelText(Widget label) {
  XmString s = nullptr;
  XtVaGetValues(label, XmNlabelString, &s, nullptr);
  // Both the compound string from the label and the text made from it are copies that have to be
  // freed here. A label without a string gives "".
  char* text = nullptr;
  if (s)
    text = static_cast<char*>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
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

void clickTab(DtbPrinterPrintermainInfo* record, int tab) {
  // The tab record hangs on the parent widget's user data. Tabs count from 1 and buttons from 0,
  // so tab 2 is buttons[1].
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

Widget jobRow(DtbPrinterPrintermainInfo* record, const std::string& server, int id) {
  for (const std::string& name : rowNames(printer_jobTable(record)))
    if (Widget row = rowLabel(printer_jobTable(record), name, server + ":" + std::to_string(id))) return row;
  return nullptr;
}

void selectRow(Widget row) {
  ASSERT_NE(row, nullptr);
  // The pointer first moves away, so that the synced move over the row
  // happens.
  for (int attempt = 0; attempt < 3 && !RowIsSelected(row); ++attempt) {
    commandOutput({"xdotool", "mousemove", "--sync", "0", "0"});
    clickWidget(row);
  }
  ASSERT_TRUE(RowIsSelected(row));
}

void extendSelection(Widget row) {
  ASSERT_NE(row, nullptr);
  // The key stays down for the whole display until keyup, so it is released before the assertion,
  // whose early return would leave Ctrl held for later clicks.
  commandOutput({"xdotool", "keydown", "ctrl"});
  clickWidget(row);
  commandOutput({"xdotool", "keyup", "ctrl"});
  ASSERT_TRUE(RowIsSelected(row));
}

void chooseItem(Widget cascade, Widget item) {
  clickWidget(cascade);
  ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(item); }, 5000));
  pumpWorkFor(200);  // the menu takes the pointer once it is up
  clickWidget(item);
}

Widget toolbarButton(DtbPrinterPrintermainInfo* record, long position) {
  WidgetList buttons = nullptr;
  Cardinal count = 0;
  XtVaGetValues(record->toolbar, XmNchildren, &buttons, XmNnumChildren, &count, nullptr);
  // The position is a number kept in the button's user data, so the match does not depend on the
  // order of the children.
  for (Cardinal i = 0; i < count; ++i) {
    XtPointer at = nullptr;
    XtVaGetValues(buttons[i], XmNuserData, &at, nullptr);
    if (reinterpret_cast<long>(at) == position) return buttons[i];
  }
  return nullptr;
}

void chooseSelected(DtbPrinterPrintermainInfo* record, int downs) {
  // F10 enters the menu bar, Right moves to "Selected", Down posts it at
  // its tear-off control, the next Down reaches Properties.
  std::vector<std::string> keys{"F10", "Right", "Down", "Down"};
  // With downs 1 this is one item past Properties. Which item that is depends on the job: Resume
  // for a held one, Pause for a waiting one.
  for (int i = 0; i < downs; ++i) keys.push_back("Down");
  keys.push_back("Return");
  pressKeys(record->printermain, keys);
}

int ippInteger(const std::string& server, ipp_op_t operation, const char* uri, const char* attribute, int jobId) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  // Job id 0 leaves the attribute out, and the request is then about the printer itself.
  if (jobId) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ipp_t* answer = sendIpp(server, request);
  int value = -1;
  if (answer) {
    // IPP_TAG_ZERO matches an attribute of whatever type, so enums such as job-state are found
    // too. A boolean is read again by the next lookup, which replaces the value.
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


}  // namespace tavelin::test
