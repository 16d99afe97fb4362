// The dialogs of the printer window, chosen with real clicks and keys: the
// job filter on the window's own job list, "Choose New Printer" moving a job
// of the window (checked on the server), and the About dialog.
#include "printer_window_fixture.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/List.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>

#include "TabSet.h"
#include "dialog_warnings.h"
#include "filter_dialogs.h"
#include "gui_about.h"
#include "gui_registry.h"
#include "gui_toolbar.h"
#include "resubmit_dialog.h"
#include "sandbox_jobs.h"
#include "spoolview.h"

using namespace tavelin::test;

// Drives the dialogs in the test's own process: a test opens a printer window, clicks or types
// with real input, and pumps the event loop until the expected state shows, since the toolkit does
// nothing while the loop is not running. The tests share one server and its printers, so those
// that stop p2 cancel the jobs and start it again at their end. The resubmit tests look for their
// own jobs by id and do not count rows.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}, false));

namespace {

// Frees a held job with an IPP request in the name of the CUPS user. An answer can arrive and
// still carry an error, so its status is checked too; the successful codes lie below the
// redirection range. A failed ASSERT leaves this helper but not the calling test.
void releaseJob(const std::string& printer, int id) {
  ipp_t* request = ippNewRequest(IPP_OP_RELEASE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", printer).c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* answer = sendIpp("alpha", request);
  ASSERT_NE(answer, nullptr);
  EXPECT_LT(ippGetStatusCode(answer), IPP_STATUS_REDIRECTION_OTHER_SITE) << cupsLastErrorString();
  ippDelete(answer);
}

// The rows' job ids ("alpha:7"), sorted.
std::vector<std::string> jobIds(DtbPrinterPrintermainInfo* record) {
  // Finds the ids by trial: each row is asked for a label that reads alpha:1 up to alpha:199.
  std::vector<std::string> ids;
  Widget table = printer_jobTable(record);
  for (const std::string& name : rowNames(table))
    for (int id = 1; id < 200; ++id)
      if (rowLabel(table, name, "alpha:" + std::to_string(id))) ids.push_back("alpha:" + std::to_string(id));
  // The sort has to come before unique, which drops equal neighbours only; an id found under two
  // row names then counts once.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// Gives the expected side of a comparison with jobIds, in the same text form and order. The order
// is that of text, not of numbers: 9 and 10 give alpha:10 before alpha:9, just as in jobIds.
std::vector<std::string> idsOf(std::vector<int> ids) {
  std::vector<std::string> texts;
  for (int id : ids) texts.push_back("alpha:" + std::to_string(id));
  std::sort(texts.begin(), texts.end());
  return texts;
}

// View > Filter... of the window; the dialog form once it is shown (NULL
// when none came).
Widget openFilter(DtbPrinterPrintermainInfo* record) {
  EXPECT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }));
  chooseItem(record->menubar_View_item, record->View_menu_items[VIEW_FILTER]);
  Widget dialog = nullptr;
  // The list state is fetched anew on each pass, because the dialog's pointer appears in it only
  // after the menu item has done its work.
  pumpWorkUntil([&] {
    ObjListPointer* list = printer_jobListState(record);
    dialog = list ? list->filterDialog : nullptr;
    return dialog && isViewable(XtParent(dialog));
  }, 5000);
  pumpWorkFor(300);
  return dialog;
}

// The filter dialogs that are alive under the window's shell.
int filterShells(DtbPrinterPrintermainInfo* record) {
  // Xt destroys widgets in two phases, and a popup stays in the shell's list until the second. One
  // already marked as being destroyed is therefore skipped, or a dialog that was just closed would
  // still count.
  int count = 0;
  for (Cardinal i = 0; i < record->printermain->core.num_popups; ++i)
    if (std::string(XtName(record->printermain->core.popup_list[i])) == "filter_dialog" &&
        !record->printermain->core.popup_list[i]->core.being_destroyed)
      ++count;
  return count;
}

}  // namespace

