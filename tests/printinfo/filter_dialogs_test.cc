// View > Filter... of the domain window, driven with real clicks and keys:
// the printers and jobs lists reload with the name and state chosen in the
// filter dialogs, and Cancel leaves a list as it was.
#include "domain_window_fixture.h"

#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>

#include "TabSet.h"
#include "dialog_warnings.h"
#include "filter_dialogs.h"
#include "sandbox_jobs.h"
#include "spoolview.h"

using namespace tavelin::test;

// The environment is registered while statics are initialised, before main runs the tests.
// GoogleTest takes ownership of it, sets it up ahead of the first test and tears it down after the
// last, so both tests below share one server and its printers.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}, true));

namespace {

constexpr int kPrinters = 1;
constexpr int kJobs = 2;

// Serves operations on a printer and on one of its jobs. With jobId 0 the request names just the
// printer and goes to /admin/, as for the pause below; with a job number it also carries job-id
// and goes to "/", as for the release.
void sendToPrinter(ipp_op_t operation, const std::string& printer, int jobId = 0) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", printer).c_str());
  if (jobId) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* answer = sendIpp("alpha", request, jobId ? "/" : "/admin/");
  // A fatal assertion returns from this helper, not from the test that called it. It keeps a
  // missing answer from reaching the status check below.
  ASSERT_NE(answer, nullptr);
  // Successful IPP statuses, including those that report ignored attributes, are smaller numbers
  // than the redirection codes, so this accepts them and rejects redirections and errors.
  EXPECT_LT(ippGetStatusCode(answer), IPP_STATUS_REDIRECTION_OTHER_SITE) << cupsLastErrorString();
  ippDelete(answer);
}

bool shownOnScreen(Widget w) {
  // An unrealized widget has no window yet, and asking the X server for its attributes would raise
  // an error.
  if (!w || !XtIsRealized(w)) return false;
  XWindowAttributes attributes{};
  XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes);
  // IsViewable requires the window and its ancestors to be mapped, so a mapped window inside an
  // unmapped one does not count.
  return attributes.map_state == IsViewable;
}

// View > Filter... for the active tab; the dialog form once it is shown.
Widget openFilter(DtbDomainDomainmainInfo* record, int tab) {
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }));
  clickWidget(record->menubar_View_item);
  EXPECT_TRUE(pumpWorkUntil([&] { return shownOnScreen(record->View_menu_items[VIEW_FILTER]); }, 5000));
  pumpWorkFor(200);  // the menu takes the pointer once it is up
  clickWidget(record->View_menu_items[VIEW_FILTER]);
  Widget dialog = nullptr;
  // The list state is fetched afresh on each round, because filterDialog may be set some time
  // after the click. It holds the form, while the visibility test is made on the form's parent.
  EXPECT_TRUE(pumpWorkUntil([&] {
    ObjListPointer* list = domain_listState(record, tab);
    dialog = list ? list->filterDialog : nullptr;
    return dialog && shownOnScreen(XtParent(dialog));
  }, 5000));
  pumpWorkFor(300);
  return dialog;
}

