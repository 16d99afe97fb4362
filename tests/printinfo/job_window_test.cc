// The job window against a real CUPS scheduler, driven by real pointer and
// key input: opened from the domain window's job list, its fields read from
// the job, Save sending exactly what changed, the operations, the closing
// with unsaved changes, a job the user may not change, a job that ends or
// does not exist, and the print-after time through the local calendar.
#include "domain_window_fixture.h"

#include <Xm/MessageB.h>
#include <Xm/SSpinB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <ctime>

#include "GuiIcon.h"
#include "TabSet.h"
#include "dtwidget.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "job.h"
#include "printvalue.h"
#include "sandbox_jobs.h"
#include "spoolbase.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

// Registered before main runs, and owned by GoogleTest from then on. The server lives through all
// the tests, so jobs made by one would still be there for the next if TearDown did not cancel
// them.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));
// Environments are set up in the order of their registration and torn down in reverse, so the bus
// starts after the print server and stops before it.
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

constexpr int kJobsTab = 2;

// What the server holds of a job.
struct ServerJob {
  std::string name;
  // The value -1 marks an attribute that the server did not send, which keeps it apart from any
  // real count, priority or state.
  int copies = -1;
  int priority = -1;
  int state = -1;
  std::string holdUntil;
};

// Asks the server anew on each call, so a test compares what was really stored and not what the
// window shows. Without an answer the defaults come back, which lets a polling caller simply try
// again.
ServerJob serverJob(int id) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ServerJob job;
  ipp_t* answer = sendIpp("alpha", request);
  if (!answer) return job;
  // The text is copied into the std::string here because the attribute's own string goes away with
  // the answer in ippDelete.
  if (ipp_attribute_t* a = ippFindAttribute(answer, "job-name", IPP_TAG_NAME)) job.name = ippGetString(a, 0, nullptr);
  if (ipp_attribute_t* a = ippFindAttribute(answer, "copies", IPP_TAG_INTEGER)) job.copies = ippGetInteger(a, 0);
  if (ipp_attribute_t* a = ippFindAttribute(answer, "job-priority", IPP_TAG_INTEGER)) job.priority = ippGetInteger(a, 0);
  if (ipp_attribute_t* a = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM)) job.state = ippGetInteger(a, 0);
  // IPP_TAG_ZERO matches any value type: a hold can arrive as a keyword or as a name, and a search
  // for one of them would miss the other.
  if (ipp_attribute_t* a = ippFindAttribute(answer, "job-hold-until", IPP_TAG_ZERO))
    job.holdUntil = ippGetString(a, 0, nullptr) ? ippGetString(a, 0, nullptr) : "";
  ippDelete(answer);
  return job;
}

// Cancels behind the window's back, with a request of its own. The answer is dropped unread, and
// ippDelete accepts null, so a caller must check the effect itself.
void cancelOnServer(int id) {
  ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ippDelete(sendIpp("alpha", request, "/jobs/"));
}

// A held job of two documents.
int makeTwoDocumentJob(const std::string& title) {
  ipp_t* create = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  // The hold keeps the job from printing while a test edits it.
  ippAddString(create, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
  ipp_t* answer = sendIpp("alpha", create);
  ipp_attribute_t* idAttribute = answer ? ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr;
  // Zero stands for a failed creation. It also skips the loop below, and the caller asserts that
  // the number is positive.
  const int id = idAttribute ? ippGetInteger(idAttribute, 0) : 0;
  ippDelete(answer);
  for (int n = 1; id && n <= 2; ++n) {
    ipp_t* send = ippNewRequest(IPP_OP_SEND_DOCUMENT);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
    ippAddInteger(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, n == 1 ? "first.txt" : "second.txt");
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "text/plain");
    // False for document 1 and true for document 2: the job stays open for more documents until
    // the second one closes it.
    ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", n == 2);
    ippDelete(sendIpp("alpha", send, "/", "document " + std::to_string(n) + "\n", true));
  }
  return id;
}

// An instance of a job of the alpha server, with the user's privilege
// bits, or the given ones.
ObjectInstance* jobInstance(int id, int privilege = -1) {
  // A negative privilege means that the bits are looked up for the current user, while zero or
  // more is stored as given. The caller owns the instance and releases it with
  // API__FreeObjectInstance.
  AttrValue *server = nullptr, *jobId = nullptr, *identification = nullptr;
  CC_AVCreateSimpleName(*GuiStatus, &server, 5, "alpha", 5);
  CC_AVCreateJobIdentifier(*GuiStatus, &jobId, std::to_string(id).c_str());
  CC_AVCreateObjIdentification(*GuiStatus, &identification, jobId);
  CC_AVDel(*GuiStatus, jobId);
  ObjectInstance* job = API__CreateObjectInstance(*GuiStatus, KIND_JOB, server, identification, 0);
  if (privilege < 0) GetPrivilegeLevel(*GuiStatus, job);
  else job->privilege = privilege;
  return job;
}

