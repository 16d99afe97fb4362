// Table views on Xvfb filled from real schedulers: rows in each view, the
// detail lines under their header, sorting by each key, tree nodes opened by
// the pointer and kept over a reload, and answers added one by one.
#include "table_test_support.h"

#include <algorithm>
#include <cstring>

#include "GuiIcon.h"
#include "gui_operations.h"
#include "sandbox_jobs.h"

#include <Xm/DragDrop.h>

// Fills a table from a live scheduler and reads it back as row widgets, entries and label texts.
// The usual path is showQuery: a class query goes into an object list, the table is rebuilt from
// that list, and the rows are awaited. Tests of gradual loading start from a list without a query
// and add answers themselves. The sandbox is shared by the whole program, so jobs of earlier tests
// may still be listed; row totals for jobs are therefore checked as lower bounds, and a printer
// that a test pauses or disables is put back at its end.
GUI_TEST_GLOBALS

using namespace tavelin::test;

// GoogleTest owns the environment and sets it up before the first test; every server name used
// below is this one.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

class TableViewTest : public XFormTest {
 protected:
  // The base comes first, since the table is created inside its form. Warnings are cleared before
  // that creation, so a test that ends by expecting none also covers the making of the table.
  void SetUp() override {
    XFormTest::SetUp();
    prepareTableTest(760, 420);
    table = create_Table_View(form);
  }
  // The table was handed the list, so the list is freed only after the base teardown.
  void TearDown() override {
    XFormTest::TearDown();
    GUI_FreeObjListPointer(testStatus(), list);
  }
  // Rebuilds the table for a class query of `kind` and waits for its rows.
  void showQuery(ObjectClass objectClass, ObjectKind kind, ViewMode view, SortKey key,
                 const int* realization = nullptr) {
    Query* query = nullptr;
    ASSERT_EQ(GUI_classQuery(testStatus(), objectClass, nullptr, realization, nullptr, 0, nullptr, &query),
              QUERY_SUCCESS);
    // A failed ASSERT leaves only this method; the calling test goes on with whatever the table
    // holds.
    ASSERT_NE(query, nullptr);
    GUI_FreeObjListPointer(testStatus(), list);
    // The query goes into the list and is not freed separately here.
    list = GUI_CreateObjListPointer(query, view, key, nullptr);
    recreate_Table_View(testStatus(), table, list, kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    show();
    // The header row is always among the subnodes, so more than one means that at least one object
    // has arrived. A query without results runs into the timeout and fails here.
    ASSERT_TRUE(pumpUntil([&] { return subrowsOf(table, nullptr).size() > 1; }));
    // New rows may be held back for a tenth of a second before they are placed; this waits past
    // that.
    pumpFor(150);
  }
  TableData* data() const {
    TableData* d = nullptr;
    XtVaGetValues(table, XmNuserData, &d, nullptr);
    return d;
  }
  Widget table = nullptr;
  ObjListPointer* list = nullptr;
};

TEST_F(TableViewTest, JobsInDetailsViewStandUnderTheirTitles) {
  const std::vector<int> ids = makeHeldJobs("alpha", "p1", 3, "details-job");
  ASSERT_EQ(ids.size(), 3u);
  showQuery(CLASS_JOB, KIND_JOB, VIEW_DETAILS, SORT_NAME);
  std::vector<std::string> lines = shownRowTexts(table);
  // The header and the three new jobs; jobs from other tests may add more.
  ASSERT_GE(lines.size(), 4u);
  const std::string& header = lines.front();
  EXPECT_EQ(header.rfind("Name", 0), 0u) << header;
  // Column offsets are taken from the header, so the test holds for any column widths.
  const size_t statusAt = header.find("Status");
  const size_t ownerAt = header.find("Owner");
  ASSERT_NE(statusAt, std::string::npos);
  for (int id : ids) {
    const std::string jobId = "alpha:" + std::to_string(id);
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      // The trailing space keeps alpha:1 from matching alpha:12.
      return l.find(jobId + " ") != std::string::npos;
    });
    ASSERT_NE(line, lines.end()) << jobId;
    EXPECT_EQ(line->rfind("details-job", 0), 0u) << *line;
    // Searching from the offset and getting the same offset back means that the text starts
    // exactly under its title; one blank too many would give statusAt + 1.
    EXPECT_EQ(line->find("held", statusAt), statusAt) << *line;
    EXPECT_EQ(line->find(cupsUser(), ownerAt), ownerAt) << *line;
    EXPECT_EQ(line->size(), header.size()) << "every line padded to the same columns";
  }
  // The rows stand one under the other with their labels aligned.
  std::vector<Widget> rows = subrowsOf(table, nullptr);
  // Row 0 is the header and row 1 the reference for the alignment, so comparing starts at 2.
  for (size_t i = 2; i < rows.size(); ++i) {
    EXPECT_GT(yOf(rows[i]), yOf(rows[i - 1]));
    EXPECT_EQ(xOf(TableEntryLabel(entryOf(rows[i]))), xOf(TableEntryLabel(entryOf(rows[1]))));
  }
  XDisplay::screenshot("table_jobs_details");
  EXPECT_TRUE(toolkitWarnings().empty());
}

}  // namespace

