// A long jobs list in the domain window, driven with the real pointer: its
// scroll bar taken to the end and to the middle, a row there selected and
// acted on (checked on the server), a sort, a view switch and a reload
// while scrolled.  Wherever the list stands, its viewport shows rows from
// top to bottom, with no blank line among them.
#include "domain_window_fixture.h"

#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <cups/cups.h>

#include <algorithm>

#include "TabSet.h"
#include "WorkArea.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}, true));

namespace {

constexpr int kJobs = 2;
constexpr int kFirstTitled = 300;  // jobs titled "zulu", then as many "echo"

const std::vector<int>& jobIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> all = makeHeldJobs("alpha", "p1", kFirstTitled, "zulu");
    const std::vector<int> more = makeHeldJobs("alpha", "p1", kFirstTitled, "echo");
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }();
  return ids;
}

Widget verticalBar(Widget table) {
  Widget bar = nullptr;
  XtVaGetValues(XtParent(XtParent(table)), XmNverticalScrollBar, &bar, nullptr);
  return bar;
}

int barValue(Widget bar, const char* resource = XmNvalue) {
  int value = 0;
  XtVaGetValues(bar, resource, &value, nullptr);
  return value;
}

// The rows' windows down a line near the table's left edge: the longest
// run of pixels that no row covers between two rows (rows stand 2 pixels
// apart), the rows met, and the first and last pixel that a row covers.
struct Coverage {
  int longestGap = 0;
  int rowsHit = 0;
  int first = -1, last = -1;
};
Coverage coverageOf(Widget table) {
  Display* display = XtDisplay(table);
  Window window = XtWindow(table);
  Dimension height = 0;
  XtVaGetValues(table, XmNheight, &height, nullptr);
  Coverage coverage;
  int gap = 0;
  Window previous = None;
  for (int y = 0; y < height; ++y) {
    int x = 0, yy = 0;
    Window child = None;
    XTranslateCoordinates(display, window, window, 9, y, &x, &yy, &child);
    if (child == None) {
      ++gap;
      continue;
    }
    if (coverage.rowsHit > 0) coverage.longestGap = std::max(coverage.longestGap, gap);
    gap = 0;
    if (child != previous) ++coverage.rowsHit;
    previous = child;
    if (coverage.first < 0) coverage.first = y;
    coverage.last = y;
  }
  return coverage;
}

// The viewport shows rows from its top to its bottom, none missing
// between them (a row is about 26 pixels high).
void expectViewportFilled(Widget table, const char* where) {
  Dimension height = 0;
  XtVaGetValues(table, XmNheight, &height, nullptr);
  const Coverage coverage = coverageOf(table);
  EXPECT_GE(coverage.rowsHit, 3) << where;
  EXPECT_LE(coverage.longestGap, 4) << where << ": a blank row in view";
  EXPECT_LE(coverage.first, 8) << where << ": nothing at the top";
  EXPECT_GE(coverage.last, height - 30) << where << ": nothing at the bottom";
}

// The entry of the top-level row at the end of the table's order.
TableListEntry* lastEntry(Widget table) {
  WidgetList subnodes = nullptr;
  int count = 0;
  Widget root = nullptr;
  XtVaGetValues(table, XmNroot, &root, nullptr);
  XtVaGetValues(root, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  if (count == 0) return nullptr;
  TableListEntry* entry = nullptr;
  XtVaGetValues(subnodes[count - 1], XmNuserData, &entry, nullptr);
  return entry;
}

// A press of the real pointer with Ctrl held on the bar's lower arrow
// takes the list to its end.
void scrollToEnd(Widget bar) {
  Dimension width = 0, height = 0;
  XtVaGetValues(bar, XmNwidth, &width, XmNheight, &height, nullptr);
  Position x = 0, y = 0;
  XtTranslateCoords(bar, static_cast<Position>(width / 2), static_cast<Position>(height - width / 2), &x, &y);
  commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "keydown", "ctrl", "click",
                 "1", "keyup", "ctrl"});
  pumpWorkFor(300);
}

// Drags the slider from the top of the trough to its middle.
void dragToMiddle(Widget bar) {
  Dimension width = 0, height = 0;
  XtVaGetValues(bar, XmNwidth, &width, XmNheight, &height, nullptr);
  Position x = 0, top = 0, middle = 0;
  XtTranslateCoords(bar, static_cast<Position>(width / 2), static_cast<Position>(width + 2), &x, &top);
  XtTranslateCoords(bar, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &middle);
  commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(top), "mousedown", "1"});
  pumpWorkFor(100);
  for (int step = 1; step <= 4; ++step) {
    commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x),
                   std::to_string(top + (middle - top) * step / 4)});
    pumpWorkFor(60);
  }
  commandOutput({"xdotool", "mouseup", "1"});
  pumpWorkFor(300);
}

DtbDomainDomainmainInfo* jobsTabOfALongList() {
  static const bool made = jobIds().size() == 2u * kFirstTitled;
  EXPECT_TRUE(made);
  DtbDomainDomainmainInfo* record = showDomainWindow(100);
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 60000));
  if (TabGetActiveTab(record->tabs) != kJobs) clickAt(record->tabs, 118, -12);
  EXPECT_EQ(TabGetActiveTab(record->tabs), kJobs);
  pumpWorkFor(200);
  return record;
}

}  // namespace