std::string labelText(Widget label) {
  XmString s = nullptr;
  // Motif hands out a copy of a label's string, so it has to be freed here once its text has been
  // taken.
  XtVaGetValues(label, XmNlabelString, &s, nullptr);
  std::string text = xmStringText(s);
  XmStringFree(s);
  return text;
}

std::string fieldText(Widget field) {
  // Takes both kinds of text widget, so callers need not know which one a field is. The returned
  // buffer belongs to the caller and is freed after the copy.
  char* text = XmIsTextField(field) ? XmTextFieldGetString(field) : XmTextGetString(field);
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// Builds a temporary instance of the same job and looks up its window with it, so the match goes
// by the job's identity and not by the pointer the window was opened with. The result is null when
// no window is open for that job. The privilege is given as 0 to skip the lookup.
DtbJobJobmainInfo* windowOf(int id) {
  ObjectInstance* job = jobInstance(id, 0);
  auto* window = static_cast<DtbJobJobmainInfo*>(GetPopupData(*GuiStatus, job));
  API__FreeObjectInstance(*GuiStatus, job);
  return window;
}

// A window can be found before it is ready for input, so it also needs its job object and a main
// window that is visible on screen.
bool loaded(DtbJobJobmainInfo* w) { return w && job_objectPointer(w) && isViewable(w->jobmain); }

// Each test starts with a loaded domain window and ends with no job windows and no jobs on p1. The
// helpers send real clicks and keys and then let the application's event loop run, since the
// widgets react only while events are dispatched.
class JobWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    domain = showDomainWindow();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a list that
    // did not load.
    ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(domain); }));
  }
  void TearDown() override {
    // Whatever a test left open goes without questions.
    while (ObjectInstance** jobs = ListActiveObjects(KIND_JOB)) {
      // The lookup must come before the free, because jobs[0] is read out of the array that the
      // caller has to release.
      auto* w = static_cast<DtbJobJobmainInfo*>(GetPopupData(*GuiStatus, jobs[0]));
      std::free(jobs);
      // Save_item is sensitive while there are unsaved changes; it is switched off before the
      // window is destroyed so that no question comes up.
      XtSetSensitive(w->Save_item, False);
      XtDestroyWidget(w->jobmain);
      // The loop ends when no active job is listed any more. Running the event loop here lets the
      // destruction finish before the list is read again.
      pumpWorkFor(50);
    }
    xdo.reap();
    // The next test's job stays in view of the job list.
    commandOutput({"cancel", "-h", "127.0.0.1:" + std::to_string(CupsSandbox::current()->port("alpha")), "-a", "-x",
                   "p1"});
  }

  // Opens the job's window with a double click on its row of the domain
  // window's job list.
  DtbJobJobmainInfo* openFromList(int id, const std::string& name) {
    const ObjectKind jobs = KIND_JOB;
    TabSelectTab(domain->tabs, kJobsTab, True);
    // The job was just made on the server, so the list has to be read again before it can have a
    // row for it. Only the job kind is requested.
    domain_refresh(domain, 2, &jobs);
    EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(domain); }));
    // Name and key are both given: the key "alpha:" plus the job number picks the right row even
    // when two jobs share a name.
    Widget row = rowLabel(domain, kJobsTab, name, "alpha:" + std::to_string(id));
    EXPECT_NE(row, nullptr) << name;
    if (!row) return nullptr;
    Position x = 0, y = 0;
    XtTranslateCoords(row, 20, 8, &x, &y);
    // One xdotool call makes the move and both clicks, 60 ms apart, so that the toolkit takes them
    // as a double click and not as two single ones.
    commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat",
                   "2", "--delay", "60", "1"});
    DtbJobJobmainInfo* window = nullptr;
    // The predicate assigns window on each round, so after the wait it holds the result of the
    // latest lookup, which is null if nothing opened.
    const bool opened = pumpWorkUntil([&] { return loaded(window = windowOf(id)); }, 30000);
    if (!opened) XDisplay::screenshot("job-window-not-opened");
    EXPECT_TRUE(opened);
    pumpWorkFor(200);
    return window;
  }

  // Opens the window of an instance directly (the shell's opener).
  DtbJobJobmainInfo* openInstance(ObjectInstance* job) {
    // The instance remains the caller's and may be freed once this returns, as the read-only test
    // does while it goes on using the window.
    DtbJobJobmainInfo* window = OpenJobWindow(job);
    pumpWorkUntil([&] { return loaded(window); }, 15000);
    pumpWorkFor(200);
    return window;
  }

  // Answers the next modal message with one of its buttons (1-3 actions, 4 Cancel).
  void answerWith(int answer, std::string* shownText = nullptr) {
    // Must be called before the action that brings up the message. That action waits for an answer
    // in an event loop of its own, so the click has to come from a timer that fires inside it. The
    // string behind shownText must live until then.
    afterMs(150, [this, answer, shownText] { answerWhenShown(answer, shownText); });
  }
  void answerWhenShown(int answer, std::string* shownText) {
    Widget box = nullptr;
    // Runs at most once: it takes the first open job window, frees the array and leaves. With no
    // job window the search goes on from the application's top-level widget.
    for (ObjectInstance** jobs = ListActiveObjects(KIND_JOB); jobs;) {
      auto* w = static_cast<DtbJobJobmainInfo*>(GetPopupData(*GuiStatus, jobs[0]));
      std::free(jobs);
      box = w ? XtNameToWidget(w->jobmain, "*message") : nullptr;
      break;
    }
    if (!box) box = XtNameToWidget(xTestApp().toplevel, "*message");
    // Until the message is really on screen a new timer is set every 50 ms, because a click on an
    // unmapped box would go to whatever lies under the pointer.
    if (!box || !XtIsManaged(box) || !isViewable(XtParent(box))) {
      afterMs(50, [this, answer, shownText] { answerWhenShown(answer, shownText); });
      return;
    }
    if (shownText) {
      XmString s = nullptr;
      XtVaGetValues(box, XmNmessageString, &s, nullptr);
      *shownText = xmStringText(s);
      XmStringFree(s);
      XDisplay::screenshot("job-window-message-" + std::to_string(answer));
    }
    // Action 1 is the box's own OK button, action 2 is an extra child found by name, and 4 is the
    // Cancel button.
    Widget button = answer == 1   ? XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON)
                    : answer == 2 ? XtNameToWidget(box, "action2")
                                  : XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON);
    xdo.click(button);
  }

  // A menu item chosen with the pointer: the cascade, then the item.
  void choose(Widget cascade, Widget item) {
    clickWidget(cascade);
    // The menu needs time to come up; a click on an item that is not yet mapped would miss it.
    pumpWorkFor(200);
    clickWidget(item);
    pumpWorkFor(300);
  }

  // Replaces a text field's text by typing.
  void typeInto(DtbJobJobmainInfo* w, Widget field, const std::string& text) {
    // Tries a second time if keys were lost, and does nothing when the field already has the
    // wanted text. It reports no failure, so tests check the field or its effect afterwards.
    for (int attempt = 0; attempt < 2 && fieldText(field) != text; ++attempt) typeOnce(w, field, text);
  }
  void typeOnce(DtbJobJobmainInfo* w, Widget field, const std::string& text) {
    // A synced move to where the pointer already is would wait in vain.
    commandOutput({"xdotool", "mousemove", "0", "0"});
    // The click gives the field the keyboard focus that the keys below depend on.
    clickWidget(field);
    // End would spin a spin box to its last position: its short text ends
    // left of the click anyway.
    std::vector<std::string> keys;
    if (XtClass(XtParent(field)) != xmSimpleSpinBoxWidgetClass) keys.push_back("End");
    // One BackSpace more than there are characters: "fields-job" has 10, so 11 are sent. No key
    // goes out before the list is complete, so the field's length stays the same during the loop.
    for (size_t i = 0; i < fieldText(field).size() + 1; ++i) keys.push_back("BackSpace");
    // The pointer rests on the field, which has the keyboard focus.
    keys.insert(keys.begin(), {"key", "--delay", "20"});
    // The parts are put in front in reverse order, which gives "xdotool key --delay 20 End
    // BackSpace ..." as a single command.
    keys.insert(keys.begin(), "xdotool");
    commandOutput(keys);
    (void)w;
    commandOutput({"xdotool", "type", "--delay", "20", text});
    // The typed characters arrive as X events, so the field changes only while the event loop
    // runs. If the text is not there after two seconds, the caller's loop starts another attempt.
    pumpWorkUntil([&] { return fieldText(field) == text; }, 2000);
  }

  // The tab has to be in front before the click, since the category buttons lie on it and cannot
  // be hit while another page covers them.
  void showSettingsPage(DtbJobJobmainInfo* w, Widget categoryButton) {
    TabSelectTab(w->layers, 2, True);
    pumpWorkFor(150);
    clickWidget(categoryButton);
    pumpWorkFor(200);
  }

  DtbDomainDomainmainInfo* domain = nullptr;
  XdoTool xdo;
};