namespace {

TEST_F(TableViewTest, PrintersInEachView) {
  const int logical = 0;
  struct View {
    ViewMode mode;
    const char* screenshot;
  };
  const View views[] = {{VIEW_ICONS, "table_printers_icons"}, {VIEW_TREE, "table_printers_tree"},
                        {VIEW_DETAILS, "table_printers_details"}};
  for (const View& view : views) {
    SCOPED_TRACE(view.screenshot);
    showQuery(CLASS_PRINTER, KIND_LOGICAL_PRINTER, view.mode, SORT_NAME, &logical);
    TableData* d = data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->viewMode, view.mode);
    std::vector<Widget> rows = subrowsOf(table, nullptr);
    // The header row exists in every view and is merely unmanaged outside the details view, so
    // object rows start at index 1 throughout.
    ASSERT_EQ(rows.front(), d->headerRow);
    EXPECT_EQ(XtIsManaged(d->headerRow), view.mode == VIEW_DETAILS) << "the header only over detail lines";
    std::vector<std::string> names;
    for (size_t i = 1; i < rows.size(); ++i) names.push_back(entryOf(rows[i])->strings[0]);
    // An exact list: a printer added to the sandbox has to be added here too, in sorted place.
    EXPECT_EQ(names, (std::vector<std::string>{"c1", "p1", "p2", "pps"}));
    for (size_t i = 1; i < rows.size(); ++i) {
      TableListEntry* entry = entryOf(rows[i]);
      SCOPED_TRACE(entry->strings[0]);
      EXPECT_TRUE(XtIsManaged(rows[i]));
      const std::string text = labelText(TableEntryLabel(entry));
      // A detail line is the columns padded and joined, so the name is only its start; the other
      // views show the bare name.
      if (view.mode == VIEW_DETAILS) {
        EXPECT_EQ(text.rfind(entry->strings[0], 0), 0u);
        EXPECT_NE(text.find(entry->strings[1]), std::string::npos) << text;
      } else {
        EXPECT_EQ(text, entry->strings[0]);
      }
      EXPECT_EQ(std::string(entry->smallPicture), "lprint.t.pm");
      // Checked before the text is used in a failure message below, where a null pointer must not
      // be streamed.
      ASSERT_NE(entry->statePicture, nullptr);
      // Starting from the unspecified value makes a resource that was never filled in fail the
      // checks.
      Pixmap picture = XmUNSPECIFIED_PIXMAP, state = XmUNSPECIFIED_PIXMAP;
      XtVaGetValues(TableEntryLabel(entry), XmNlabelPixmap, &picture, XmNstatePixmap, &state, nullptr);
      EXPECT_NE(picture, XmUNSPECIFIED_PIXMAP) << "the picture loaded";
      EXPECT_NE(state, XmUNSPECIFIED_PIXMAP) << entry->statePicture;
      // Icons flow side by side; the other views give each row a line.
      if (i >= 2) {
        // Equal y values also require that all four icons fit in one line of the 760 wide
        // toplevel; a narrower window would wrap them.
        if (view.mode == VIEW_ICONS) EXPECT_EQ(yOf(rows[i]), yOf(rows[1]));
        else EXPECT_GT(yOf(rows[i]), yOf(rows[i - 1]));
      }
    }
    XDisplay::screenshot(view.screenshot);
  }
  EXPECT_TRUE(toolkitWarnings().empty());
}

