// The Selected-menu operations on rows of a job table selected with the real
// pointer, against a real scheduler: rows refreshed from the answers, one
// message line per failure, confirmations answered with each button.
#include "table_test_support.h"

#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>

#include <fstream>
#include <sstream>

#include "GuiIcon.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_selected_operations.h"
#include "gui_values.h"
#include "sandbox_jobs.h"

// Each test creates its jobs first and then builds a table from one query, so the rows hold what
// the scheduler said at that moment. Pointer clicks reach armRow, which records the selection
// against the popup menu; the menu operation then receives just a button of that menu and works on
// the selected rows. Operations that ask for confirmation do not return until the message is
// answered, so the answer is scheduled before the call. Results are checked in the row's entry, in
// the message text widget and in the scheduler itself, which all tests share.
GUI_TEST_GLOBALS

using namespace tavelin::test;

// GoogleTest takes ownership of the environment, so nothing here deletes it. Registering it during
// static initialization puts it in place before the tests run.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

// The list windows' arm callback: the click rule on the popup menu.
void armRow(Widget label, XtPointer menu, XtPointer callData) {
  // The menu arrives as client data because the table was given it next to this callback. The
  // selection is kept against that widget, which is why SelectedItemCount(menu) can count it
  // afterwards.
  SetNewSelectedTableItem(static_cast<Widget>(menu), label,
                          IconExtendedSelect(static_cast<GuiIconCallbackStruct*>(callData)));
  // Has to follow the selection change, so that the buttons reflect the new selection; the pause
  // test reads the effect through XtIsSensitive(menuItem).
  SetSensitivityOnPopup(static_cast<Widget>(menu));
}

// The caller owns the result and must release it with XmStringFree, as TearDown does for the five
// strings of the confirmation.
XmString xmText(const char* text) { return XmStringCreateLocalized(const_cast<char*>(text)); }

// A confirmation with three actions and Cancel.
DtbMessageData confirmation;
// Fills the record on the first call and returns early afterwards, so a test that asks four times
// reuses one set of strings instead of overwriting, and losing, the earlier ones.
int confirmationInitialize(DtbMessageData* record) {
  if (record->initialized) return 0;
  record->type = DTB_MESSAGE_QUESTION;
  record->title = xmText("Cancel Jobs");
  record->message = xmText("Cancel the selected jobs?");
  record->action1_label = xmText("Cancel Jobs");
  record->action2_label = xmText("Keep");
  record->action3_label = xmText("Later");
  record->cancel_button = True;
  record->default_button = DTB_CANCEL_BUTTON;
  record->initialized = True;
  return 0;
}

// The lines of the scheduler's access log that name an operation.
int accessLogCount(const std::string& operation) {
  // Counts lines rather than occurrences, and yields 0 when the log cannot be opened. Because the
  // log also holds requests of earlier tests, compare the result with a count taken beforehand.
  std::ifstream log(CupsSandbox::current()->serverDir("alpha") + "/log/access_log");
  std::string line;
  int count = 0;
  while (std::getline(log, line)) count += line.find(operation) != std::string::npos;
  return count;
}