TEST_F(JobWindowTest, ADoubleClickOpensTheWindowWithTheJobsFields) {
  const int id = makeHeldJob("alpha", "p1", "fields-job");
  ASSERT_GT(id, 0);
  DtbJobJobmainInfo* w = openFromList(id, "fields-job");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(labelText(w->jobNameField_label), "fields-job");
  EXPECT_EQ(labelText(w->jobOwnerField_label), "root");
  // The wording of the status is left open; it just has to be a known state and not empty.
  EXPECT_NE(labelText(w->jobStatusField_label), "unknown");
  EXPECT_NE(labelText(w->jobStatusField_label), "");
  EXPECT_EQ(labelText(w->Pause_item), "Resume");  // a held job resumes by its release
  EXPECT_EQ(fieldText(w->jobname_textfield), "fields-job");
  // The job was made without a number of copies, so the spin box shows 1.
  EXPECT_EQ(dtw_SpinBoxPosition(w->jobCopies_spinbox), 1);
  EXPECT_FALSE(XtIsSensitive(w->Save_item));
  for (Widget marker : {w->jobNameChanged_line, w->jobCopiesChanged_line, w->commentChanged_line,
                        w->printafterChanged_line, w->orientationChanged_line, w->sidesChanged_line})
    EXPECT_FALSE(XtIsManaged(marker)) << XtName(marker);
  EXPECT_FALSE(XmToggleButtonGetState(w->pat_label));  // held without a time
  // A job of one document: no Files tab, its settings on pages 4 to 6.
  EXPECT_TRUE(XtIsManaged(w->image_button));
  char* title = nullptr;
  // The shell gives out its own title string and not a copy, so it is not freed.
  XtVaGetValues(w->jobmain, XmNtitle, &title, nullptr);
  EXPECT_EQ(std::string(title), "Job Properties -- " + std::to_string(id));
  XDisplay::screenshot("job-window-properties");
  const struct {
    Widget button;
    const char* name;
  } pages[] = {{w->descr_button, "identification"}, {w->results_button, "packaging"},
               {w->controls_button, "controls"},    {w->image_button, "image"},
               {w->layout_button, "layout"},        {w->output_button, "output"}};
  // Each page is opened once, and the check after the loop makes sure that merely showing pages
  // does not count as a change.
  for (const auto& page : pages) {
    showSettingsPage(w, page.button);
    XDisplay::screenshot(std::string("job-window-settings-") + page.name);
  }
  EXPECT_FALSE(XtIsSensitive(w->Save_item));  // looking changes nothing
}

