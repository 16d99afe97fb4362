// Tools > Event Notification... with real pointer and key input: an e-mail
// registration made in "Select Events" appears as a mailto: subscription of
// the job on the server and goes again with Delete; an address that is no
// plain mailbox is refused and nothing reaches the server; a screen
// registration brings the job's completion into the message area.
#include "domain_window_fixture.h"

#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/TextF.h>
#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TabSet.h"
#include "dialog_warnings.h"
#include "event_notif.h"
#include "event_observer.h"
#include "printer_window_fixture.h"
#include "gui_registry.h"
#include "sandbox_jobs.h"
#include "spoolview_process.h"

using namespace tavelin::test;

// Both environments are registered while static objects are built, before the test run starts.
// googletest owns them, sets them up in this order and tears them down in reverse, so the CUPS
// sandbox is there before the session bus and outlasts it.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

std::vector<SandboxSubscription> subscriptionsOf(int job) { return jobSubscriptions("alpha", job); }

// A negative answer is raised to 0, which is no IPP job state (those run from 3 to 9). A caller
// polling for a state therefore simply keeps waiting.
int jobState(int id) { return std::max(jobInteger("alpha", "p1", id, "job-state"), 0); }

// Lets a held job go on to print. The server's answer is discarded, so a caller learns the outcome
// by polling jobState.
void releaseJob(int id) {
  ipp_t* request = ippNewRequest(IPP_OP_RELEASE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippDelete(sendIpp("alpha", request));
}

std::vector<std::string> items(Widget list) {
  // XmNitems hands out the list's own table, not a copy. It must not be freed, and it may change
  // with the next update of the list, so the texts are copied out at once.
  XmStringTable table = nullptr;
  int count = 0;
  XtVaGetValues(list, XmNitems, &table, XmNitemCount, &count, nullptr);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(xmStringText(table[i]));
  return texts;
}

// Motif counts list positions from 1, so index 0 becomes position 1 and 0 is free to mean "not in
// the list". Of equal texts the first one wins.
int itemPosition(Widget list, const std::string& text) {
  const auto texts = items(list);
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == text) return static_cast<int>(i) + 1;
  return 0;
}

int firstSelectedOf(Widget list) {
  int* positions = nullptr;
  int count = 0;
  // XmListGetSelectedPos returns False when nothing is selected, which becomes 0 here. Otherwise
  // it allocates the array, which the caller must free.
  if (!XmListGetSelectedPos(list, &positions, &count) || count < 1) return 0;
  const int first = positions[0];
  XtFree(reinterpret_cast<char*>(positions));
  return first;
}

std::string fieldText(Widget field) {
  // The widget returns an allocated copy, so it is copied into the string before XtFree releases
  // it. XtFree accepts a null pointer.
  char* text = XmTextFieldGetString(field);
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// A real click on the list's item at the position.
void clickItem(Widget list, int position) {
  // Scrolls the item to the top of the visible part first, because XmListPosToBounds fails for an
  // item that is scrolled out of view. A failed assertion leaves only this helper, and the calling
  // test goes on.
  XmListSetPos(list, position);
  pumpWorkFor(100);
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  ASSERT_TRUE(XmListPosToBounds(list, position, &x, &y, &width, &height)) << position;
  clickAt(list, x + 12, y + height / 2);
}

void typeInto(Widget field, const std::string& text) {
  // The click gives the field the keyboard focus, since xdotool types into whatever has it. The
  // wait compares the whole content, so the field has to be empty beforehand. A timeout is not
  // reported here and shows up in the caller's later checks.
  clickWidget(field);
  commandOutput({"xdotool", "type", "--delay", "15", text});
  pumpWorkUntil([&] { return fieldText(field) == text; }, 3000);
}

// Answers the next modal message shown over `shell` with its first button,
// keeping its text and a screenshot of it.
void answerWhenShown(Widget shell, std::string* text, const std::string& screenshot) {
  // Polls by setting a new 50 ms timer until the message is managed and its shell is on screen.
  // Callers start this before the click that raises the message, so the answer comes from a timer
  // even if that click's handler waits for it. The string is written later, so it must still exist
  // then.
  Widget box = XtNameToWidget(shell, "*message");
  if (!box || !XtIsManaged(box) || !isViewable(XtParent(box))) {
    afterMs(50, [shell, text, screenshot] { answerWhenShown(shell, text, screenshot); });
    return;
  }
  // For a message box XmNmessageString yields a copy, which is why it is freed here.
  XmString s = nullptr;
  XtVaGetValues(box, XmNmessageString, &s, nullptr);
  *text = xmStringText(s);
  XmStringFree(s);
  // The pause lets the message be drawn before the screenshot, and the screenshot must precede the
  // click that dismisses it. The text is already set by now, so a caller waiting for it resumes
  // about 300 ms before the message is answered and must keep pumping.
  afterMs(300, [box, screenshot] {
    XDisplay::screenshot(screenshot);
    clickWidget(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON));
  });
}