TEST(DomainLongList, ScrolledToItsEndARowThereIsSelectedAndActedOn) {
  DtbDomainDomainmainInfo* record = jobsTabOfALongList();
  Widget table = tableOf(record, kJobs);
  ASSERT_NE(table, nullptr);
  ASSERT_GE(rowNames(record, kJobs).size(), 2u * kFirstTitled);
  Widget bar = verticalBar(table);
  ASSERT_TRUE(bar && XtIsManaged(bar));
  expectViewportFilled(table, "top");
  XDisplay::screenshot("spoolview-long-list-top");

  dragToMiddle(bar);
  const int maximum = barValue(bar, XmNmaximum), slider = barValue(bar, XmNsliderSize);
  EXPECT_GT(barValue(bar), (maximum - slider) / 5) << "scrolled well down";
  EXPECT_LT(barValue(bar), (maximum - slider) * 4 / 5);
  expectViewportFilled(table, "middle");
  XDisplay::screenshot("spoolview-long-list-middle");

  scrollToEnd(bar);
  EXPECT_EQ(barValue(bar), maximum - slider) << "at the end";
  expectViewportFilled(table, "end");
  XDisplay::screenshot("spoolview-long-list-end");

  // The last row came into view with its widgets: a real click selects it,
  // Ctrl-click adds the one before.
  TableListEntry* last = lastEntry(table);
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last->label, nullptr) << "the row in view has its widgets";
  clickWidget(last->label);
  EXPECT_TRUE(RowIsSelected(last->label));
  const std::string jobId = last->strings[1];
  const int id = std::stoi(jobId.substr(jobId.find(':') + 1));

  // Selected > Resume (Properties, Resume, ...) releases the held job.
  EXPECT_TRUE(setPrinterPaused("alpha", "p1", true));  // the released job then waits
  pressKeys(record->domainmain, {"F10", "Right", "Down", "Down", "Return"});
  EXPECT_TRUE(pumpWorkUntil([&] { return jobInteger("alpha", "p1", id, "job-state") == IPP_JSTATE_PENDING; }, 5000)) << jobId;
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 20000));
  EXPECT_TRUE(setPrinterPaused("alpha", "p1", false));
  // Cancelled again so that the next tests list the same held jobs.
  commandOutput({"cancel", "-h", "127.0.0.1:" + std::to_string(CupsSandbox::current()->port("alpha")),
                 "alpha-p1-" + std::to_string(id)});
  EXPECT_TRUE(toolkitWarnings().empty()) << toolkitWarnings().front();
}

TEST(DomainLongList, ASortAViewSwitchAndAReloadWhileScrolled) {
  DtbDomainDomainmainInfo* record = jobsTabOfALongList();
  Widget table = tableOf(record, kJobs);
  ASSERT_NE(table, nullptr);
  const size_t listed = rowNames(record, kJobs).size();
  ASSERT_GE(listed, 2u * kFirstTitled);
  Widget bar = verticalBar(table);
  ASSERT_TRUE(bar && XtIsManaged(bar));
  dragToMiddle(bar);
  ASSERT_GT(barValue(bar), 0);

  // View > Sort > by Name: the "echo" jobs come before the "zulu" ones.
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Down", "Down", "Right"});
  XDisplay::screenshot("spoolview-long-list-sort-menu");
  commandOutput({"xdotool", "key", "Return"});  // no new focus: that would close the menu
  pumpWorkFor(200);
  EXPECT_EQ(domain_listState(record, kJobs)->sortKey, 1);
  TableData* tableData = nullptr;
  XtVaGetValues(table, XmNuserData, &tableData, nullptr);
  EXPECT_EQ(tableData->sortKey, 1);
  std::vector<std::string> names = rowNames(record, kJobs);
  const auto unsorted = std::is_sorted_until(names.begin(), names.end());
  EXPECT_EQ(unsorted, names.end()) << *(unsorted - 1) << " before " << (unsorted == names.end() ? "" : *unsorted);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "echo");
  expectViewportFilled(table, "sorted in the middle");
  XDisplay::screenshot("spoolview-long-list-sorted-middle");

  // View > Icons, still scrolled: the icons fill the viewport too.
  scrollToEnd(bar);
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Return"});
  EXPECT_EQ(domain_listState(record, kJobs)->viewMode, 1);
  scrollToEnd(bar);
  EXPECT_EQ(barValue(bar), barValue(bar, XmNmaximum) - barValue(bar, XmNsliderSize));
  expectViewportFilled(table, "icons at the end");
  XDisplay::screenshot("spoolview-long-list-icons-end");
  dragToMiddle(bar);
  expectViewportFilled(table, "icons in the middle");
  XDisplay::screenshot("spoolview-long-list-icons-middle");

  // A reload while scrolled brings every row back and shows those in view.
  const ObjectKind jobs = KIND_JOB;
  domain_refresh(record, 2, &jobs);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 60000));
  pumpWorkFor(300);
  EXPECT_EQ(rowNames(record, kJobs).size(), listed);
  EXPECT_LE(barValue(bar), barValue(bar, XmNmaximum) - barValue(bar, XmNsliderSize));
  expectViewportFilled(table, "reloaded");
  XDisplay::screenshot("spoolview-long-list-reloaded");

  // Back to details at the top.
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Down", "Return"});
  EXPECT_EQ(domain_listState(record, kJobs)->viewMode, 3);
  expectViewportFilled(table, "details again");
  EXPECT_TRUE(toolkitWarnings().empty()) << toolkitWarnings().front();
}