TEST_F(JobWindowTest, SaveSendsTheChangedNameAndCopiesAndPromoteRaisesThePriority) {
  const int id = makeHeldJob("alpha", "p1", "before-save");
  DtbJobJobmainInfo* w = openFromList(id, "before-save");
  ASSERT_NE(w, nullptr);
  // Taken before any edit, so that the checks after Save can tell what the request left alone.
  const ServerJob before = serverJob(id);
  showSettingsPage(w, w->descr_button);
  typeInto(w, w->jobname_textfield, "after-save");
  EXPECT_EQ(fieldText(w->jobname_textfield), "after-save");
  EXPECT_TRUE(XtIsManaged(w->jobNameChanged_line));
  EXPECT_TRUE(XtIsSensitive(w->Save_item));
  showSettingsPage(w, w->output_button);
  typeInto(w, dtw_SpinBoxTextField(w->jobCopies_spinbox), "3");
  // Return makes the spin box take over the typed text as its position, which in turn brings up
  // the changed marker.
  pressKeys(w->jobmain, {"Return"});
  EXPECT_TRUE(XtIsManaged(w->jobCopiesChanged_line));
  XDisplay::screenshot("job-window-changed-markers");

  choose(w->Job_item, w->Save_item);
  // Waits for the server's copy and not for the window, because the window could show the new name
  // before anything was stored.
  ASSERT_TRUE(pumpWorkUntil([&] { return serverJob(id).name == "after-save"; }, 5000));
  ServerJob after = serverJob(id);
  EXPECT_EQ(after.copies, 3);
  // What was not touched stays as it was: still held, same priority.
  EXPECT_EQ(after.state, before.state);
  EXPECT_EQ(after.holdUntil, before.holdUntil);
  EXPECT_EQ(after.priority, before.priority);
  EXPECT_FALSE(XtIsManaged(w->jobNameChanged_line));
  EXPECT_FALSE(XtIsManaged(w->jobCopiesChanged_line));
  EXPECT_FALSE(XtIsSensitive(w->Save_item));
  EXPECT_EQ(labelText(w->jobNameField_label), "after-save");  // reloaded

  choose(w->Job_item, w->Promote_item);
  after = serverJob(id);
  // 100 is the highest job priority that IPP allows.
  EXPECT_EQ(after.priority, 100);
  EXPECT_EQ(after.name, "after-save");
  EXPECT_EQ(after.state, before.state);
}

