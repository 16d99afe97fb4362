// The printer window against real CUPS schedulers, driven by real pointer
// and key input: its properties and devices, the default settings that
// lpadmin sets, Disable and Enable, the jobs of the printer and the
// operations on them (checked on the server), one window per printer, and a
// server that stops while the window is open.
#include "printer_window_fixture.h"

#include <X11/Xlib.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdlib>
#include <thread>

#include "TabSet.h"
#include "dtwidget.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_toolbar.h"
#include "gui_widgets.h"
#include "printer.h"
#include "printer_private.h"
#include "printvalue.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

// Runs printer windows in the test's own process against two sandbox servers, checks what they
// show, and asks the scheduler over IPP whether an operation on a job or printer has arrived.
// Alpha has the printers and the class that most steps share; beta serves the tests that stop the
// server, need a long load or add a printer. A click takes effect only while the event loop is
// pumped, so actions are followed by a wait for their result. Tests that make jobs cancel them at
// the end, because later tests use the same queues.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}, false));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

// The device names shown in the device area.
std::vector<std::string> deviceNames(DtbPrinterPrintermainInfo* record) {
  // Children that exist but are not managed are not on the screen and are left out. The names keep
  // the order of the children, so the tests compare the order as well.
  std::vector<std::string> names;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(record->devices, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i)
    if (XtIsManaged(children[i])) names.push_back(labelText(children[i]));
  return names;
}

// Gives -1 when the server does not answer or has no such job, so a wait for a certain priority
// simply goes on.
int jobPriority(const std::string& server, const std::string& printer, int id) {
  const std::string uri = printerUri(server, printer);
  return ippInteger(server, IPP_OP_GET_JOB_ATTRIBUTES, uri.c_str(), "job-priority", id);
}

// Gives 1 or 0, and -1 without an answer, so a comparison with 0 cannot succeed on a server that
// is down.
int accepting(const std::string& server, const std::string& printer) {
  const std::string uri = printerUri(server, printer);
  return ippInteger(server, IPP_OP_GET_PRINTER_ATTRIBUTES, uri.c_str(), "printer-is-accepting-jobs");
}

}  // namespace

TEST(PrinterWindow, APrinterShowsItsNameSpoolerStateAndDevice) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(labelText(record->name_value), "p1");
  EXPECT_EQ(labelText(record->spooler_value), "alpha");
  EXPECT_EQ(labelText(record->status_value), "idle");
  // A plain printer has one device, named after the printer itself; a class shows one for each
  // member, as the next test checks.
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
  // The menu item switches between two states, so the test needs a printer that accepts jobs at
  // the start. Otherwise the first choice would enable it.
  ASSERT_EQ(accepting("alpha", "p2"), 1);
  // Printer > Disable: the menu posts at Print..., the inactive Save passed.
  pressKeys(record->printermain, {"F10", "Down", "Down", "Return"});
  ASSERT_TRUE(pumpWorkUntil([&] { return accepting("alpha", "p2") == 0; }, 5000))
      << textOf(record->messageArea_textpane);
  EXPECT_EQ(labelText(record->Printer_menu_items[PRINTER_DISABLE]), "Enable");
  // Looking backwards from position 0 makes this a test of the beginning: the text must start with
  // "Disabled, ", and the state that follows is left open.
  EXPECT_EQ(labelText(record->status_value).rfind("Disabled, ", 0), 0u) << labelText(record->status_value);
  // Disable and Enable are one item with a changing label, so the same keys reach it again.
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
  // The second call comes with a new instance of the same printer, so the open window must be
  // found by what the instance names and not by its address.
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
  // The count is exact, and the list also keeps ended jobs. A new test that leaves jobs on p2 of
  // alpha therefore has to run after this one or use another queue.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && rowNames(printer_jobTable(record)).size() == 3; }))
      << rowNames(printer_jobTable(record)).size();
  XDisplay::screenshot("spoolview-printer-jobs");

  // A held job offers Resume: Properties, then Resume.
  selectRow(jobRow(record, "alpha", ids[0]));
  // For a single job just one of Pause and Resume is managed. That is why one Down past Properties
  // reaches Resume here and Pause in the next step.
  EXPECT_FALSE(XtIsManaged(record->Selected_menu_items[JOB_PAUSE]));
  chooseSelected(record, 1);
  // The wait asks the server and not the window, so it ends when the operation has really arrived
  // there.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobState("alpha", "p2", ids[0]) == IPP_JSTATE_PENDING; }, 5000));
  // A reload replaces the row widgets, so the list must be settled first and the row is then
  // looked up again by its id instead of being kept.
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
  // Job priorities in IPP run from 1 to 100, so a promoted job has the highest one.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobPriority("alpha", "p2", ids[2]) == 100; }, 5000));
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }));

  closePrinter(record);
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p2"});
  setPrinterStopped("alpha", "p2", false);
}