// Each row's key column read back: sorted texts (numbers for the position),
// rows without the column last.
bool columnIsSorted(const std::vector<std::string>& column, bool numeric) {
  bool none = false;
  for (size_t i = 0; i < column.size(); ++i) {
    if (column[i] == "<none>") {
      none = true;
      continue;
    }
    if (none) return false;
    if (i == 0 || column[i - 1] == "<none>") continue;
    // As numbers 9 comes before 10, which a text comparison would turn round. Texts are compared
    // by the locale's collation, not by byte values, and equal neighbours count as sorted.
    const bool ordered = numeric ? std::atol(column[i - 1].c_str()) <= std::atol(column[i].c_str())
                                 : std::strcoll(column[i - 1].c_str(), column[i].c_str()) <= 0;
    if (!ordered) return false;
  }
  return true;
}

TEST_F(TableViewTest, JobsSortByEachKeyAndEqualKeysKeepTheirOrder) {
  // Three jobs of two owners, two of them queued with a position on a
  // paused printer, one held without one.
  OwnedInstance p2(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
  // The pause comes before the release below, so that the released jobs wait in the queue and keep
  // a position instead of printing.
  ASSERT_EQ(GUI_Op(testStatus(), p2.get(), REQUEST_PAUSE, nullptr), PS_OK);
  const std::vector<int> mine = makeHeldJobs("alpha", "p2", 2, "sort-b");
  const int held = makeHeldJobs("alpha", "p2", 1, "sort-a").at(0);
  const int alices = makeHeldJob("alpha", "p2", "sort-c", "alice");
  for (int id : mine) {
    OwnedInstance job(jobInstance("alpha", id));
    ASSERT_EQ(GUI_Release(testStatus(), job.get(), nullptr), PS_OK);
  }
  (void)held;
  (void)alices;
  showQuery(CLASS_JOB, KIND_JOB, VIEW_DETAILS, SORT_NAME);

  struct Case {
    SortKey key;
    int column;
    bool numeric;
  };
  // Location and type are checked against the name column, so rows must stand in name order after
  // these two sorts as well.
  const Case cases[] = {{SORT_NAME, 0, false}, {SORT_OWNER, 3, false}, {SORT_ORDER, 4, true},
                        {SORT_STATUS, 2, false}, {SORT_LOCATION, 0, false}, {SORT_TYPE, 0, false}};
  for (const Case& row : cases) {
    SCOPED_TRACE("key " + std::to_string(row.key));
    // Taken again before each sort, because the order to be kept is the one left by the previous
    // key, not the one at the start.
    const std::vector<std::string> before = columnOfRows(table, 1);  // job ids in the previous order
    TableSort(table, row.key, nullptr);
    pumpFor(30);
    EXPECT_EQ(data()->sortKey, row.key);
    EXPECT_EQ(subrowsOf(table, nullptr).front(), data()->headerRow) << "the header stays first";
    const std::vector<std::string> column = columnOfRows(table, row.column);
    EXPECT_TRUE(columnIsSorted(column, row.numeric)) << ::testing::PrintToString(column);
    // Rows with equal keys keep the order they had before this sort.
    const std::vector<std::string> ids = columnOfRows(table, 1);
    for (size_t i = 1; i < ids.size(); ++i) {
      if (column[i] != column[i - 1]) continue;
      // Job ids are unique, so each is found at one place. If 7 stood before 6 earlier and both
      // now have the same key, 7 must still come first.
      const auto was = [&](const std::string& id) { return std::find(before.begin(), before.end(), id); };
      EXPECT_LT(was(ids[i - 1]), was(ids[i])) << ids[i - 1] << " before " << ids[i];
    }
  }
  // By order the two queued jobs come first, the jobs without a position after.
  TableSort(table, SORT_ORDER, nullptr);
  // Read without pumping: the order of the subnodes has to be right as soon as TableSort returns.
  const std::vector<std::string> positions = columnOfRows(table, 4);
  ASSERT_GE(positions.size(), 4u);
  EXPECT_NE(positions[0], "<none>");
  EXPECT_NE(positions[1], "<none>");
  EXPECT_EQ(positions.back(), "<none>");
  // The printer is shared with the other tests, which must not find it paused.
  GUI_Op(testStatus(), p2.get(), REQUEST_RESUME, nullptr);
}

TEST_F(TableViewTest, DisabledPrintersSortUnderTheirPrefix) {
  OwnedInstance p1(namedInstance("alpha", "p1", KIND_LOGICAL_PRINTER));
  ASSERT_EQ(GUI_Op(testStatus(), p1.get(), REQUEST_DISABLE, nullptr), PS_OK);
  const int logical = 0;
  // The printer has to be disabled before the query, since the table shows the state that the
  // query brought back.
  showQuery(CLASS_PRINTER, KIND_LOGICAL_PRINTER, VIEW_DETAILS, SORT_STATUS, &logical);
  const std::vector<std::string> names = columnOfRows(table, 0);
  const std::vector<std::string> states = columnOfRows(table, 1);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(names.front(), "p1");
  // The prefix is part of the text that is sorted, so a disabled printer is placed by its D and
  // not by the state that follows.
  EXPECT_EQ(states.front().rfind("Disabled, ", 0), 0u) << states.front();
  EXPECT_TRUE(columnIsSorted(states, false));
  const std::string line = labelText(labelNamed(table, "p1"));
  EXPECT_NE(line.find("Disabled, "), std::string::npos) << line;
  // labelNamed returns the label; the entry hangs on the row, which is the label's parent.
  TableListEntry* entry = entryOf(XtParent(labelNamed(table, "p1")));
  EXPECT_STREQ(entry->statePicture, "stop.t.pm");
  EXPECT_FALSE(GetTableEntryEnabled(testStatus(), TableEntryLabel(entry)));
  XDisplay::screenshot("table_printers_disabled");
  ASSERT_EQ(GUI_Op(testStatus(), p1.get(), REQUEST_ENABLE, nullptr), PS_OK);
}

TEST_F(TableViewTest, AnOpenedServerStaysOpenOverAReloadAndClosesOutsideTreeView) {
  showQuery(CLASS_SERVER, KIND_SERVER, VIEW_TREE, SORT_NAME);
  Widget server = labelNamed(table, "alpha");
  ASSERT_NE(server, nullptr);
  TableListEntry* entry = entryOf(XtParent(server));
  ASSERT_NE(entry->plusButton, nullptr);
  ASSERT_TRUE(XtIsManaged(entry->plusButton));
  // A real pointer click, so the button's own event handling is tested along with the opening.
  xdo.click(entry->plusButton);
  xdo.reap();
  // The queues are read from the server only once the node opens, so they may come later than the
  // click.
  ASSERT_TRUE(pumpUntil([&] { return !subrowsOf(table, entry->row).empty(); }));
  pumpFor(150);
  std::vector<std::string> queues;
  for (Widget row : subrowsOf(table, entry->row)) {
    queues.push_back(entryOf(row)->strings[0]);
    EXPECT_TRUE(XtIsManaged(row));
    EXPECT_GT(xOf(row), xOf(entry->row)) << "indented under the server";
  }
  EXPECT_FALSE(queues.empty());
  EXPECT_TRUE(std::is_sorted(queues.begin(), queues.end()));
  XDisplay::screenshot("table_servers_tree_opened");

  // A reload opens the server again with its queues.
  showQuery(CLASS_SERVER, KIND_SERVER, VIEW_TREE, SORT_NAME);
  // The rebuild makes new rows, so the label and entry fetched before it must not be used any
  // more.
  server = labelNamed(table, "alpha");
  ASSERT_NE(server, nullptr);
  Widget row = XtParent(server);
  Boolean opened = False;
  XtVaGetValues(row, XmNisOpened, &opened, nullptr);
  EXPECT_TRUE(opened);
  EXPECT_EQ(subrowsOf(table, row).size(), queues.size());

  // Icons close every node; back in tree view it stays closed.
  SetTableView(table, VIEW_ICONS);
  XtVaGetValues(row, XmNisOpened, &opened, nullptr);
  EXPECT_FALSE(opened);
  // Closing a node keeps its rows as subnodes and only unmanages them, so they can still be listed
  // here.
  for (Widget queue : subrowsOf(table, row)) EXPECT_FALSE(XtIsManaged(queue));
  SetTableView(table, VIEW_TREE);
  XtVaGetValues(row, XmNisOpened, &opened, nullptr);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(toolkitWarnings().empty());
}

}  // namespace