TEST_F(JobWindowTest, ClosingWithUnsavedChangesAsksAndFollowsTheAnswer) {
  // Each case gives the button, whether the window is still open and whether the server has the
  // new name. Answer 4 cancels the closing, 2 discards and 1 saves: with 1, "unsaved-1" has become
  // "unsaved-1-new" on the server and the window is gone.
  const struct {
    int answer;
    bool windowStays;
    bool saved;
  } cases[] = {{4, true, false}, {2, false, false}, {1, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string name = "unsaved-" + std::to_string(c.answer);
    const int id = makeHeldJob("alpha", "p1", name);
    DtbJobJobmainInfo* w = openFromList(id, name);
    ASSERT_NE(w, nullptr);
    showSettingsPage(w, w->descr_button);
    typeInto(w, w->jobname_textfield, name + "-new");
    std::string question;
    // Set up before Close is chosen, because the question holds up the closing until it is
    // answered.
    answerWith(c.answer, &question);
    choose(w->Job_item, w->Close_item);
    pumpWorkFor(400);
    EXPECT_NE(question.find("There are unsaved changes for this job."), std::string::npos) << question;
    EXPECT_EQ(windowOf(id) != nullptr, c.windowStays);
    EXPECT_EQ(serverJob(id).name, c.saved ? name + "-new" : name);
    if (c.windowStays) {
      EXPECT_EQ(fieldText(w->jobname_textfield), name + "-new");
      EXPECT_TRUE(XtIsManaged(w->jobNameChanged_line));
    }
    // Clears the window and the job so that the next case starts afresh. GoogleTest calls TearDown
    // once more after the test; with nothing left open its loop then ends at once.
    TearDown();
  }
}

TEST_F(JobWindowTest, AJobTheUserMayNotChangeOpensReadOnly) {
  const int id = makeHeldJob("alpha", "p1", "others-job", "alice");
  ASSERT_GT(id, 0);
  // Another user's job as a user who is no administrator sees it: view only.
  ObjectInstance* job = jobInstance(id, PRIVILEGE_VIEW);
  DtbJobJobmainInfo* w = openInstance(job);
  API__FreeObjectInstance(*GuiStatus, job);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(labelText(w->jobOwnerField_label), "alice");
  EXPECT_FALSE(XtIsSensitive(w->Pause_item));
  EXPECT_FALSE(XtIsSensitive(w->Cancel_item));
  EXPECT_FALSE(XtIsSensitive(w->Promote_item));
  showSettingsPage(w, w->descr_button);
  clickWidget(w->jobname_textfield);
  // Sent directly and not through typeInto, which would wait for a text that a read-only field
  // does not take and then try again.
  commandOutput({"xdotool", "type", "--delay", "20", "xyz"});
  pumpWorkFor(200);
  EXPECT_EQ(fieldText(w->jobname_textfield), "others-job");
  EXPECT_FALSE(XtIsManaged(w->jobNameChanged_line));
  EXPECT_FALSE(XtIsSensitive(w->Save_item));
  XDisplay::screenshot("job-window-read-only");
}

TEST_F(JobWindowTest, AJobThatEndsWhileItsWindowIsOpenShowsItsEndOnRefresh) {
  const int id = makeHeldJob("alpha", "p1", "ending-job");
  DtbJobJobmainInfo* w = openFromList(id, "ending-job");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(XtIsSensitive(w->Promote_item));
  // The window is not told about this. It learns of the end by the Refresh below.
  cancelOnServer(id);
  choose(w->View_item, w->Refresh_item);
  // Promote was sensitive before the refresh, so its change shows that the new state has arrived.
  ASSERT_TRUE(pumpWorkUntil([&] { return !XtIsSensitive(w->Promote_item); }, 5000));
  EXPECT_FALSE(XtIsSensitive(w->Pause_item));
  EXPECT_NE(labelText(w->jobStatusField_label), "unknown");
  XDisplay::screenshot("job-window-ended");
}

TEST_F(JobWindowTest, AJobThatDoesNotExistOffersRetryAndCancelClosesTheWindow) {
  // The privilege is given, so it does not have to be looked up for a job that was not created.
  ObjectInstance* job = jobInstance(987654, PRIVILEGE_OWNER);
  std::string first, second;
  answerWith(2, &first);  // Retry: still not there
  // The second answer starts late enough for the first to be over; started together, both could
  // click on the same box. The strings are captured by reference and outlive both timers, as
  // OpenJobWindow returns only after the second message is answered.
  afterMs(1500, [&] { answerWith(4, &second); });
  OpenJobWindow(job);
  pumpWorkFor(500);
  EXPECT_EQ(first, "Job Not Found on Server");
  EXPECT_EQ(second, "Job Not Found on Server");
  // With Cancel the window is gone from the registry as well, so a later attempt to open this job
  // would start anew.
  EXPECT_EQ(GetPopupData(*GuiStatus, job), nullptr);
  API__FreeObjectInstance(*GuiStatus, job);
}

TEST_F(JobWindowTest, ADocumentsChangedSettingsThatTheServerRefusesStayInTheWindow) {
  const int id = makeTwoDocumentJob("two-docs");
  ASSERT_GT(id, 0);
  DtbJobJobmainInfo* w = openFromList(id, "two-docs");
  ASSERT_NE(w, nullptr);
  const ServerJob before = serverJob(id);
  EXPECT_FALSE(XtIsManaged(w->image_button));  // settings per document
  TabSelectTab(w->layers, 3, True);
  pumpWorkFor(200);
  Widget workArea = nullptr;
  // The pane keeps its work area in XmNuserData, and the document icons are children of that
  // widget. The child list belongs to the widget and is not freed.
  XtVaGetValues(w->files_controlpane, XmNuserData, &workArea, nullptr);
  WidgetList icons = nullptr;
  Cardinal count = 0;
  XtVaGetValues(workArea, XmNchildren, &icons, XmNnumChildren, &count, nullptr);
  std::vector<Widget> documents;
  for (Cardinal i = 0; i < count; ++i)
    if (XtIsManaged(icons[i]) && XtClass(icons[i]) == iconWidgetClass) documents.push_back(icons[i]);
  ASSERT_EQ(documents.size(), 2u);
  XDisplay::screenshot("job-window-files");

  Position x = 0, y = 0;
  XtTranslateCoords(documents[0], 10, 10, &x, &y);
  commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "2",
                 "--delay", "60", "1"});
  ObjectInstance* document = nullptr;
  // Each icon carries its document's instance, and that instance is the key under which the
  // settings dialog is found.
  XtVaGetValues(documents[0], XmNuserData, &document, nullptr);
  DtbJobDocDialogInfo* d = nullptr;
  ASSERT_TRUE(pumpWorkUntil([&] {
    d = static_cast<DtbJobDocDialogInfo*>(GetPopupData(*GuiStatus, document));
    return d && isViewable(d->dtb_job_doc_dialog);
  }));
  pumpWorkFor(200);
  EXPECT_FALSE(XtIsSensitive(d->dsok_button));
  XDisplay::screenshot("file-settings-image");
  for (Widget button : {d->doc_layout_button, d->doc_output_button}) {
    clickWidget(button);
    XDisplay::screenshot(std::string("file-settings-") + XtName(button));
  }
  int maximum = 0;
  XtVaGetValues(d->pages.copies_spinbox, XmNmaximumValue, &maximum, nullptr);
  EXPECT_LE(maximum, 9999);
  // A typed number passes through the same spin box handling as in the job window, so Return is
  // needed here as well to make it count.
  typeInto(w, dtw_SpinBoxTextField(d->pages.copies_spinbox), "2");
  commandOutput({"xdotool", "key", "Return"});
  pumpWorkFor(200);
  EXPECT_TRUE(XtIsManaged(d->pages.copiesChanged_line));
  EXPECT_TRUE(XtIsSensitive(d->dsok_button));
  clickWidget(d->dsok_button);
  pumpWorkFor(200);
  // OK hides the dialog and hands its values to the job window, where they wait as pending
  // settings. Nothing is sent to the server until Save.
  EXPECT_FALSE(isViewable(d->dtb_job_doc_dialog));
  ASSERT_NE(job_pendingSettings(w), nullptr);
  EXPECT_TRUE(XtIsSensitive(w->Save_item));

  // CUPS keeps no settings of one document: refused, and kept.
  choose(w->Job_item, w->Save_item);
  Widget box = nullptr;
  ASSERT_TRUE(pumpWorkUntil([&] {
    box = XtNameToWidget(w->jobmain, "*message");
    return box && isViewable(XtParent(box));
  }));
  XmString s = nullptr;
  XtVaGetValues(box, XmNmessageString, &s, nullptr);
  EXPECT_NE(xmStringText(s).find("CUPS keeps one set of settings per job"), std::string::npos) << xmStringText(s);
  XmStringFree(s);
  XDisplay::screenshot("job-window-save-refused");
  clickWidget(XtNameToWidget(box, "action2"));
  // Read again after the message is closed: the refused copies must still be there, so that the
  // user can keep working with them.
  DocSettings* kept = job_pendingSettings(w);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept->copies, nullptr);
  EXPECT_TRUE(XtIsSensitive(w->Save_item));  // closing still asks
  // The server's value is compared with the one from before the edit, which shows that the refusal
  // left no partial change.
  EXPECT_EQ(serverJob(id).copies, before.copies);
}