namespace {

// Once the question that shell shows is on the screen, clicks its button
// ("" the first action) with the real pointer.  It runs from the event
// loop, so also inside the question's own modal loop; a question that does
// not come is a failure, and one that stays unanswered is taken down.
void answerWhenShown(Widget shell, const std::string& button, const std::string& screenshot, int triesLeft = 100) {
  // Each call sets one timer and, if the question is not up yet, calls itself with one try less:
  // 100 tries of 100 ms give about 10 s. The values are captured by copy because the timer fires
  // after this function has returned.
  afterMs(100, [=] {
    Widget box = XtNameToWidget(shell, "message_popup.message");
    if (!box || !isViewable(XtParent(box))) {
      if (triesLeft > 0) answerWhenShown(shell, button, screenshot, triesLeft - 1);
      else ADD_FAILURE() << "the question did not appear";
      if (triesLeft == 0 && box) XtDestroyWidget(XtParent(box));
      return;
    }
    if (!screenshot.empty()) XDisplay::screenshot(screenshot);
    // The first action is the message box's standard OK child, which Motif gives out by its
    // constant; the other buttons are found by their widget names.
    Widget target =
        button.empty() ? XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON) : XtNameToWidget(box, button.c_str());
    ASSERT_NE(target, nullptr) << button;
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(target, XmNwidth, &width, XmNheight, &height, nullptr);
    // The pointer tool needs screen coordinates, so the middle of the button is translated from
    // the button's own. For a button of 80 by 30 that is the point 40, 15 inside it, moved by the
    // button's place on the screen.
    XtTranslateCoords(target, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
    commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  });
}

}  // namespace

TEST(PrinterWindow, CancelJobAsksFirstAndCancelsTheSelectedJobsOnTheServerOnYes) {
  setPrinterStopped("alpha", "p2", true);
  const struct {
    const char* answer;  // the button clicked in the question ("" is Yes)
    bool cancelled;
  } cases[] = {{"action2", false}, {"", true}};
  // Each pass makes three jobs of its own and clears the queue at its end, so the answer Yes does
  // not start from what No has left.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answer ") + (*c.answer ? c.answer : "Yes"));
    const std::vector<int> ids = makeHeldJobs("alpha", "p2", 3, "going");
    ASSERT_EQ(ids.size(), 3u);
    DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p2");
    ASSERT_NE(record, nullptr);
    clickTab(record, PRINTER_TAB_JOBS);
    ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", ids[2]); }));

    // Two of the three jobs.
    selectRow(jobRow(record, "alpha", ids[0]));
    extendSelection(jobRow(record, "alpha", ids[1]));
    // This widget later tells whether the list was reloaded: after Yes the same job must have a
    // different row widget, after No still this one.
    Widget kept = jobRow(record, "alpha", ids[2]);
    // Two jobs: both Pause and Resume are offered, Properties is not.
    Widget* items = record->Selected_menu_items;
    clickWidget(record->menubar_Selected_item);
    ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(items[JOB_CANCEL]); }, 5000));
    EXPECT_TRUE(XtIsManaged(items[JOB_PAUSE]) && XtIsManaged(items[JOB_RESUME]));
    EXPECT_FALSE(XtIsSensitive(items[JOB_PROPERTIES]));
    for (int item : {JOB_PAUSE, JOB_RESUME, JOB_PROMOTE, JOB_RESUBMIT, JOB_CANCEL})
      EXPECT_TRUE(XtIsSensitive(items[item])) << item;
    pumpWorkFor(200);  // the menu takes the pointer once it is up
    // The answer has to be set up before the click. The question runs a modal loop, and a line
    // after the click might not get its turn until the question is gone.
    answerWhenShown(record->printermain, c.answer, c.cancelled ? "spoolview-printer-cancel-confirmation" : "");
    clickWidget(items[JOB_CANCEL]);

    // After No the jobs are still held, so the wait below is over at once. That nothing happens
    // later either is seen from the pause in the else branch.
    const int expected = c.cancelled ? IPP_JSTATE_CANCELED : IPP_JSTATE_HELD;
    EXPECT_TRUE(pumpWorkUntil([&] { return jobState("alpha", "p2", ids[0]) == expected &&
                                           jobState("alpha", "p2", ids[1]) == expected; }, 5000))
        << jobState("alpha", "p2", ids[0]) << " " << jobState("alpha", "p2", ids[1]);
    // The third job was not selected and stays held with either answer.
    EXPECT_EQ(jobState("alpha", "p2", ids[2]), IPP_JSTATE_HELD);
    if (c.cancelled) {
      // The list follows after the wait: its rows are made anew, and the
      // cancelled jobs are no longer held (or gone).
      ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", ids[2]) &&
                                             jobRow(record, "alpha", ids[2]) != kept; }, 5000));
      for (int id : {ids[0], ids[1]})
        if (Widget row = jobRow(record, "alpha", id)) {
          EXPECT_NE(GetTableEntryState(*GuiStatus, row), 255) << id;
        }
    } else {
      // The program waits updateWaitTime before it reloads a list. Half a second more gives a
      // reload that was wrongly scheduled the time to show itself in a new row widget.
      pumpWorkFor(static_cast<int>(dtb_app_resource_rec.updateWaitTime) + 500);
      EXPECT_EQ(jobRow(record, "alpha", ids[2]), kept) << "the list was reloaded";
    }
    EXPECT_EQ(textOf(record->messageArea_textpane), "");
    closePrinter(record);
    runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p2"});
  }
  setPrinterStopped("alpha", "p2", false);
}