// Sorting makes the comparison independent of the order in which the window lists the rows.
std::vector<std::string> sortedRows(DtbDomainDomainmainInfo* record, int tab) {
  std::vector<std::string> rows = rowNames(record, tab);
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

TEST(FilterDialogs, ANameFilterOnPrintersAndCancelLeavesTheListAlone) {
  DtbDomainDomainmainInfo* record = showDomainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->domainmain));
  // Four rows are the unfiltered state. The filter has to bring them down to one, and clearing it
  // at the end has to bring back four.
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowNames(record, kPrinters).size() == 4; }));

  Widget dialog = openFilter(record, kPrinters);
  ASSERT_NE(dialog, nullptr);
  auto* r = recordOfDialog<DtbFilterFilterPrinterDialogInfo>(dialog);
  ASSERT_NE(r, nullptr);
  // An unfiltered list: "No filter" set and the criteria insensitive.
  EXPECT_TRUE(XmToggleButtonGetState(r->choice_none_item));
  EXPECT_FALSE(XtIsSensitive(r->selection_frame));
  XDisplay::screenshot("spoolview-printers-filter-dialog");

  clickWidget(r->choice_all_item);
  pumpWorkFor(100);
  EXPECT_TRUE(XtIsSensitive(r->selection_frame));
  // Name on and status off must give exactly the ALL and NAME flags checked after OK; a STATE flag
  // there would mean that the disabled radio box was still read.
  setToggle(r->name_toggle, true);
  typeInto(r->name_textfield, "p2");
  setToggle(r->status_toggle, false);
  EXPECT_FALSE(XtIsSensitive(r->state_radiobox));
  XDisplay::screenshot("spoolview-printers-filter-dialog-chosen");
  clickWidget(r->ok_button);

  // The old list has four rows, so this cannot hold before the filtered reload has arrived.
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && sortedRows(record, kPrinters) ==
                                                                     std::vector<std::string>{"p2"}; }));
  ObjListPointer* list = domain_listState(record, kPrinters);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->filterDialog, nullptr);
  ASSERT_NE(list->settings, nullptr);
  EXPECT_EQ(list->settings->flags, FILTER_FLAG_ALL | FILTER_FLAG_NAME);

  // Cancel: the list keeps its filter and is not reloaded.
  Widget before = rowLabel(record, kPrinters, "p2");
  dialog = openFilter(record, kPrinters);
  ASSERT_NE(dialog, nullptr);
  r = recordOfDialog<DtbFilterFilterPrinterDialogInfo>(dialog);
  EXPECT_TRUE(XmToggleButtonGetState(r->choice_all_item));
  char* shown = XmTextFieldGetString(r->name_textfield);
  EXPECT_STREQ(shown, "p2");
  XtFree(shown);
  // The choice is changed before Cancel so that there is something to discard; otherwise Cancel
  // and OK would leave the same filter behind.
  clickWidget(r->choice_none_item);
  clickWidget(r->cancel_button);
  // A cancelled dialog gives no event to wait for, so a fixed pause leaves time for an unwanted
  // reload to show up.
  pumpWorkFor(500);
  EXPECT_EQ(domain_listState(record, kPrinters)->filterDialog, nullptr);
  // This compares widgets, not names: a rebuilt row would also read "p2" but would be another
  // label.
  EXPECT_EQ(rowLabel(record, kPrinters, "p2"), before);
  EXPECT_EQ(domain_listState(record, kPrinters)->settings->flags, FILTER_FLAG_ALL | FILTER_FLAG_NAME);

  // "No filter" and OK clears every criterion.
  dialog = openFilter(record, kPrinters);
  r = recordOfDialog<DtbFilterFilterPrinterDialogInfo>(dialog);
  clickWidget(r->choice_none_item);
  clickWidget(r->ok_button);
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowNames(record, kPrinters).size() == 4; }));
  EXPECT_EQ(domain_listState(record, kPrinters)->settings->flags, FILTER_FLAG_NONE);
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(FilterDialogs, AJobFilterOfNameAndStateShowsOnlyTheHeldJob) {
  // p2 stopped: a released job waits there as pending.
  sendToPrinter(IPP_OP_PAUSE_PRINTER, "p2");
  // The three jobs separate the two criteria: the first passes both, the second has the right name
  // but is released below, and the third is held under another name. A filter that ignored either
  // criterion would show two rows.
  const int held = makeHeldJob("alpha", "p2", "flt");
  const int pending = makeHeldJob("alpha", "p2", "flt");
  const int otherHeld = makeHeldJob("alpha", "p2", "other");
  ASSERT_GT(held, 0);
  ASSERT_GT(pending, 0);
  ASSERT_GT(otherHeld, 0);
  sendToPrinter(IPP_OP_RELEASE_JOB, "p2", pending);

  DtbDomainDomainmainInfo* record = showDomainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->domainmain));
  clickAt(record->tabs, 118, -12);
  // The click above goes to a fixed offset, so this confirms that it hit the jobs tab before the
  // keys depend on it.
  ASSERT_EQ(TabGetActiveTab(record->tabs), kJobs);
  // View > Refresh (Up from the first entry wraps to the last) brings the new jobs.
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Up", "Return"});
  // The row "other" belongs to the job made last, so its presence shows that the list was read
  // after all three existed.
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowLabel(record, kJobs, "other"); }));

  Widget dialog = openFilter(record, kJobs);
  ASSERT_NE(dialog, nullptr);
  auto* r = recordOfDialog<DtbFilterFilterJobDialogInfo>(dialog);
  ASSERT_NE(r, nullptr);
  // The window's own jobs: ALL with "Show only my jobs".
  EXPECT_TRUE(XmToggleButtonGetState(r->choice_all_item));
  EXPECT_TRUE(XmToggleButtonGetState(r->owner_toggle));
  setToggle(r->name_toggle, true);
  typeInto(r->name_textfield, "flt");
  setToggle(r->status_toggle, true);
  clickWidget(r->held_item);
  pumpWorkFor(100);
  XDisplay::screenshot("spoolview-job-filter-dialog");
  clickWidget(r->ok_button);

  // Two jobs are called "flt", so the name cannot tell which one is left. The row key can: job 7
  // would be "alpha:7".
  const std::string heldRow = "alpha:" + std::to_string(held);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowNames(record, kJobs) ==
                                                                     std::vector<std::string>{"flt"}; }));
  EXPECT_NE(rowLabel(record, kJobs, "flt", heldRow), nullptr);
  const FilterSettings* settings = domain_listState(record, kJobs)->settings;
  // The owner toggle was found set and left alone, so its flag must survive next to the two
  // criteria chosen here.
  EXPECT_EQ(settings->flags, FILTER_FLAG_ALL | FILTER_FLAG_NAME | FILTER_FLAG_STATE | FILTER_FLAG_OWNER);
  EXPECT_EQ(settings->state, FILTER_STATE_HELD);
  EXPECT_STREQ(settings->owner, ":");
  EXPECT_EQ(ToolkitWarnings::text(), "");
  sendToPrinter(IPP_OP_RESUME_PRINTER, "p2");
}