TEST_F(JobWindowTest, ClosingAtExitOffersOnlySaveAndDiscard) {
  const int id = makeHeldJob("alpha", "p1", "at-exit");
  DtbJobJobmainInfo* w = openFromList(id, "at-exit");
  ASSERT_NE(w, nullptr);
  showSettingsPage(w, w->descr_button);
  typeInto(w, w->jobname_textfield, "at-exit-saved");
  // Starts as true so that the test fails if the message is not seen at all.
  bool cancelShown = true;
  afterMs(150, [&] {
    std::function<void()> look = [&] {
      Widget box = XtNameToWidget(w->jobmain, "*message");
      if (!box || !isViewable(XtParent(box))) {
        afterMs(50, look);
        return;
      }
      cancelShown = XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
      xdo.click(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON));  // "Save Changes"
    };
    look();
  });
  CloseWindows();
  pumpWorkFor(400);
  EXPECT_FALSE(cancelShown);
  EXPECT_EQ(serverJob(id).name, "at-exit-saved");
  EXPECT_EQ(windowOf(id), nullptr);
  dtb_job_unsaved.cancel_button = True;  // the next test's windows are not closing at exit
}

// The print-after editor goes through the local calendar of a zone with a
// daylight-saving change.
class PrintAfterTest : public JobWindowTest {
 protected:
  void SetUp() override {
    // The zone is set before the base class opens the domain window, so that everything the test
    // does works with the same calendar. tzset makes the C library read the variable.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    JobWindowTest::SetUp();
  }
  void TearDown() override {
    // The windows close first, while the zone they were opened in is still set.
    JobWindowTest::TearDown();
    unsetenv("TZ");
    tzset();
  }
  // Takes the full year and a month from 1 to 12, and converts them to the offsets that struct tm
  // counts from 1900 and from 0.
  static time_t local(int year, int month, int day, int hour) {
    struct tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // With -1 mktime finds out by itself whether daylight-saving time holds on that date. A fixed
    // 0 would put summer times an hour off.
    t.tm_isdst = -1;
    return mktime(&t);
  }
  static struct tm brokenDown(time_t t) {
    struct tm result{};
    localtime_r(&t, &result);
    return result;
  }
  // Types a new position into a spin box, as the user does.
  void setSpin(DtbJobJobmainInfo* w, Widget spin, int position) {
    typeInto(w, dtw_SpinBoxTextField(spin), std::to_string(position));
    // The typed number takes effect with Return, as in the tests above.
    commandOutput({"xdotool", "key", "Return"});
    pumpWorkFor(150);
  }
};