// Each test gets a new fixture, but r points to the one global record of the dialog. The dialog's
// state can thus carry over from test to test, which is why the tests close it at their end.
class EventNotifDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    record = showDomainWindow();
    // The warnings collector needs the application context, which is taken from the main window,
    // so it can only be made after that window is shown.
    warnings.emplace(XtWidgetToApplicationContext(record->domainmain));
  }

  // Tools > Event Notification... with the pointer.
  void openDialog() {
    clickWidget(record->menubar_Tools_item);
    ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(record->Tools_menu_Event_Notification_item); }, 5000));
    pumpWorkFor(200);
    clickWidget(record->Tools_menu_Event_Notification_item);
    // The flag is tested first, so the dialog's widget is not looked at before it has been
    // created.
    ASSERT_TRUE(pumpWorkUntil([&] { return r->initialized && isViewable(r->event_notif_dialog); }, 10000));
    pumpWorkFor(300);
  }

  // Chooses the job in the component list; Add... follows the privilege.
  void chooseJob(const std::string& name) {
    int position = 0;
    // The condition also stores the position it finds, so the click below uses the place the job
    // had when it first appeared.
    ASSERT_TRUE(pumpWorkUntil([&] { return (position = itemPosition(r->component_list, name)) > 0; }, 10000))
        << "no job " << name;
    clickItem(r->component_list, position);
    ASSERT_TRUE(pumpWorkUntil([&] { return XtIsSensitive(r->add_button) == True; }, 10000));
  }

  void showTab(int tab) {
    if (TabGetActiveTab(r->layers) == tab) return;
    // The tabs are drawn above the top edge of the layers widget, hence the negative y. An x of 30
    // hits tab 1 and 100 hits tab 2.
    clickAt(r->layers, tab == 1 ? 30 : 100, -12);
    ASSERT_TRUE(pumpWorkUntil([&] { return TabGetActiveTab(r->layers) == tab; }, 3000));
  }

  DtbEventNotifEventsDialogInfo* openAdd() {
    clickWidget(r->add_button);
    DtbEventNotifEventsDialogInfo* e = &dtb_event_notif_events_dialog;
    // ASSERT macros cannot be used in a function that returns a value. The failure is recorded
    // with EXPECT and the caller gets nullptr, which it must check.
    const bool shown = pumpWorkUntil([&] { return e->initialized && isViewable(e->events_dialog); }, 5000);
    if (!shown) XDisplay::screenshot("spoolview-select-events-not-shown");
    EXPECT_TRUE(shown);
    pumpWorkFor(300);
    return shown ? e : nullptr;
  }

  // Ok with `typed` as the address: the message that refuses it ("" when
  // none came), the dialog staying open.
  std::string refusalOf(DtbEventNotifEventsDialogInfo* e, const std::string& typed, const std::string& shot) {
    typeInto(e->email_textfield, typed);
    std::string said;
    afterMs(150, [&] { answerWhenShown(e->events_dialog, &said, shot); });
    clickWidget(e->ok_button);
    // If no message comes, the wait runs out and the text stays empty, which the caller's
    // comparison then reports.
    pumpWorkUntil([&] { return !said.empty(); }, 5000);
    // Longer than the 300 ms between reading the message and clicking it away, so the check below
    // sees the dialog after the answer.
    pumpWorkFor(600);
    EXPECT_TRUE(isViewable(e->events_dialog)) << typed;
    // Empty the field for the next try.
    clickWidget(e->email_textfield);
    // The click may have put the cursor inside the text, so End moves it behind the last character
    // first. "no-such-host.invalid" has 20 characters and gets 21 BackSpaces; the extra one does
    // nothing in an empty field.
    std::vector<std::string> keys{"xdotool", "key", "--delay", "10", "End"};
    for (size_t i = 0; i < typed.size() + 1; ++i) keys.push_back("BackSpace");
    commandOutput(keys);
    pumpWorkUntil([&] { return fieldText(e->email_textfield).empty(); }, 3000);
    return said;
  }

  void closeDialog() {
    clickWidget(r->close_button);
    pumpWorkUntil([&] { return !isViewable(r->event_notif_dialog); }, 3000);
  }

  DtbDomainDomainmainInfo* record = nullptr;
  DtbEventNotifEventNotifDialogInfo* r = &dtb_event_notif_event_notif_dialog;
  std::optional<ToolkitWarnings> warnings;
};

