// The domain window's lists against a name space of three CUPS schedulers
// of which one is stopped: what each server holds is listed, the stopped
// server is reported once and skipped until Refresh, Escape ends a load,
// print-event notices reach the message area, and every view is shown.
#include "domain_window_fixture.h"

#include <algorithm>

#include "TabSet.h"
#include "event_observer.h"
#include "spoolview.h"
#include "sandbox_jobs.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta", "gamma"}, true));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

constexpr int kPrinters = 1;
constexpr int kJobs = 2;

DtbDomainDomainmainInfo* loadedWindow() {
  static bool stopped = CupsSandbox::current()->stopServer("gamma");
  EXPECT_TRUE(stopped);
  DtbDomainDomainmainInfo* record = showDomainWindow();
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }));
  return record;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// View menu > Refresh, with the keyboard: Up from the first entry wraps to
// the last one.
void chooseRefresh(DtbDomainDomainmainInfo* record) {
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Up", "Return"});
}

// Right after a view or tab switch the table covers its viewport (the
// scroll bar that comes or goes with a switch resizes the viewport).
void expectTableFillsItsViewport(DtbDomainDomainmainInfo* record, int tab) {
  Widget table = tableOf(record, tab);
  ASSERT_NE(table, nullptr);
  Dimension width = 0, height = 0, clipWidth = 0, clipHeight = 0;
  XtVaGetValues(table, XmNwidth, &width, XmNheight, &height, nullptr);
  XtVaGetValues(XtParent(table), XmNwidth, &clipWidth, XmNheight, &clipHeight, nullptr);
  EXPECT_EQ(width, clipWidth) << "tab " << tab;
  EXPECT_EQ(height, clipHeight) << "tab " << tab;
}

}  // namespace

TEST(DomainLists, TheStoppedServerIsReportedOnceAndTheOthersAreListed) {
  DtbDomainDomainmainInfo* record = loadedWindow();
  EXPECT_EQ(linesMentioning(record, "gamma"), 1) << messageText(record);
  EXPECT_EQ(sorted(rowNames(record, kPrinters)),
            (std::vector<std::string>{"c1", "c1", "p1", "p1", "p2", "p2", "pps", "pps"}));
  // Jobs: the user's own on alpha and beta.
  EXPECT_EQ(sorted(rowNames(record, kJobs)),
            (std::vector<std::string>{"letter-root", "letter-root", "report-root", "report-root"}));
  EXPECT_NE(rowLabel(record, kJobs, "letter-root", "alpha:5"), nullptr);
  EXPECT_NE(rowLabel(record, kJobs, "letter-root", "beta:5"), nullptr);
  XDisplay::screenshot("spoolview-domain-printers-icons");
}

TEST(DomainLists, AReloadSkipsTheStoppedServerSilentlyAndRefreshAsksItAgain) {
  DtbDomainDomainmainInfo* record = loadedWindow();
  const std::string before = messageText(record);
  domain_refresh(record, 2, nullptr);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }));
  EXPECT_EQ(messageText(record), before);
  EXPECT_EQ(rowNames(record, kPrinters).size(), 8u);

  chooseRefresh(record);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && linesMentioning(record, "gamma") == 2; }))
      << messageText(record);
  EXPECT_EQ(rowNames(record, kJobs).size(), 4u);
}

TEST(DomainLists, EscapeEndsALoadAndKeepsWhatArrived) {
  DtbDomainDomainmainInfo* record = loadedWindow();
  ASSERT_EQ(makeHeldJobs("alpha", "pps", 300, "bulk").size(), 300u);
  dtb_app_resource_rec.countLimit = 1;  // one job per answer: a long load
  const ObjectKind jobs = KIND_JOB;
  commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(XtWindow(record->domainmain))});
  domain_refresh(record, 2, &jobs);
  // Escape once the load is well under way.
  ASSERT_TRUE(pumpWorkUntil([&] { return rowNames(record, kJobs).size() >= 20 || listsLoaded(record); }));
  ASSERT_FALSE(listsLoaded(record)) << "the load ended before Escape";
  commandOutput({"xdotool", "key", "Escape"});
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }));
  const size_t kept = rowNames(record, kJobs).size();
  EXPECT_GE(kept, 20u);
  EXPECT_LT(kept, 304u);
  pumpWorkFor(300);
  EXPECT_EQ(rowNames(record, kJobs).size(), kept);  // what arrived stays
  clickAt(record->tabs, 118, -12);
  ASSERT_EQ(TabGetActiveTab(record->tabs), 2);
  expectTableFillsItsViewport(record, kJobs);
  XDisplay::screenshot("spoolview-domain-jobs-escaped");
  clickAt(record->tabs, 35, -12);

  dtb_app_resource_rec.countLimit = 10;
  commandOutput({"cancel", "-h", "127.0.0.1:" + std::to_string(CupsSandbox::current()->port("alpha")), "-a", "-x",
                 "pps"});
  domain_refresh(record, 2, &jobs);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }));
  EXPECT_EQ(rowNames(record, kJobs).size(), 4u);
}