TEST(PrinterDialogs, AJobFilterOfNameAndStateShowsOnlyTheMatchingJobsOfTheWindow) {
  setPrinterStopped("alpha", "p2", true);  // a released job waits as pending
  // Three jobs that tell the criteria apart: the first has both the name and the state, the second
  // the name alone, the third the state alone. ALL must leave the first, ONE OR MORE must show all
  // three.
  const int held = makeHeldJob("alpha", "p2", "flt");
  const int pending = makeHeldJob("alpha", "p2", "flt");
  const int otherHeld = makeHeldJob("alpha", "p2", "other");
  ASSERT_GT(held, 0);
  ASSERT_GT(pending, 0);
  ASSERT_GT(otherHeld, 0);
  releaseJob("p2", pending);

  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p2");
  ASSERT_NE(record, nullptr);
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->printermain));
  clickTab(record, PRINTER_TAB_JOBS);
  // The ids must match exactly before the filter is touched, so that a job missing later was taken
  // out by the filter and not by an unfinished load.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobIds(record) == idsOf({held, pending, otherHeld}); }))
      << jobIds(record).size();

  Widget dialog = openFilter(record);
  ASSERT_NE(dialog, nullptr);
  auto* r = recordOfDialog<DtbFilterFilterJobDialogInfo>(dialog);
  ASSERT_NE(r, nullptr);
  // A new window's list is not filtered.
  EXPECT_TRUE(XmToggleButtonGetState(r->choice_none_item));
  EXPECT_FALSE(XtIsSensitive(r->selection_frame));
  // Filter... again while the dialog is open shows no second one.
  chooseItem(record->menubar_View_item, record->View_menu_items[VIEW_FILTER]);
  pumpWorkFor(300);
  EXPECT_EQ(printer_jobListState(record)->filterDialog, dialog);
  EXPECT_EQ(filterShells(record), 1);

  // Cancel leaves the list as it was: no reload.
  Widget before = jobRow(record, "alpha", held);
  // The choice is changed first so that Cancel has something to drop. A load makes new row
  // widgets, so finding the same widget for the held job afterwards means that no load ran.
  clickWidget(r->choice_all_item);
  clickWidget(r->cancel_button);
  pumpWorkFor(500);
  EXPECT_EQ(printer_jobListState(record)->filterDialog, nullptr);
  EXPECT_EQ(jobRow(record, "alpha", held), before);
  EXPECT_EQ(printer_jobListState(record)->settings->flags, FILTER_FLAG_NONE);

  // ALL of the name "flt" and the state Held: the held "flt" job only.
  dialog = openFilter(record);
  ASSERT_NE(dialog, nullptr);
  // The record belongs to one dialog, and the earlier one is gone after Cancel, so it is taken
  // again from the new form.
  r = recordOfDialog<DtbFilterFilterJobDialogInfo>(dialog);
  ASSERT_NE(r, nullptr);
  clickWidget(r->choice_all_item);
  pumpWorkFor(100);
  EXPECT_TRUE(XtIsSensitive(r->selection_frame));
  setToggle(r->name_toggle, true);
  typeInto(r->name_textfield, "flt");
  // With the owner criterion off, just name and state are in force, which is what the flags
  // checked after OK must show.
  setToggle(r->owner_toggle, false);
  setToggle(r->status_toggle, true);
  clickWidget(r->held_item);
  pumpWorkFor(100);
  XDisplay::screenshot("spoolview-printer-job-filter-dialog");
  clickWidget(r->ok_button);
  // The ids are part of the wait because jobsLoaded alone is also true of the old list before a
  // new load has begun.
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobIds(record) == idsOf({held}); }))
      << jobIds(record).size();
  const FilterSettings* settings = printer_jobListState(record)->settings;
  EXPECT_EQ(settings->flags, FILTER_FLAG_ALL | FILTER_FLAG_NAME | FILTER_FLAG_STATE);
  EXPECT_EQ(settings->state, FILTER_STATE_HELD);
  EXPECT_EQ(printer_jobListState(record)->filterDialog, nullptr);
  EXPECT_EQ(filterShells(record), 0);

  // Refresh keeps the filter; ONE OR MORE of the same criteria adds the
  // pending "flt" job and the held "other" one.
  chooseItem(record->menubar_View_item, record->View_menu_items[VIEW_REFRESH]);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }));
  EXPECT_EQ(jobIds(record), idsOf({held}));
  dialog = openFilter(record);
  ASSERT_NE(dialog, nullptr);
  r = recordOfDialog<DtbFilterFilterJobDialogInfo>(dialog);
  ASSERT_NE(r, nullptr);
  // The reopened dialog starts from the filter in force, so only the choice has to change below;
  // name and state are not entered again.
  EXPECT_TRUE(XmToggleButtonGetState(r->held_item));
  clickWidget(r->choice_any_item);
  pumpWorkFor(100);
  clickWidget(r->ok_button);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobIds(record) == idsOf({held, pending, otherHeld}); }))
      << jobIds(record).size();
  EXPECT_EQ(ToolkitWarnings::text(), "");
  closePrinter(record);
  // The jobs go before the printer starts, or p2 would print the released one.
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p2"});
  setPrinterStopped("alpha", "p2", false);
}