TEST_F(EventNotifDialog, AnEmailRegistrationIsMadeOnTheServerAndDeletedAgain) {
  // The job is held so that it stays pending while its subscriptions are made and removed.
  const int id = makeHeldJob("alpha", "p1", "mailed-job");
  ASSERT_GT(id, 0);
  openDialog();
  EXPECT_EQ(TabGetActiveTab(r->layers), 1);
  chooseJob("mailed-job");
  EXPECT_FALSE(XtIsSensitive(r->modify_button));
  EXPECT_FALSE(XtIsSensitive(r->delete_button));
  XDisplay::screenshot("spoolview-event-notification");

  DtbEventNotifEventsDialogInfo* e = openAdd();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(items(e->events_list).size(), 41u);
  typeInto(e->email_textfield, "alice@example.org");
  // "The print job has completed successfully." and "The user cancelled the print job."
  clickItem(e->events_list, 21);
  clickItem(e->events_list, 5);
  XDisplay::screenshot("spoolview-event-notification-select-events");
  clickWidget(e->ok_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 10000));

  // Asked once, without polling: the subscription must already be on the server when the dialog
  // disappears.
  auto found = subscriptionsOf(id);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].recipient, "mailto:alice@example.org");
  EXPECT_EQ(found[0].jobId, id);
  ASSERT_TRUE(pumpWorkUntil([&] { return items(r->address_list) == std::vector<std::string>{"alice@example.org"}; },
                            5000));

  // Chosen in the list: its events, and Delete asks before removing it.
  clickItem(r->address_list, 1);
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsSensitive(r->delete_button) == True; }, 5000));
  EXPECT_FALSE(items(r->email_list).empty());
  XDisplay::screenshot("spoolview-event-notification-address-chosen");
  std::string asked;
  afterMs(150, [&] { answerWhenShown(r->event_notif_dialog, &asked, "spoolview-event-notification-delete"); });
  clickWidget(r->delete_button);
  EXPECT_TRUE(pumpWorkUntil([&] { return subscriptionsOf(id).empty(); }, 10000));
  EXPECT_EQ(asked, "Are you sure you want to delete this item?");
  EXPECT_TRUE(pumpWorkUntil([&] { return items(r->address_list).empty(); }, 5000));
  closeDialog();
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST_F(EventNotifDialog, AnAddressThatIsNoPlainMailboxIsRefusedAndNothingIsSent) {
  const int id = makeHeldJob("alpha", "p1", "refused-job");
  ASSERT_GT(id, 0);
  openDialog();
  showTab(1);
  chooseJob("refused-job");
  DtbEventNotifEventsDialogInfo* e = openAdd();
  ASSERT_NE(e, nullptr);
  // In a mailto: address "?" starts header fields, so this text would add a second recipient if it
  // were passed on as it stands.
  typeInto(e->email_textfield, "bob@example.org?cc=eve@evil.org");
  clickItem(e->events_list, 21);
  std::string refused;
  afterMs(150, [&] { answerWhenShown(e->events_dialog, &refused, "spoolview-event-notification-invalid-address"); });
  clickWidget(e->ok_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !refused.empty(); }, 5000));
  // Covers the 300 ms before the message is clicked away, so the checks below would notice a
  // dialog closing or a subscription made after the answer.
  pumpWorkFor(800);
  EXPECT_NE(refused.find("The e-mail address is not valid."), std::string::npos) << refused;
  // The dialog stays for a correction; the server got nothing.
  EXPECT_TRUE(isViewable(e->events_dialog));
  EXPECT_TRUE(subscriptionsOf(id).empty());
  EXPECT_TRUE(items(r->address_list).empty());
  clickWidget(e->cancel_button);
  EXPECT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 5000));
  closeDialog();
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST_F(EventNotifDialog, AScreenRegistrationBringsTheJobsCompletionIntoTheMessageArea) {
  // The variables are set before the observer starts, so that they are in its environment from the
  // beginning.
  setenv("TAVELIN_EVENT_RELAY", (binDir() + "/../libexec/tavelin/tavelin-event-relay").c_str(), 1);
  setenv("TAVELIN_EVENT_RELAY_INTERVAL", "1", 1);
  startEventObserver(xTestApp().app);
  const int id = makeHeldJob("alpha", "p1", "screen-job");
  ASSERT_GT(id, 0);
  openDialog();
  showTab(2);
  chooseJob("screen-job");
  DtbEventNotifEventsDialogInfo* e = openAdd();
  ASSERT_NE(e, nullptr);
  // On the Screen tab the same field takes a host name instead of an e-mail address.
  typeInto(e->email_textfield, "localhost");
  clickItem(e->events_list, 21);  // "The print job has completed successfully."
  typeInto(e->comm_textfield, "desk");
  pumpWorkFor(200);
  XDisplay::screenshot("spoolview-event-notification-screen");
  clickWidget(e->ok_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 10000));
  auto found = subscriptionsOf(id);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].userData.rfind("X 127.0.0.1 0;k=j;j=" + std::to_string(id) + ";", 0), 0u) << found[0].userData;
  EXPECT_NE(found[0].userData.find(";c=desk"), std::string::npos) << found[0].userData;
  EXPECT_EQ(items(r->address_list).size(), 1u);
  closeDialog();

  // The relay looks for new screen registrations each second.
  pumpWorkFor(2500);
  // Released only after the pause, since a job that completes before the relay knows the
  // registration might bring no notice.
  releaseJob(id);
  EXPECT_TRUE(pumpWorkUntil([&] { return jobState(id) == IPP_JSTATE_COMPLETED; }, 20000));
  // The event's text comes from the relay's catalogue, CUPS's own in parentheses.
  const std::string text = "alpha:" + std::to_string(id) + ": ";
  EXPECT_TRUE(pumpWorkUntil([&] { return linesMentioning(record, text) == 1; }, 20000)) << messageText(record);
  EXPECT_NE(messageText(record).find("(Job completed.)"), std::string::npos) << messageText(record);
  pumpWorkFor(300);
  XDisplay::screenshot("spoolview-event-notification-notice");
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST_F(EventNotifDialog, MissingAndUnknownAddressesAreRefusedAndAnExistingHostIsADuplicate) {
  const int id = makeHeldJob("alpha", "p1", "checked-job");
  ASSERT_GT(id, 0);
  openDialog();
  showTab(1);
  chooseJob("checked-job");
  DtbEventNotifEventsDialogInfo* e = openAdd();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(refusalOf(e, "", "spoolview-event-notification-no-address"),
            "You must enter an e-mail address before saving any changes.");
  clickWidget(e->cancel_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 5000));

  // The Screen tab: host names that lead to no address.
  showTab(2);
  chooseJob("checked-job");
  e = openAdd();
  ASSERT_NE(e, nullptr);
  // A leading blank is refused even before a good name, and .invalid is a top-level domain
  // reserved never to resolve. refusalOf empties the field after each try.
  for (const char* host : {" localhost", "no-such-host.invalid"})
    EXPECT_EQ(refusalOf(e, host, "spoolview-event-notification-bad-host"),
              "You must enter a valid hostname before saving any changes.")
        << '"' << host << '"';
  EXPECT_TRUE(subscriptionsOf(id).empty());
  typeInto(e->email_textfield, "localhost");
  // No event is clicked for this registration, and it is still expected to be accepted.
  clickWidget(e->ok_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 10000));
  ASSERT_TRUE(pumpWorkUntil([&] { return items(r->address_list).size() == 1; }, 5000));

  // The same host again is a duplicate, shown by its host name.
  e = openAdd();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(refusalOf(e, "localhost", "spoolview-event-notification-duplicate"), "The address already exists!");
  clickWidget(e->cancel_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 5000));
  EXPECT_EQ(subscriptionsOf(id).size(), 1u);

  // Modify keeps the address: the registration is replaced, not doubled.
  clickItem(r->address_list, 1);
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsSensitive(r->modify_button) == True; }, 5000));
  clickWidget(r->modify_button);
  // The record is the one openAdd returned, as Add... and Modify share the dialog, so only its
  // visibility needs waiting for.
  ASSERT_TRUE(pumpWorkUntil([&] { return isViewable(e->events_dialog); }, 5000));
  pumpWorkFor(300);
  EXPECT_EQ(fieldText(e->email_textfield), items(r->address_list)[0]);
  clickItem(e->events_list, 5);  // "The user cancelled the print job."
  XDisplay::screenshot("spoolview-event-notification-modify");
  clickWidget(e->ok_button);
  ASSERT_TRUE(pumpWorkUntil([&] { return !isViewable(e->events_dialog); }, 10000));
  const auto found = subscriptionsOf(id);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].userData.rfind("X 127.0.0.1 0;k=j;j=" + std::to_string(id) + ";", 0), 0u) << found[0].userData;

  // Another tab lists the jobs again and empties the address area.
  showTab(1);
  EXPECT_TRUE(pumpWorkUntil([&] { return items(r->address_list).empty(); }, 5000));
  // 0 means that no job is selected, so Add... has nothing to apply to and must be insensitive
  // again.
  EXPECT_EQ(firstSelectedOf(r->component_list), 0);
  EXPECT_FALSE(XtIsSensitive(r->add_button));
  closeDialog();
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST_F(EventNotifDialog, ThePrinterWindowsEntryOpensTheDialog) {
  DtbPrinterPrintermainInfo* printer = openPrinter("alpha", "p2");
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(XtIsSensitive(printer->Tools_menu_Event_Notification_item));
  chooseItem(printer->menubar_Tools_item, printer->Tools_menu_Event_Notification_item);
  // The printer window's entry must bring up the same global dialog record that the main window's
  // entry uses.
  EXPECT_TRUE(pumpWorkUntil([&] { return r->initialized && isViewable(r->event_notif_dialog); }, 10000));
  closeDialog();
  closePrinter(printer);
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

}  // namespace