TEST_F(PrintAfterTest, MonthEndsAndADaylightSavingChangeGoThroughTheLocalCalendar) {
  const int id = makeHeldJob("alpha", "p1", "print-after");
  DtbJobJobmainInfo* w = openFromList(id, "print-after");
  ASSERT_NE(w, nullptr);
  showSettingsPage(w, w->controls_button);
  clickWidget(w->pat_label);  // switch the time on
  ASSERT_TRUE(pumpWorkUntil([&] { return XmToggleButtonGetState(w->pat_label) && XtIsSensitive(w->pat_group); }));
  // This points at the window's own time value. The test writes start times through it and reads
  // back what the spin boxes made of them.
  time_t* cell = job_printAfterCell(w);
  ASSERT_NE(cell, nullptr);

  // A month change keeps the day where it can and otherwise takes the month's last day: March 31
  // moved to February gives 28 in 2027 and 29 in 2028. In the last two cases the day moves onto a
  // clock change, and the hour must still read 12.
  const struct {
    const char* what;
    time_t start;
    int spin;  // 0 month, 1 day
    int position;
    int year, month, day, hour;
    int dayMaximum;
  } cases[] = {
      {"March 31 to February of a common year", local(2027, 3, 31, 10), 0, 2, 2027, 2, 28, 10, 28},
      {"March 31 to February of a leap year", local(2028, 3, 31, 10), 0, 2, 2028, 2, 29, 10, 29},
      {"January 31 to April", local(2027, 1, 31, 9), 0, 4, 2027, 4, 30, 9, 30},
      {"the day of the spring change", local(2027, 3, 27, 12), 1, 28, 2027, 3, 28, 12, 31},
      {"the day of the autumn change", local(2027, 10, 30, 12), 1, 31, 2027, 10, 31, 12, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    *cell = c.start;
    // Writing the cell does not touch the widgets. Both displays are brought into line first, or
    // the spin boxes would still show the previous case.
    update_printafter_spinboxes(w, *cell);
    update_printafter_textfield(w);
    setSpin(w, c.spin == 0 ? w->month_spinbox : w->day_spinbox, c.position);
    const struct tm shown = brokenDown(*cell);
    EXPECT_EQ(shown.tm_year + 1900, c.year);
    EXPECT_EQ(shown.tm_mon + 1, c.month);
    EXPECT_EQ(shown.tm_mday, c.day);
    EXPECT_EQ(shown.tm_hour, c.hour);  // the same local hour on both sides of a change
    int maximum = 0;
    // The day box's upper limit has to follow the month, so that the arrows cannot reach a day
    // such as February 30.
    XtVaGetValues(w->day_spinbox, XmNmaximumValue, &maximum, nullptr);
    EXPECT_EQ(maximum, c.dayMaximum);
    EXPECT_EQ(dtw_SpinBoxPosition(w->day_spinbox), c.day);
    EXPECT_TRUE(XtIsManaged(w->printafterChanged_line));
  }
  // Across the spring change a calendar day is 23 hours long.
  *cell = local(2027, 3, 27, 12);
  setSpin(w, w->day_spinbox, 28);
  // From noon on the 27th to noon on the 28th the clock skips one hour, so 82800 seconds pass and
  // not 86400. Adding a fixed day's length would end at 13:00.
  EXPECT_EQ(*cell - local(2027, 3, 27, 12), 23 * 3600);
  XDisplay::screenshot("job-window-print-after");

  // The month's arrow wraps from December to January of the next year.
  *cell = local(2026, 12, 15, 10);
  update_printafter_spinboxes(w, *cell);
  Dimension width = 0, height = 0;
  XtVaGetValues(w->month_spinbox, XmNwidth, &width, XmNheight, &height, nullptr);
  commandOutput({"xdotool", "mousemove", "0", "0"});
  // The click lands near the right edge in the upper quarter, on the arrow that counts up.
  // December 15, 2026 must become January 15, 2027: the year moves along and the day stays.
  clickAt(w->month_spinbox, width - 8, height / 4);
  {
    const struct tm shown = brokenDown(*cell);
    EXPECT_EQ(shown.tm_year + 1900, 2027);
    EXPECT_EQ(shown.tm_mon + 1, 1);
    EXPECT_EQ(shown.tm_mday, 15);
  }
  XDisplay::screenshot("job-window-print-after-wrapped");

  // A time off the full hour shows, and is kept as, the next full hour.
  *cell = local(2027, 5, 4, 10) + 20 * 60 + 5;
  // Starts from 10:20:05, so the update has to move the cell itself to 11:00:00 and not just the
  // text.
  update_printafter_textfield(w);
  EXPECT_EQ(*cell, local(2027, 5, 4, 11));
  // A century year is a leap year only if 400 divides it, so 2100 has 28 days in February and 2000
  // has 29.
  EXPECT_EQ(GetMaxDays(2, 2100), 28);
  EXPECT_EQ(GetMaxDays(2, 2000), 29);

  // Saved: the server holds the job until that hour (a time of day, UTC).
  time_t target = time(nullptr) + 2 * 3600;
  struct tm targetLocal{};
  gettime_r(&target, &targetLocal);
  const struct tm today = brokenDown(time(nullptr));
  // Only the hour box is changed below, so the target has to lie on today's date. From 23:00, for
  // example, two hours on is tomorrow, and this part is left out.
  if (targetLocal.tm_mday == today.tm_mday) {
    *cell = time(nullptr);
    update_printafter_textfield(w);  // on the next full hour
    update_printafter_spinboxes(w, *cell);
    setSpin(w, w->hour_spinbox, targetLocal.tm_hour);
    EXPECT_EQ(*cell, target);
    choose(w->Job_item, w->Save_item);
    struct tm utc{};
    gmtime_r(&target, &utc);
    char expected[16];
    // Berlin is ahead of UTC, so the server's text differs from the hour typed in: 15:00 in summer
    // is expected as "13:00:00".
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
    EXPECT_EQ(serverJob(id).holdUntil, expected);
  }
}

}  // namespace