TEST(DomainLists, ANoticeOnTheSessionBusAppearsInTheMessageArea) {
  DtbDomainDomainmainInfo* record = loadedWindow();
  static bool observing = false;
  if (!observing) startEventObserver(xTestApp().app);
  observing = true;
  commandOutput({"dbus-send", "--session", "--type=signal", "/org/tavelin/Notice",
                 "org.tavelin.Notice.TVL_Event_Notification", "int32:201", "string:alpha:p1",
                 "string:Job 12 completed"});
  ASSERT_TRUE(pumpWorkUntil([&] { return linesMentioning(record, "Job 12 completed") == 1; }, 5000))
      << messageText(record);
  // The line is the local time, a blank and the text.
  const std::string text = messageText(record);
  const size_t at = text.find("Job 12 completed");
  ASSERT_GE(at, 9u);
  EXPECT_EQ(text[at - 1], ' ');
  EXPECT_EQ(text[at - 4], ':');

  // A notice without its text, and one of another operation, change nothing.
  commandOutput({"dbus-send", "--session", "--type=signal", "/org/tavelin/Notice",
                 "org.tavelin.Notice.TVL_Event_Notification", "int32:201", "string:alpha:p1"});
  commandOutput({"dbus-send", "--session", "--type=signal", "/org/tavelin/Notice", "org.tavelin.Notice.Other_Op",
                 "int32:201", "string:alpha:p1", "string:not for us"});
  commandOutput({"dbus-send", "--session", "--type=signal", "/org/tavelin/Notice",
                 "org.tavelin.Notice.TVL_Event_Notification", "int32:201", "string:alpha:p1", "string:Job 13 held"});
  ASSERT_TRUE(pumpWorkUntil([&] { return linesMentioning(record, "Job 13 held") == 1; }, 5000));
  EXPECT_EQ(linesMentioning(record, "not for us"), 0);
  EXPECT_EQ(linesMentioning(record, "Job 12 completed"), 1);
}

TEST(DomainLists, EveryViewOfBothTabs) {
  DtbDomainDomainmainInfo* record = loadedWindow();
  // View > Details on the printers tab: its rows need a scroll bar.
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Down", "Return"});
  ObjListPointer* printers = domain_listState(record, kPrinters);
  ASSERT_NE(printers, nullptr);
  EXPECT_EQ(printers->viewMode, 3);
  expectTableFillsItsViewport(record, kPrinters);
  XDisplay::screenshot("spoolview-domain-printers-details");

  // A click on the "Submitted Jobs" tab, just above the page's left part.
  clickAt(record->tabs, 118, -12);
  ASSERT_EQ(TabGetActiveTab(record->tabs), 2);
  expectTableFillsItsViewport(record, kJobs);
  XDisplay::screenshot("spoolview-domain-jobs-details");
  // View > Icons on the jobs tab.
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Return"});
  EXPECT_EQ(domain_listState(record, kJobs)->viewMode, 1);
  expectTableFillsItsViewport(record, kJobs);
  XDisplay::screenshot("spoolview-domain-jobs-icons");
  // Back to icons on the printers tab: the bar goes.
  clickAt(record->tabs, 35, -12);
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Return"});
  EXPECT_EQ(printers->viewMode, 1);
  expectTableFillsItsViewport(record, kPrinters);
  XDisplay::screenshot("spoolview-domain-printers-icons-again");
  clickAt(record->tabs, 35, -12);
  EXPECT_EQ(TabGetActiveTab(record->tabs), 1);
  EXPECT_TRUE(toolkitWarnings().empty()) << toolkitWarnings().front();
}