TEST(PrinterDialogs, ClosingTheWindowWithItsFilterDialogOpenTakesTheDialogAlong) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_JOBS);
  ASSERT_NE(openFilter(record), nullptr);
  // Counted while the dialog is open, and the count must fall by exactly one: the window has an
  // entry in it, the dialog none of its own.
  const int open = ActiveCount();
  closePrinter(record);
  EXPECT_EQ(ActiveCount(), open - 1);
}

namespace {

}  // namespace

TEST(PrinterDialogs, ResubmitToMovesTheSelectedJobsOfTheWindowToTheChosenPrinter) {
  setPrinterStopped("alpha", "p2", true);
  const std::vector<int> ids = makeHeldJobs("alpha", "p2", 3, "moving");
  ASSERT_EQ(ids.size(), 3u);
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p2");
  ASSERT_NE(record, nullptr);
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->printermain));
  clickTab(record, PRINTER_TAB_JOBS);
  // (The list also shows the ended jobs of earlier tests.)
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", ids[2]); }));

  // Nothing selected: the item is inactive.
  clickWidget(record->menubar_Selected_item);
  ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(record->Selected_menu_items[JOB_CANCEL]); }, 5000));
  EXPECT_FALSE(XtIsSensitive(record->Selected_menu_items[JOB_RESUBMIT]));
  pressKeys(record->printermain, {"Escape", "Escape"});

  // The first two jobs, the second with a Ctrl click.
  selectRow(jobRow(record, "alpha", ids[0]));
  extendSelection(jobRow(record, "alpha", ids[1]));
  ASSERT_EQ(SelectedItemCount(record->Selected_menu), 2);
  chooseItem(record->menubar_Selected_item, record->Selected_menu_items[JOB_RESUBMIT]);

  // The program has one record for this dialog. Its initialized flag tells the tests whether the
  // dialog is up: true once it is built, false again after the move is done.
  DtbResubmitResubmitDialogInfo* r = &dtb_resubmit_resubmit_dialog;
  ASSERT_TRUE(pumpWorkUntil([&] { return r->initialized && isViewable(r->dialog); }, 10000))
      << textOf(record->messageArea_textpane);
  pumpWorkFor(300);
  char* from = XmTextFieldGetString(r->from_name_textfield);
  // Jobs 7 and 8 would read "7, 8" here.
  EXPECT_STREQ(from, (std::to_string(ids[0]) + ", " + std::to_string(ids[1])).c_str());
  XtFree(from);
  // OK stays inactive until a destination is picked from the list, so the click on it below has to
  // wait for that change.
  EXPECT_FALSE(XtIsSensitive(r->ok_button));
  ASSERT_TRUE(clickListItem(r->printer_list, "p1"));
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsSensitive(r->ok_button) == True; }, 5000));
  XDisplay::screenshot("spoolview-printer-resubmit-dialog");
  clickWidget(r->ok_button);

  // The jobs are asked for through p1, and the end of the printer URI that the scheduler returns
  // tells where each one is now. The third job was not selected and must still be on p2.
  for (int i : {0, 1})
    EXPECT_TRUE(pumpWorkUntil([&] { return jobPrinterUri("alpha", "p1", ids[i]).ends_with("/printers/p1"); }, 10000))
        << jobPrinterUri("alpha", "p1", ids[i]);
  EXPECT_TRUE(jobPrinterUri("alpha", "p2", ids[2]).ends_with("/printers/p2"));
  EXPECT_TRUE(pumpWorkUntil([&] { return !r->initialized; }, 5000));
  // The window's list follows: of the three only the job left on p2.
  EXPECT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && !jobRow(record, "alpha", ids[0]) &&
                                         !jobRow(record, "alpha", ids[1]) && jobRow(record, "alpha", ids[2]); },
                            10000));
  EXPECT_EQ(textOf(record->messageArea_textpane), "");
  EXPECT_EQ(ToolkitWarnings::text(), "");
  closePrinter(record);
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p1", "p2"});
  setPrinterStopped("alpha", "p2", false);
}