class SelectedOperationsTest : public XFormTest {
 protected:
  void SetUp() override {
    XFormTest::SetUp();
    prepareTableTest(760, 420);
    // Motif creates the popup unmanaged. The tests need it as the holder of the selection and as
    // the parent of the button handed to the operations.
    menu = XmCreatePopupMenu(form, const_cast<char*>("jobsPopup"), nullptr, 0);
    XtVaCreateManagedWidget("Properties...", xmPushButtonWidgetClass, menu, nullptr);
    XtVaCreateManagedWidget("separator", xmSeparatorWidgetClass, menu, nullptr);
    menuItem = XtVaCreateManagedWidget("Pause", xmPushButtonWidgetClass, menu, nullptr);
    // Created unmanaged, so it takes no room in the form, yet its text can still be read.
    // Multi-line mode lets several failures each have a line.
    messageArea = XtVaCreateWidget("messages", xmTextWidgetClass, form, XmNeditMode, XmMULTI_LINE_EDIT, nullptr);
    table = create_Table_View(form);
    OwnedInstance p2(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
    // With p2 paused, a released job stays pending (251) instead of printing, which keeps the
    // states that the tests compare from moving on by themselves.
    ASSERT_EQ(GUI_Op(testStatus(), p2.get(), REQUEST_PAUSE, nullptr), PS_OK);
  }
  void TearDown() override {
    XFormTest::TearDown();
    GUI_FreeObjListPointer(testStatus(), list);
    if (confirmation.initialized) {
      for (XmString s : {confirmation.title, confirmation.message, confirmation.action1_label,
                         confirmation.action2_label, confirmation.action3_label})
        XmStringFree(s);
      // Also clears the initialized flag. Without this, confirmationInitialize would return early
      // in the next test and the message would use the freed strings.
      confirmation = DtbMessageData{};
    }
  }
  // The jobs of alpha in details view, each row selectable by a click.
  void showJobs() {
    // The rows come from this query, so make the jobs before calling; jobLabel is then used to
    // find their rows.
    Query* query = nullptr;
    ASSERT_EQ(GUI_classQuery(testStatus(), CLASS_JOB, nullptr, nullptr, nullptr, 0, nullptr, &query), QUERY_SUCCESS);
    GUI_FreeObjListPointer(testStatus(), list);
    list = GUI_CreateObjListPointer(query, VIEW_DETAILS, SORT_ORDER, nullptr);
    recreate_Table_View(testStatus(), table, list, KIND_JOB, armRow, menu, openJob, &opened, nullptr, nullptr);
    UnsetSelectedIcon(menu);
    show();
    // Rows appear while events are being processed, so the wait must come before a test looks up
    // or clicks a label.
    ASSERT_TRUE(pumpUntil([&] { return subrowsOf(table, nullptr).size() > 1; }));
    pumpFor(150);
  }
  // Pending jobs on the paused printer p2 (a held job released).
  std::vector<int> pendingJobs(int count, const std::string& title) {
    std::vector<int> ids = makeHeldJobs("alpha", "p2", count, title);
    for (int id : ids) {
      OwnedInstance job(jobInstance("alpha", id));
      // EXPECT is needed because ASSERT cannot be used in a function that returns a value; a
      // refused release is recorded and the remaining jobs are still released.
      EXPECT_EQ(GUI_Release(testStatus(), job.get(), nullptr), PS_OK);
    }
    return ids;
  }
  std::string messages() const {
    // Motif returns an allocated copy, which is turned into a std::string before XtFree releases
    // it.
    char* text = XmTextGetString(messageArea);
    std::string result = text;
    XtFree(text);
    return result;
  }
  // Answers the next modal message with one of its buttons (1-3 actions, 4 Cancel).
  void answerWith(int answer) {
    // Call this before the operation: the timer has to fire from the event loop that runs while
    // the message is up.
    afterMs(100, [this, answer] { answerWhenShown(answer); });
  }
  // Tries again every 50 ms until the box exists, is managed and its parent is viewable, since a
  // real click on a window not yet on screen would miss it.
  void answerWhenShown(int answer) {
    Widget box = XtNameToWidget(xTestApp().toplevel, "*message");
    if (!box || !XtIsManaged(box) || !isViewable(XtParent(box))) {
      afterMs(50, [this, answer] { answerWhenShown(answer); });
      return;
    }
    // The first action is the message box's own OK button. Actions 2 and 3 have no Motif child
    // constant and are found by widget name.
    Widget button = answer == 1   ? XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON)
                    : answer == 2 ? XtNameToWidget(box, "action2")
                    : answer == 3 ? XtNameToWidget(box, "action3")
                                  : XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON);
    xdo.click(button);
  }

  // Stands in for opening a job window: the client data is the fixture's opened vector, and the
  // label is appended to it.
  static void openJob(Widget label, XtPointer opened, XtPointer) {
    static_cast<std::vector<Widget>*>(opened)->push_back(label);
  }

  Widget menu = nullptr, menuItem = nullptr, messageArea = nullptr, table = nullptr;
  ObjListPointer* list = nullptr;
  std::vector<Widget> opened;  // labels whose job window was asked for
};