TEST(PrinterWindow, TheUsersRightsOnTheSelectedJobDecideWhichJobItemsAreActive) {
  const int id = makeHeldJob("alpha", "p1", "rights");
  ASSERT_GT(id, 0);
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_JOBS);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", id); }));
  // Each row sets one combination of rights. The owner may work on the job but not promote it,
  // which takes the operate right; the operate right without the view right leaves Properties
  // inactive.
  const struct {
    int privilege;
    bool properties, operate, promote;  // operate: Pause, Resume, Resubmit To..., Cancel Job
  } cases[] = {
      {PRIVILEGE_VIEW, true, false, false},
      {PRIVILEGE_VIEW | PRIVILEGE_OWNER, true, true, false},
      {PRIVILEGE_VIEW | PRIVILEGE_OPERATE, true, true, true},
      {PRIVILEGE_OPERATE, false, true, true},
  };
  Widget* items = record->Selected_menu_items;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.privilege);
    Widget row = jobRow(record, "alpha", id);
    ObjectInstance* job = nullptr;
    XtVaGetValues(row, XmNuserData, &job, nullptr);
    ASSERT_NE(job, nullptr);
    // The right is written straight into the job instance behind the row, so the server has no
    // part in it. A reload would bring new instances with their own rights, so the list must not
    // be refreshed between here and the checks.
    job->privilege = c.privilege;
    if (!RowIsSelected(row)) selectRow(row);
    // From the second pass on the row is already selected, so opening the menu is what has to
    // bring the items into line with the new rights.
    clickWidget(record->menubar_Selected_item);
    ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(items[JOB_CANCEL]); }, 5000));
    EXPECT_EQ(XtIsSensitive(items[JOB_PROPERTIES]) == True, c.properties);
    // The job is held, so of the pair Pause and Resume it is Resume that is offered and checked.
    for (int item : {JOB_RESUME, JOB_RESUBMIT, JOB_CANCEL})
      EXPECT_EQ(XtIsSensitive(items[item]) == True, c.operate) << item;
    EXPECT_EQ(XtIsSensitive(items[JOB_PROMOTE]) == True, c.promote);
    pressKeys(record->printermain, {"Escape", "Escape"});
    // The pointer leaves the cascade, so that the next synced move to it happens.
    commandOutput({"xdotool", "mousemove", "0", "0"});
  }
  closePrinter(record);
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p1"});
}