namespace {

TEST_F(TableViewTest, AnswersAddedOneByOneStandWhereAFullSortPutsThem) {
  // Two names occur twice, so the test also covers where a new row goes among rows with an equal
  // key.
  for (const char* name : {"zeta", "beta", "mu", "beta", "alpha-1", "quux", "mu"}) makeHeldJob("alpha", "p1", name);
  GUI_FreeObjListPointer(testStatus(), list);
  // Without a query the list gives the table no rows of its own; all of them come from the answers
  // added below.
  list = GUI_CreateObjListPointer(nullptr, VIEW_DETAILS, SORT_NAME, nullptr);
  recreate_Table_View(testStatus(), table, list, KIND_JOB, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  Query* query = nullptr;
  ASSERT_EQ(GUI_classQuerySetup(testStatus(), CLASS_JOB, nullptr, nullptr, nullptr, 0, nullptr, &query),
            QUERY_SUCCESS);
  OwnedQuery owned(query);
  // At least seven jobs at two per answer make four answers, so rows really arrive in several
  // steps.
  EXPECT_GT(loadIntoTable(table, query, KIND_JOB, 2), 3);
  show();
  const std::vector<std::string> ids = columnOfRows(table, 1);
  const std::vector<std::string> names = columnOfRows(table, 0);
  EXPECT_TRUE(columnIsSorted(names, false)) << ::testing::PrintToString(names);
  TableSort(table, SORT_NAME, nullptr);
  // Ids are compared instead of names, because two swapped rows of the same name would go
  // unnoticed by name. As the sort keeps equal keys in order, any difference means a row was
  // inserted in the wrong place.
  EXPECT_EQ(columnOfRows(table, 1), ids) << "a full sort changes nothing";
  EXPECT_TRUE(XtIsManaged(data()->headerRow));
}

// Answers that follow each other quickly are shown together: without a
// word from the loader every row is in its sorted place, managed and not
// overlapping another, a tenth of a second after the last answer; a table
// rebuilt before that shows only its new rows.
TEST_F(TableViewTest, RowsHeldBackComeIntoPlaceWithinATenthOfASecond) {
  // Creates held-z down to held-o, the reverse of the order in which they must be shown.
  for (int i = 0; i < 12; ++i) makeHeldJob("alpha", "p1", "held-" + std::string(1, static_cast<char>('z' - i)));
  GUI_FreeObjListPointer(testStatus(), list);
  list = GUI_CreateObjListPointer(nullptr, VIEW_DETAILS, SORT_NAME, nullptr);
  show();
  // The first round replaces the table while rows are still waiting; the second lets them appear
  // by themselves.
  for (const bool rebuild : {true, false}) {
    SCOPED_TRACE(rebuild ? "rebuilt while rows are held" : "left alone");
    recreate_Table_View(testStatus(), table, list, KIND_JOB, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Query* query = nullptr;
    ASSERT_EQ(GUI_classQuerySetup(testStatus(), CLASS_JOB, nullptr, nullptr, nullptr, 0, nullptr, &query),
              QUERY_SUCCESS);
    OwnedQuery owned(query);
    // At least twelve jobs at two per answer give six answers. The last argument leaves out the
    // closing call that would show the held rows at once, so only the table's own delay can place
    // them.
    EXPECT_GT(loadIntoTable(table, query, KIND_JOB, 2, false), 5);
    if (rebuild) {
      // The list has no query, so the new table must stay empty; a row turning up after the wait
      // would belong to the table before it.
      recreate_Table_View(testStatus(), table, list, KIND_JOB, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
      pumpFor(150);
      EXPECT_TRUE(columnOfRows(table, 0).empty());
      continue;
    }
    pumpFor(150);
    const std::vector<Widget> rows = subrowsOf(table, nullptr);
    // The header and the twelve jobs made above.
    EXPECT_GE(rows.size(), 13u);
    // Starting at -1 lets the first visible row stand at 0. A row at 0 with height 20 then needs
    // the next one at 20 or below.
    int lastBottom = -1;
    for (Widget row : rows) {
      if (row == data()->headerRow) continue;
      EXPECT_TRUE(XtIsManaged(row));
      Position y = 0;
      Dimension height = 0;
      XtVaGetValues(row, XmNy, &y, XmNheight, &height, nullptr);
      if (y < 0) continue;  // out of view
      EXPECT_GE(y, lastBottom) << "rows follow each other in their order";
      lastBottom = y + height;
    }
    EXPECT_TRUE(columnIsSorted(columnOfRows(table, 0), false)) << ::testing::PrintToString(columnOfRows(table, 0));
  }
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(TableViewTest, ALongerStatusWidensItsColumnForEveryRow) {
  const int logical = 0;
  showQuery(CLASS_PRINTER, KIND_LOGICAL_PRINTER, VIEW_DETAILS, SORT_NAME, &logical);
  // Kept as a number, since the update below changes the column widths in place.
  const short statusWidth = data()->columnWidths[1];
  Widget p2 = labelNamed(table, "p2");
  ASSERT_NE(p2, nullptr);
  OwnedInstance printer(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
  RequestHandle request = nullptr;
  ASSERT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_DISABLE, &request), PS_OK);
  // Applies the answer of the disable request to this one row, without a new query. The request
  // must stay open until then and is closed by the test afterwards.
  UpdateTableEntry(testStatus(), request, printer.get(), p2);
  CC_CloseRequest(&request);
  pumpFor(100);
  EXPECT_GT(data()->columnWidths[1], statusWidth);
  const std::vector<std::string> lines = shownRowTexts(table);
  // The new status is longer than the column was, so all the other lines, the header included,
  // have to be padded again to the same length.
  for (const std::string& line : lines) EXPECT_EQ(line.size(), lines.front().size()) << line;
  // The label fetched before the update is still the row's label: its text changes, the widget
  // does not.
  EXPECT_NE(labelText(p2).find("Disabled, idle"), std::string::npos) << labelText(p2);
  EXPECT_STREQ(entryOf(XtParent(p2))->statePicture, "stop.t.pm");
  XDisplay::screenshot("table_printers_widened");
  ASSERT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_ENABLE, nullptr), PS_OK);
  EXPECT_TRUE(toolkitWarnings().empty());
}

// Never meant to run: it only gives the table a drop handler to pass on, and nothing is dropped in
// this test.
void noDrop(Widget, DndCallbackReason, XtPointer, XtPointer) {}

unsigned char dropActivity(Widget label) {
  unsigned char activity = 0;
  // Drop site settings belong to Motif's drop site registry, not to the label's own resources, so
  // XtVaGetValues on the label would not return them.
  Arg args[1];
  XtSetArg(args[0], XmNdropSiteActivity, &activity);
  XmDropSiteRetrieve(label, args, 1);
  return activity;
}

TEST_F(TableViewTest, PrinterRowsTurnTheirDropSitesOnAndOff) {
  const int logical = 0;
  Query* query = nullptr;
  // showQuery passes no drop handler, so the same steps are written out here with one.
  ASSERT_EQ(GUI_classQuery(testStatus(), CLASS_PRINTER, nullptr, &logical, nullptr, 0, nullptr, &query),
            QUERY_SUCCESS);
  list = GUI_CreateObjListPointer(query, VIEW_ICONS, SORT_NAME, nullptr);
  recreate_Table_View(testStatus(), table, list, KIND_LOGICAL_PRINTER, nullptr, nullptr, nullptr, nullptr, nullptr,
                      noDrop);
  show();
  ASSERT_TRUE(pumpUntil([&] { return subrowsOf(table, nullptr).size() > 1; }));
  Widget p1 = labelNamed(table, "p1");
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(dropActivity(p1), XmDROP_SITE_ACTIVE);
  // Acts on the rows that already exist, so the same label is asked again without a rebuild.
  SetDropSiteStates(table, False);
  EXPECT_EQ(dropActivity(p1), XmDROP_SITE_INACTIVE);
  SetDropSiteStates(table, True);
  EXPECT_EQ(dropActivity(p1), XmDROP_SITE_ACTIVE);
  EXPECT_TRUE(toolkitWarnings().empty());
}

}  // namespace

// A list longer than its viewport makes widgets only for the rows in view;
// every other row takes, in each view, the very size that its widgets
// take once they are made (else the list would jump as it scrolls).
TEST_F(TableViewTest, RowsOutOfViewTakeTheSizeOfTheirWidgets) {
  makeHeldJobs("alpha", "p1", 60, "a-long-list-of-held-jobs");
  struct Case {
    ViewMode view;
    const char* name;
  };
  for (const Case& c : {Case{VIEW_DETAILS, "details"}, Case{VIEW_TREE, "tree"}, Case{VIEW_ICONS, "icons"}}) {
    SCOPED_TRACE(c.name);
    showQuery(CLASS_JOB, KIND_JOB, c.view, SORT_NAME);
    std::vector<TableListEntry*> withoutWidgets;
    size_t rows = 0;
    for (Widget row : subrowsOf(table, nullptr)) {
      TableListEntry* entry = entryOf(row);
      if (row == data()->headerRow) continue;
      ++rows;
      // The field is read directly: TableEntryLabel would make the missing widgets and so spoil
      // the count.
      if (!entry->label) withoutWidgets.push_back(entry);
    }
    ASSERT_GE(rows, 60u);
    ASSERT_GT(withoutWidgets.size(), rows / 2) << "rows out of view have no widgets yet";
    // The first and the last of these rows stand for the rest; making widgets for every row would
    // only take longer.
    for (TableListEntry* entry : {withoutWidgets.front(), withoutWidgets.back()}) {
      // Must be measured before the next call to TableEntryLabel, which makes the row's widgets;
      // measured afterwards, the comparison would be of the size with itself.
      const Dimension width = widthOf(entry->row), height = heightOf(entry->row);
      const Dimension border = geometryOf<Dimension>(entry->row, XmNborderWidth);
      ASSERT_NE(TableEntryLabel(entry), nullptr);
      // The widgets are put into the row that already stands in the list, so its place and its
      // entry stay as they were.
      EXPECT_EQ(XtParent(entry->label), entry->row);
      EXPECT_EQ(widthOf(entry->row), width) << entry->strings[1];
      EXPECT_EQ(heightOf(entry->row), height) << entry->strings[1];
      EXPECT_EQ(geometryOf<Dimension>(entry->row, XmNborderWidth), border);
      EXPECT_TRUE(XtIsManaged(entry->row));
    }
  }
  EXPECT_TRUE(toolkitWarnings().empty()) << toolkitWarnings().front();
}