TEST_F(SelectedOperationsTest, PauseOfThreeRowsWhoseSecondFails) {
  const std::vector<int> ids = pendingJobs(3, "pause-three");
  showJobs();
  std::vector<Widget> labels;
  for (int id : ids) labels.push_back(jobLabel(table, "alpha", id));
  for (Widget label : labels) ASSERT_NE(label, nullptr);
  pointerClick(xdo, labels[0]);
  pointerClick(xdo, labels[1], true);
  pointerClick(xdo, labels[2], true);
  ASSERT_EQ(SelectedItemCount(menu), 3);
  EXPECT_TRUE(XtIsSensitive(menuItem));
  for (Widget label : labels) EXPECT_TRUE(RowIsSelected(label));
  XDisplay::screenshot("table_jobs_three_selected");

  // The second job goes away behind the window's back: its pause fails.
  OwnedInstance second(jobInstance("alpha", ids[1]));
  // Sent directly to the scheduler, not through the menu, so the row still shows 251 and stays
  // selected when the pause reaches a job that can no longer be held.
  ASSERT_EQ(GUI_Op(testStatus(), second.get(), REQUEST_CANCEL, nullptr), PS_OK);
  // The result is not a count of successes: it is 1 here with two of three jobs paused, and 1
  // again where two jobs are cancelled.
  EXPECT_EQ(pauseItem(testStatus(), menuItem, messageArea), 1);
  pumpFor(100);

  EXPECT_EQ(serverJobState("alpha", ids[0]), 255);
  EXPECT_EQ(serverJobState("alpha", ids[2]), 255);
  // For the rows that succeeded, the state value, the text column and the picture must all have
  // changed together.
  for (int i : {0, 2}) {
    EXPECT_EQ(GetTableEntryState(testStatus(), labels[i]), 255) << "row " << i + 1 << " updated";
    EXPECT_STREQ(entryOf(XtParent(labels[i]))->strings[2], "held");
    EXPECT_STREQ(entryOf(XtParent(labels[i]))->statePicture, "held.t.pm");
  }
  EXPECT_EQ(GetTableEntryState(testStatus(), labels[1]), 251) << "the failed row keeps what it showed";
  const std::string lines = messages();
  // A single failure gives one line without a trailing newline, hence zero newlines; a second
  // message line would bring at least one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 0) << lines;
  EXPECT_NE(lines.find(std::to_string(ids[1])), std::string::npos) << lines;
  XDisplay::screenshot("table_jobs_after_pause");
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(SelectedOperationsTest, OnlyTheFirstActionOfTheConfirmationCancels) {
  const int id = pendingJobs(1, "confirm-cancel").at(0);
  showJobs();
  Widget label = jobLabel(table, "alpha", id);
  ASSERT_NE(label, nullptr);
  pointerClick(xdo, label);
  ASSERT_EQ(SelectedItemCount(menu), 1);
  const int cancelsBefore = accessLogCount("Cancel-Job");
  for (int answer : {2, 3, 4}) {
    SCOPED_TRACE("answer " + std::to_string(answer));
    answerWith(answer);
    EXPECT_EQ(cancelItem(testStatus(), form, menuItem, confirmationInitialize, &confirmation, messageArea), 0);
    xdo.reap();
    EXPECT_EQ(serverJobState("alpha", id), 251);
    // The job's state alone would not reveal a request that was sent and refused, so the log count
    // is compared too.
    EXPECT_EQ(accessLogCount("Cancel-Job"), cancelsBefore) << "no request was sent";
  }
  answerWith(1);
  EXPECT_EQ(cancelItem(testStatus(), form, menuItem, confirmationInitialize, &confirmation, messageArea), 1);
  xdo.reap();
  EXPECT_EQ(serverJobState("alpha", id), 258);
  EXPECT_EQ(accessLogCount("Cancel-Job"), cancelsBefore + 1);
  EXPECT_EQ(messages(), "");
}

TEST_F(SelectedOperationsTest, CancelOfARetainedAndOfACompletedJob) {
  const int retained = pendingJobs(1, "retained").at(0);
  // A job printed on p1 completes and stays in the scheduler's history.
  const int completed = makeHeldJob("alpha", "p1", "completed");
  {
    OwnedInstance job(jobInstance("alpha", completed));
    ASSERT_EQ(GUI_Release(testStatus(), job.get(), nullptr), PS_OK);
  }
  // Unlike p2, p1 is not paused, so the released job really prints; the wait allows for that
  // before the table is built.
  ASSERT_TRUE(pumpUntil([&] { return serverJobState("alpha", completed) == 259; }, 20000));
  showJobs();
  Widget retainedLabel = jobLabel(table, "alpha", retained);
  Widget completedLabel = jobLabel(table, "alpha", completed);
  ASSERT_TRUE(retainedLabel && completedLabel);
  EXPECT_EQ(GetTableEntryState(testStatus(), completedLabel), 259);
  // CUPS never reports a retained job: the row is made to show one.
  TableListEntry* entry = entryOf(XtParent(retainedLabel));
  // Only the row's copy changes, and the old value is deleted before its pointer is overwritten.
  // The scheduler still has the job pending, so cancelItem meets 254 solely through the row.
  CC_AVDel(testStatus(), entry->state);
  CC_AVCreateIdentifier(testStatus(), &entry->state, 254);

  pointerClick(xdo, retainedLabel);
  pointerClick(xdo, completedLabel, true);
  ASSERT_EQ(SelectedItemCount(menu), 2);
  answerWith(1);
  EXPECT_EQ(cancelItem(testStatus(), form, menuItem, confirmationInitialize, &confirmation, messageArea), 1);
  xdo.reap();
  EXPECT_EQ(messages(), "") << "the retention reset and both cancels succeeded";
  EXPECT_EQ(serverJobState("alpha", retained), 258);
  // A finished job ends up unknown to the scheduler (-1), while the unfinished one above stays in
  // the history as cancelled (258).
  EXPECT_EQ(serverJobState("alpha", completed), -1) << "the completed job was deleted from the history";
}

TEST_F(SelectedOperationsTest, ResumeOfAHeldJobReleasesIt) {
  const int held = makeHeldJob("alpha", "p2", "resume-held");
  showJobs();
  Widget label = jobLabel(table, "alpha", held);
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(GetTableEntryState(testStatus(), label), 255);
  pointerClick(xdo, label);
  EXPECT_EQ(resumeItem(testStatus(), menuItem, messageArea), 1);
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(serverJobState("alpha", held), 251) << "released, pending on the paused printer";
  EXPECT_EQ(GetTableEntryState(testStatus(), label), 251);
  EXPECT_STREQ(entryOf(XtParent(label))->strings[2], "pending");
}

// For an unfinished job, deleting has the same outcome as cancelling: state 258, not the -1 seen
// for a completed job.
TEST_F(SelectedOperationsTest, DeleteCancelsAJob) {
  const int id = pendingJobs(1, "delete-job").at(0);
  showJobs();
  Widget label = jobLabel(table, "alpha", id);
  ASSERT_NE(label, nullptr);
  pointerClick(xdo, label);
  answerWith(1);
  EXPECT_EQ(deleteItem(testStatus(), form, menuItem, confirmationInitialize, &confirmation, messageArea), 1);
  xdo.reap();
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(serverJobState("alpha", id), 258) << "cancelled, still in the history";
}

TEST_F(SelectedOperationsTest, CleanDisablesAnEnabledPrinterFirstAndUpdatesItsRow) {
  // Held, so the job cannot print and vanish before the clean operation purges it.
  const int queued = makeHeldJob("alpha", "pps", "to-be-cleaned");
  const int logical = 0;
  Query* query = nullptr;
  ASSERT_EQ(GUI_classQuery(testStatus(), CLASS_PRINTER, nullptr, &logical, nullptr, 0, nullptr, &query),
            QUERY_SUCCESS);
  list = GUI_CreateObjListPointer(query, VIEW_DETAILS, SORT_NAME, nullptr);
  recreate_Table_View(testStatus(), table, list, KIND_LOGICAL_PRINTER, armRow, menu, nullptr, nullptr, nullptr,
                      nullptr);
  show();
  ASSERT_TRUE(pumpUntil([&] { return labelNamed(table, "pps") != nullptr; }));
  pumpFor(100);
  Widget pps = labelNamed(table, "pps");
  EXPECT_TRUE(GetTableEntryEnabled(testStatus(), pps));
  pointerClick(xdo, pps);
  answerWith(1);
  EXPECT_EQ(cleanItem(testStatus(), form, menuItem, confirmationInitialize, &confirmation, messageArea), 1);
  xdo.reap();
  EXPECT_EQ(messages(), "");
  EXPECT_FALSE(GetTableEntryEnabled(testStatus(), pps)) << "the row shows the disable";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // text after the comma is left open.
  EXPECT_EQ(std::string(entryOf(XtParent(pps))->strings[1]).rfind("Disabled, ", 0), 0u);
  EXPECT_EQ(serverJobState("alpha", queued), -1) << "the printer's jobs were purged";
  OwnedInstance printer(namedInstance("alpha", "pps", KIND_LOGICAL_PRINTER));
  EXPECT_EQ(GUI_IsEnabled(testStatus(), printer.get()), 0);
  // The sandbox server outlives this test, so the printer is enabled again for whatever runs next.
  ASSERT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_ENABLE, nullptr), PS_OK);
}

TEST_F(SelectedOperationsTest, OpenOpensTheOneSelectedJobOnly) {
  const std::vector<int> ids = makeHeldJobs("alpha", "p2", 2, "open-one");
  showJobs();
  Widget first = jobLabel(table, "alpha", ids[0]), second = jobLabel(table, "alpha", ids[1]);
  ASSERT_TRUE(first && second);
  pointerClick(xdo, first);
  EXPECT_EQ(openItem(menuItem), 1);
  // Comparing the whole vector shows that the callback ran once and with the clicked label.
  EXPECT_EQ(opened, std::vector<Widget>{first});
  pumpFor(400);
  pointerClick(xdo, second, true);
  EXPECT_EQ(openItem(menuItem), 0) << "two selected: nothing opens";
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