TEST(PrinterWindow, ClosingTheWindowDuringALoadEndsTheLoad) {
  // Answers of one job each: the load takes one work-procedure call per job
  // (a printer of its own: the list keeps the ended jobs).
  const std::vector<int> ids = makeHeldJobs("beta", "p2", 12, "loading");
  ASSERT_EQ(ids.size(), 12u);
  showDomainWindow();
  // The limit is a setting of the whole program. It is put back at the end, or the windows of
  // later tests would load their jobs one at a time too.
  const int countLimit = dtb_app_resource_rec.countLimit;
  dtb_app_resource_rec.countLimit = 1;
  ObjectInstance* printer = printerInstance("beta", "p2");
  // The window is opened directly and not through openPrinter, whose waiting could let the whole
  // load finish before the close.
  DtbPrinterPrintermainInfo* record = printer_openWindow(printer);
  API__FreeObjectInstance(*GuiStatus, printer);
  ASSERT_NE(record, nullptr);
  // Stops at the first row: the load has then begun, with more of the twelve jobs still to come.
  ASSERT_TRUE(pumpWorkUntil([&] { return rowNames(printer_jobTable(record)).size() >= 1; }));
  ObjListPointer* list = printer_jobListState(record);
  ASSERT_NE(list, nullptr);
  // A zero here would mean that the load is already over, and the close below would then test
  // nothing.
  EXPECT_NE(list->workProc, 0u) << "the load ended before the window closed";
  const int open = ActiveCount();
  closePrinter(record);
  // Half a second of pumping gives a work procedure that outlived its window the chance to run and
  // show the failure.
  pumpWorkFor(500);
  EXPECT_EQ(ActiveCount(), open - 1);
  dtb_app_resource_rec.countLimit = countLimit;
  runProgram({"/usr/bin/cancel", "-h", hostOf("beta"), "-a", "p2"});
}

TEST(PrinterWindow, ASwitchOfTabsLeavesNoJobSelected) {
  const int id = makeHeldJob("alpha", "p1", "picked");
  ASSERT_GT(id, 0);
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_JOBS);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", id); }));
  // Both other tabs are visited, each time with a fresh selection, so that leaving towards one of
  // them is not taken as proof for the other.
  for (int tab : {PRINTER_TAB_PROPERTIES, PRINTER_TAB_SETTINGS}) {
    SCOPED_TRACE(tab);
    Widget row = jobRow(record, "alpha", id);
    selectRow(row);
    clickTab(record, tab);
    EXPECT_FALSE(XtIsSensitive(record->menubar_Selected_item));
    clickTab(record, PRINTER_TAB_JOBS);
    // The menu bar's menu and the jobs menu each have a selection count, and the row has its own
    // mark. All three must be cleared, or a menu could still act on a job that looks unselected.
    EXPECT_EQ(SelectedItemCount(record->Selected_menu), 0);
    EXPECT_EQ(SelectedItemCount(record->jobs_menu), 0);
    EXPECT_FALSE(RowIsSelected(row));
    // On the Jobs tab the menu itself opens again, but with nothing selected its items must be
    // inactive.
    clickWidget(record->menubar_Selected_item);
    ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(record->Selected_menu_items[JOB_CANCEL]); }, 5000));
    for (int item : {JOB_PROPERTIES, JOB_PAUSE, JOB_RESUME, JOB_PROMOTE, JOB_RESUBMIT, JOB_CANCEL})
      EXPECT_FALSE(XtIsSensitive(record->Selected_menu_items[item])) << item;
    pressKeys(record->printermain, {"Escape", "Escape"});
  }
  closePrinter(record);
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p1"});
}