TEST(PrinterDialogs, ResubmitToStillMovesTheJobWhenTheWindowsListReloadsMeanwhile) {
  setPrinterStopped("alpha", "p2", true);
  const int id = makeHeldJob("alpha", "p2", "reloaded");
  ASSERT_GT(id, 0);
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p2");
  ASSERT_NE(record, nullptr);
  clickTab(record, PRINTER_TAB_JOBS);
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", id); }));
  selectRow(jobRow(record, "alpha", id));
  chooseItem(record->menubar_Selected_item, record->Selected_menu_items[JOB_RESUBMIT]);
  DtbResubmitResubmitDialogInfo* r = &dtb_resubmit_resubmit_dialog;
  ASSERT_TRUE(pumpWorkUntil([&] { return r->initialized && isViewable(r->dialog); }, 10000));
  pumpWorkFor(300);

  // The tool bar's Refresh: the list, its selection and its rows are made anew.
  Widget before = jobRow(record, "alpha", id);
  clickWidget(toolbarButton(record, TOOLBAR_REFRESH));
  ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && jobRow(record, "alpha", id) &&
                                         jobRow(record, "alpha", id) != before; }));
  // The window has no selection left at this point, so the move can only succeed with the jobs
  // that the dialog took over when it was opened.
  EXPECT_EQ(SelectedItemCount(record->Selected_menu), 0);

  ASSERT_TRUE(clickListItem(r->printer_list, "p1"));
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsSensitive(r->ok_button) == True; }, 5000));
  clickWidget(r->ok_button);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobPrinterUri("alpha", "p1", id).ends_with("/printers/p1"); }, 10000))
      << jobPrinterUri("alpha", "p1", id);
  EXPECT_TRUE(pumpWorkUntil([&] { return !r->initialized; }, 5000));
  EXPECT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record) && !jobRow(record, "alpha", id); }, 10000));
  closePrinter(record);
  runProgram({"/usr/bin/cancel", "-h", hostOf("alpha"), "-a", "p1", "p2"});
  setPrinterStopped("alpha", "p2", false);
}

TEST(PrinterDialogs, HelpAboutShowsTheProgramsAboutDialog) {
  DtbPrinterPrintermainInfo* record = openPrinter("alpha", "p1");
  ASSERT_NE(record, nullptr);
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->printermain));
  chooseItem(record->menubar_Help_item, record->Help_menu_items[PRINTER_HELP_ABOUT]);
  DtbAboutBoxAboutDialogInfo* about = &dtb_about_box_about_dialog;
  ASSERT_TRUE(pumpWorkUntil([&] { return about->initialized && isViewable(about->dialog); }, 5000));
  pumpWorkFor(300);
  char* title = nullptr;
  // The title is the shell's own string and not a copy, so it is not freed, unlike the text from
  // XmTextFieldGetString.
  XtVaGetValues(about->dialog, XmNtitle, &title, nullptr);
  EXPECT_STREQ(title, "About Tavelin Printer Information");
  XDisplay::screenshot("spoolview-printer-about-dialog");
  clickWidget(about->ok_btn);
  // Closing shows in the form no longer being managed, where the resubmit tests wait for
  // initialized to turn false.
  EXPECT_TRUE(pumpWorkUntil([&] { return !XtIsManaged(about->dialog_shellform); }, 5000));
  EXPECT_EQ(ToolkitWarnings::text(), "");
  closePrinter(record);
}
