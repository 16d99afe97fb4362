// Pause, resume, promote and cancel of real jobs from the domain window's
// Selected menu, chosen with real clicks and keys, checked on the server.
#include "domain_window_fixture.h"

#include <cups/cups.h>

#include <cstdlib>

#include "TabSet.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}, true));

namespace {

constexpr int kJobs = 2;

// One attribute of a job of alpha's p1 as the server tells it (-1 when absent).
int jobInteger(int id, const char* attribute) { return tavelin::test::jobInteger("alpha", "p1", id, attribute); }

// Stops or starts a printer of alpha, straight over IPP.
void setPrinterPaused(const std::string& printer, bool paused) {
  EXPECT_TRUE(tavelin::test::setPrinterPaused("alpha", printer, paused));
}

// Selected menu, the n-th entry that the keyboard reaches (0 the first).
void chooseSelected(DtbDomainDomainmainInfo* record, int n) {
  std::vector<std::string> keys = {"F10", "Right", "Down"};
  for (int i = 0; i < n; ++i) keys.emplace_back("Down");
  keys.emplace_back("Return");
  pressKeys(record->domainmain, keys);
}

// Clicks the job's row once the jobs list is loaded; the row's label.
Widget selectJob(DtbDomainDomainmainInfo* record, const std::string& id) {
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowLabel(record, kJobs, "ops", id); }));
  Widget label = rowLabel(record, kJobs, "ops", id);
  if (label) clickWidget(label);
  return label;
}

}  // namespace

TEST(DomainOperations, PauseResumePromoteAndCancelAJob) {
  // The printer is stopped, so that a released job waits instead of printing.
  setPrinterPaused("p1", true);
  const int id = makeHeldJob("alpha", "p1", "ops");
  ASSERT_GT(id, 0);
  const std::string rowId = "alpha:" + std::to_string(id);

  DtbDomainDomainmainInfo* record = showDomainWindow();
  clickAt(record->tabs, 118, -12);
  ASSERT_EQ(TabGetActiveTab(record->tabs), kJobs);

  // A held job offers Resume: Properties, Resume, ...
  ASSERT_NE(selectJob(record, rowId), nullptr);
  EXPECT_FALSE(XtIsManaged(record->Selected_menu_items[SEL_PAUSE]));
  chooseSelected(record, 1);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobInteger(id, "job-state") == IPP_JSTATE_PENDING; }, 5000));

  // Now pending: Pause holds it again.
  ASSERT_NE(selectJob(record, rowId), nullptr);
  EXPECT_TRUE(XtIsManaged(record->Selected_menu_items[SEL_PAUSE]));
  chooseSelected(record, 1);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobInteger(id, "job-state") == IPP_JSTATE_HELD; }, 5000));

  // Promote: Properties, Resume, Promote.
  ASSERT_NE(selectJob(record, rowId), nullptr);
  chooseSelected(record, 2);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobInteger(id, "job-priority") == 100; }, 5000));
  XDisplay::screenshot("spoolview-domain-job-selected");

  // Cancel Job (Properties, Resume, Promote, Resubmit To..., Cancel Job)
  // asks first in a modal dialog (its own event loop runs
  // meanwhile); its default answer is Yes, given with the key Return.
  Widget before = selectJob(record, rowId);
  ASSERT_NE(before, nullptr);
  afterMs(1500, [] {
    XDisplay::screenshot("spoolview-domain-cancel-confirmation");
    const std::string dialog = commandOutput({"xdotool", "search", "--name", "^Cancel Job Confirmation$"});
    commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(std::strtoul(dialog.c_str(), nullptr, 10))});
    commandOutput({"xdotool", "key", "Return"});
  });
  chooseSelected(record, 4);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobInteger(id, "job-state") == IPP_JSTATE_CANCELED; }, 5000));
  // The list follows after the wait: the job's row is made anew, no longer
  // held (or gone, where the list leaves ended jobs out).
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowLabel(record, kJobs, "ops", rowId) != before; }, 5000));
  if (Widget after = rowLabel(record, kJobs, "ops", rowId)) {
    EXPECT_NE(GetTableEntryState(*GuiStatus, after), 255);
  }
  EXPECT_EQ(messageText(record), "");

  // The server refuses to promote a job that has ended: its reason reaches
  // the message area and the list keeps its jobs.
  if (rowLabel(record, kJobs, "ops", rowId)) {
    const size_t rows = rowNames(record, kJobs).size();
    ASSERT_NE(selectJob(record, rowId), nullptr);
    chooseSelected(record, 2);
    EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && linesMentioning(record, rowId) == 1; }, 5000))
        << messageText(record);
    EXPECT_EQ(rowNames(record, kJobs).size(), rows);
    EXPECT_EQ(jobInteger(id, "job-priority"), 100);
    XDisplay::screenshot("spoolview-domain-refused-promote");
  }
  setPrinterPaused("p1", false);
  EXPECT_TRUE(toolkitWarnings().empty()) << toolkitWarnings().front();
}