namespace {

// A missing toggle counts as not set, so a name that toggleNamed does not find fails an
// expectation of true instead of crashing the test.
bool toggleSet(Widget toggle) { return toggle && XmToggleButtonGetState(toggle); }

// The toggle of a radio box with that name.
Widget toggleNamed(Widget box, const char* name) {
  // Compares the widget name and not the label on the screen, and passes over children that are
  // not toggles.
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(box, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i)
    if (XmIsToggleButton(children[i]) && std::string(XtName(children[i])) == name) return children[i];
  return nullptr;
}

Pixmap labelPixmap(Widget label) {
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  XtVaGetValues(label, XmNlabelPixmap, &pixmap, nullptr);
  return pixmap;
}

// The picture of that image file as the label's colours give it.
Pixmap picturePixmap(Widget label, const char* image) {
  // The tests compare pixmap ids and not pixels, so they count on the same image in the same
  // label's colours giving the same id again.
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  EXPECT_EQ(dtb_cvt_image_file_to_pixmap(label, image, &pixmap), 0) << image;
  return pixmap;
}

// The text shown in a combo box ("" when nothing is selected).
std::string comboText(Widget combo) {
  char* text = nullptr;
  DtComboBoxGetSelectedItem(combo, &text);
  std::string shown = text ? text : "";
  XtFree(text);
  return shown;
}

// The items belong to the list inside the combo box. Motif returns its own table here and not a
// copy, so nothing is freed.
std::vector<std::string> comboItems(Widget combo) {
  XmStringTable items = nullptr;
  int count = 0;
  XtVaGetValues(dtw_ComboBoxList(combo), XmNitems, &items, XmNitemCount, &count, nullptr);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(xmStringText(items[i]));
  return texts;
}

// Gives a PPD queue of beta a stapler: the queue's own PPD with the
// finishing that CUPS lists for it, put back through lpadmin.
void addStapler(const std::string& printer) {
  // The server's own file is only read. The extended copy goes through lpadmin, so the scheduler
  // takes it in as a new PPD for the queue.
  const std::string ppd = CupsSandbox::current()->serverDir("beta") + "/ppd/" + printer + ".ppd";
  const std::string stapled = CupsSandbox::current()->serverDir("beta") + "/" + printer + "-stapled.ppd";
  std::ifstream in(ppd);
  ASSERT_TRUE(in) << ppd;
  std::ofstream out(stapled);
  // The first added line ties the IPP finishing 4 to the choice SinglePortrait of the new option.
  // The option's own default is None, so a staple shown in the window later comes from the default
  // that lpadmin sets.
  out << in.rdbuf()
      << "*cupsIPPFinishings 4/staple: \"*StapleLocation SinglePortrait\"\n"
         "*OpenUI *StapleLocation/Staple: PickOne\n"
         "*OrderDependency: 10 AnySetup *StapleLocation\n"
         "*DefaultStapleLocation: None\n"
         "*StapleLocation None/None: \"\"\n"
         "*StapleLocation SinglePortrait/Top Left: \"\"\n"
         "*CloseUI: *StapleLocation\n";
  // Closing writes out what is still buffered; lpadmin would otherwise read a file that lacks its
  // end.
  out.close();
  const ProgramResult done = runProgram({"/usr/sbin/lpadmin", "-h", hostOf("beta"), "-p", printer, "-P", stapled});
  ASSERT_EQ(done.exitStatus, 0) << done.err;
}

}  // namespace

TEST(PrinterWindow, TheDefaultSettingsThatLpadminSetAreShown) {
  // A PostScript printer with its duplexer installed and a stapler, and
  // its defaults.
  const ProgramResult added = runProgram({"/usr/sbin/lpadmin", "-h", hostOf("beta"), "-p", "duplex", "-E", "-v",
                                          "file:///dev/null", "-m", "drv:///sample.drv/generic.ppd", "-o",
                                          "Option1=True"});
  ASSERT_EQ(added.exitStatus, 0) << added.err;
  // The stapler has to be in the PPD before the next call sets a finishing as the default.
  addStapler("duplex");
  // In IPP orientation 4 is landscape and finishing 4 is staple. These values come back below as
  // the landscape toggle, the duplex toggle, "2 up", three copies and "Staple".
  const ProgramResult set = runProgram({"/usr/sbin/lpadmin", "-h", hostOf("beta"), "-p", "duplex", "-o",
                                        "copies-default=3", "-o", "sides-default=two-sided-long-edge", "-o",
                                        "number-up-default=2", "-o", "orientation-requested-default=4", "-o",
                                        "finishings-default=4"});
  ASSERT_EQ(set.exitStatus, 0) << set.err;
  DtbPrinterPrintermainInfo* record = openPrinter("beta", "duplex");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_SETTINGS);
  // The first category is up as soon as the tab opens, so it is checked here and left out of the
  // loop.
  EXPECT_TRUE(XtIsManaged(record->category_pages[0]));
  XDisplay::screenshot("spoolview-printer-settings-packaging");

  const struct {
    int category;
    const char* screenshot;
  } pages[] = {{CATEGORY_CONTROLS, "controls"}, {CATEGORY_IMAGE, "image"}, {CATEGORY_LAYOUT, "layout"},
               {CATEGORY_OUTPUT, "output"}};
  for (const auto& page : pages) {
    // Categories count from 1, buttons and pages from 0. Category 3 is the button at index 2, and
    // the inner loop expects the page at index 2 to be managed and the others not.
    clickWidget(record->category_buttons[page.category - 1]);
    for (int i = 0; i < CATEGORY_COUNT; ++i) EXPECT_EQ(XtIsManaged(record->category_pages[i]), i + 1 == page.category);
    XDisplay::screenshot(std::string("spoolview-printer-settings-") + page.screenshot);
  }
  // Widgets keep their values while their page is not managed, so the values of the different
  // pages can be read together here.
  EXPECT_EQ(dtw_SpinBoxPosition(record->copies), 3);
  EXPECT_TRUE(toggleSet(toggleNamed(record->sides, "duplex")));
  EXPECT_TRUE(toggleSet(record->landscape));
  EXPECT_FALSE(toggleSet(record->portrait));
  EXPECT_EQ(labelPixmap(record->orientation_picture), picturePixmap(record->orientation_picture, "landscape.m.pm"));
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(record->number_up, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // Asserted because the fixed index below stands for "2 up" only while the box has these seven
  // children.
  ASSERT_EQ(count, 7u);
  EXPECT_TRUE(toggleSet(children[4]));  // "2 up"
  // The Output page's boxes: the printer's choices, its default chosen;
  // CUPS types the documents itself ("[Auto Detect]").
  const struct {
    Widget combo;
    const char* offered;
    const char* shown;
  } boxes[] = {{record->finishing, "Staple", "Staple"},
               {record->document_format, "PDF", "[Auto Detect]"},
               {record->media, "ISO A4 White", "NA Letter White"}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(XtName(box.combo));
    const std::vector<std::string> items = comboItems(box.combo);
    // For the document format and the media the entry looked for is not the one shown, so a list
    // that held nothing but its default would fail.
    EXPECT_NE(std::find(items.begin(), items.end(), box.offered), items.end());
    EXPECT_EQ(comboText(box.combo), box.shown);
    EXPECT_TRUE(XtIsSensitive(box.combo));
  }
  // Read-only: no change marker shows.
  for (Widget marker : {record->sides_Changed_line, record->orientation_Changed_line, record->number_up_Changed_line,
                        record->copies_Changed_line})
    EXPECT_FALSE(XtIsManaged(marker));
  closePrinter(record);
}

TEST(PrinterWindow, APrinterWithoutDefaultsKeepsItsChoicesUnset) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  // Boxes with nothing preset show the item that stands for no value.
  EXPECT_EQ(comboText(record->finishing), "None");
  EXPECT_EQ(comboText(record->document_format), "[Auto Detect]");
  EXPECT_EQ(comboText(record->input_tray), "[Let System Select]");
  // Without an orientation the picture is the plain page, where the landscape default of the
  // previous test gives another image.
  EXPECT_EQ(labelPixmap(record->orientation_picture), picturePixmap(record->orientation_picture, "1up.m.pm"));
  EXPECT_EQ(dtw_SpinBoxPosition(record->copies), 1);
  EXPECT_EQ(dtw_SpinBoxPosition(record->retention), 0);
  EXPECT_FALSE(toggleSet(record->shift_toggle));
  // Starts at -1 so that the 0 expected below must have been read from the widget.
  int value = -1;
  XtVaGetValues(record->x_shift, XmNvalue, &value, nullptr);
  EXPECT_EQ(value, 0);
  closePrinter(record);
}

TEST(PrinterWindow, AServerThatStopsWhileTheWindowIsOpenIsReportedWithoutAHang) {
  DtbPrinterPrintermainInfo* record = openPrinter("beta", "p1");
  ASSERT_NE(record, nullptr);
  // The server goes down after the window is complete, so the Refresh below is what meets the
  // failure.
  ASSERT_TRUE(CupsSandbox::current()->stopServer("beta"));
  Widget refresh = toolbarButton(record, TOOLBAR_REFRESH);
  ASSERT_NE(refresh, nullptr);
  clickWidget(refresh);
  ASSERT_TRUE(pumpWorkUntil(
      [&] {
        // The dialog is looked for by its title from inside the pumped wait, because the event
        // loop has to keep running for the dialog to appear.
        return !commandOutput({"xdotool", "search", "--onlyvisible", "--name", "^Communication Failure$"}).empty();
      },
      15000));
  pumpWorkFor(300);
  XDisplay::screenshot("spoolview-printer-server-stopped");
  // The state shown before the stop must not stay on the screen as if it still held.
  EXPECT_EQ(labelText(record->status_value), "unknown");
  // The job list's failure is a line of the message area.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }, 15000));
  EXPECT_NE(textOf(record->messageArea_textpane).find("beta"), std::string::npos)
      << textOf(record->messageArea_textpane);
  // The tests of this program share beta, so it is brought back before the window closes.
  ASSERT_TRUE(CupsSandbox::current()->startServer("beta"));
  closePrinter(record);
}
