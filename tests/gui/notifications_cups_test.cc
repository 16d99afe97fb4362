// Event-notification registrations of real jobs: added, read into the
// dialogs' lists (sorted by address, screen ones by host name), shown,
// prepared for a change and removed, each checked among the subscriptions
// that the CUPS scheduler holds.
#include "widget_fixture.h"

#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/TextF.h>
#include <cups/cups.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui_notifications.h"
#include "gui_test_values.h"
#include "sandbox_jobs.h"
#include "spoolbase.h"

// The job tests make a held job, submit registrations for it and compare what the scheduler
// reports through subscriptionsOf with what the widgets show. The fixture's fill queries the job
// and passes the result to FillEventList; listOf then takes the registration list from the address
// widget's XmNuserData for the display, change and removal calls. Those calls therefore need a
// fill first, and the widgets show a change in the scheduler only after another fill. The
// ScreenAddress tests need no job or widget and check the conversion between host names and screen
// addresses in both directions.
GUI_TEST_GLOBALS

using namespace guitest;
using tavelin::test::makeHeldJob;
using tavelin::test::printerUri;
using tavelin::test::sendIpp;

// GoogleTest owns registered environments, sets them up in order of registration and tears them
// down in reverse, so the scheduler is started before the X display and stopped after it.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

// The attributes that fill requests for a job; the count it passes to GUI_objQuery must match this
// array's length.
constexpr AttributeIdentifier kEventAtts[] = {123, 127};

std::vector<tavelin::test::SandboxSubscription> subscriptionsOf(int job) {
  return tavelin::test::jobSubscriptions("alpha", job);
}

// Names a job by its server and its number as text, so job 12 on alpha becomes "alpha" and "12".
// The returned Instance frees the object when it goes out of scope.
Instance jobInstance(int job) {
  return Instance(API__CreateObjectInstance(status(), KIND_JOB, simpleName("alpha"),
                                            jobIdentification(std::to_string(job)), 0));
}

// A record for one registration on the job, allocated as the dialogs do.
NotifierList* record(const ObjectInstance* job, int method, std::vector<AttributeIdentifier> events,
                     const char* comment = nullptr) {
  // Zeroed memory leaves address, flag and comment null or 0 unless they are set later.
  auto* r = static_cast<NotifierList*>(std::calloc(1, sizeof(NotifierList)));
  // The record gets its own copy of the object, apart from the caller's Instance.
  API__CopyObjectInstance(status(), &r->object, job);
  r->objectClass = CLASS_JOB;
  r->method = static_cast<int*>(std::malloc(sizeof(int)));
  *r->method = method;
  // Each event is a separately allocated number behind a pointer, and the unused slots stay null.
  // The loop does not check the bound, so callers must pass no more than NOTIFIER_EVENT_SLOTS
  // events.
  r->events = static_cast<AttributeIdentifier**>(std::calloc(NOTIFIER_EVENT_SLOTS, sizeof(AttributeIdentifier*)));
  for (size_t i = 0; i < events.size(); ++i) {
    r->events[i] = static_cast<AttributeIdentifier*>(std::malloc(sizeof(AttributeIdentifier)));
    *r->events[i] = events[i];
  }
  if (comment) r->comment = XtNewString(comment);
  return r;
}

// Turns a null result into an empty string, so that callers can compare it as text.
std::string screenAddressOf(const char* host) {
  char* address = ConvertAddress(host);
  std::string text = address ? address : "";
  API__Free(address);
  return text;
}

std::vector<std::string> items(Widget list) {
  XmStringTable table = nullptr;
  int count = 0;
  // Motif hands out the list's own item table here, not a copy, so it must not be freed; the text
  // unparsed from each item is new and goes to XtFree.
  XtVaGetValues(list, XmNitems, &table, XmNitemCount, &count, nullptr);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    char* text = static_cast<char*>(
        XmStringUnparse(table[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    texts.emplace_back(text ? text : "");
    XtFree(text);
  }
  return texts;
}

// Positions count from 1. With nothing selected XmListGetSelectedPos returns False, and the result
// is an empty vector.
std::vector<int> selectedPositions(Widget list) {
  int* positions = nullptr;
  int count = 0;
  std::vector<int> found;
  if (XmListGetSelectedPos(list, &positions, &count)) found.assign(positions, positions + count);
  XtFree(reinterpret_cast<char*>(positions));
  return found;
}

std::string fieldText(Widget field) {
  char* text = XmTextFieldGetString(field);
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// The list is borrowed from the widget, and is null as long as nothing has been stored there.
NotificationList* listOf(Widget addressList) {
  NotificationList* list = nullptr;
  XtVaGetValues(addressList, XmNuserData, &list, nullptr);
  return list;
}

class Notifications : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no event relay for these tests
    form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, nullptr);
    addresses = XmCreateScrolledList(form, const_cast<char*>("address_list"), nullptr, 0);
    eventList = XmCreateScrolledList(form, const_cast<char*>("events_list"), nullptr, 0);
    comment = XtVaCreateManagedWidget("comment", xmTextFieldWidgetClass, form, nullptr);
    address = XtVaCreateManagedWidget("address", xmTextFieldWidgetClass, form, nullptr);
    // The event kind travels as an integer inside the user-data pointer; it decides which events
    // the event list offers.
    component = XtVaCreateManagedWidget("component", xmTextFieldWidgetClass, form, XmNuserData,
                                        reinterpret_cast<XtPointer>(static_cast<intptr_t>(EVENT_KIND_JOB)), nullptr);
    // XmCreateScrolledList returns an unmanaged list, unlike the XtVaCreateManagedWidget calls
    // above.
    XtManageChild(addresses);
    XtManageChild(eventList);
  }
  void TearDown() override {
    // Must come before the base TearDown, while the address widget that holds the list can still
    // be read.
    delete_list(listOf(addresses));
    GUI_FreeObjectPointer(status(), pointer);
    WidgetTest::TearDown();
  }

  // Queries the job as the dialog does and fills the address list.
  int fill(const ObjectInstance* job, int method) {
    // The former result is freed and the pointer cleared first, so a failed query cannot leave a
    // stale pointer for TearDown to free again. Returns -1 when the job has no registration of the
    // given method.
    GUI_FreeObjectPointer(status(), pointer);
    pointer = nullptr;
    EXPECT_EQ(GUI_objQuery(job, kEventAtts, &pointer, 2), 1);
    return FillEventList(addresses, comment, pointer, method);
  }

  Widget form = nullptr, addresses = nullptr, eventList = nullptr, comment = nullptr, address = nullptr,
         component = nullptr;
  ObjectPointer* pointer = nullptr;
};

TEST_F(Notifications, AMailRegistrationIsAddedListedAndRemoved) {
  const int id = makeHeldJob("alpha", "p1", "mailed");
  ASSERT_GT(id, 0);
  Instance job = jobInstance(id);
  ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_EMAIL_METHOD, {200, 174}), "alice@example.org"), PS_OK);

  auto found = subscriptionsOf(id);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].recipient, "mailto:alice@example.org");
  EXPECT_EQ(found[0].jobId, id);

  // Listed among the e-mail registrations only.
  EXPECT_EQ(fill(job.get(), DELIVERY_SCREEN_METHOD), -1);
  EXPECT_TRUE(items(addresses).empty());
  EXPECT_NE(fill(job.get(), DELIVERY_EMAIL_METHOD), -1);
  EXPECT_EQ(items(addresses), (std::vector<std::string>{"alice@example.org"}));

  // Removal works from the list of the last fill. The scheduler is asked directly, then the job is
  // queried again to show that the dialog's view agrees.
  DeleteUsersNotification(listOf(addresses), 1, job.get());
  EXPECT_TRUE(subscriptionsOf(id).empty());
  EXPECT_EQ(fill(job.get(), DELIVERY_EMAIL_METHOD), -1);
}

TEST_F(Notifications, AddressesStandSortedAndALaterEqualOneFirst) {
  const int id = makeHeldJob("alpha", "p1", "sorted");
  ASSERT_GT(id, 0);
  Instance job = jobInstance(id);
  const std::string screen = screenAddressOf("localhost");
  ASSERT_EQ(screen, "X 127.0.0.1 0");
  // zeta goes in first, so the expected order can only come from sorting, and the repeated alpha
  // shows that equal addresses are not merged: three mail and two screen registrations give 5
  // subscriptions.
  for (const char* mail : {"zeta@example.org", "alpha@example.org", "alpha@example.org"})
    ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_EMAIL_METHOD, {200}), mail), PS_OK) << mail;
  ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_SCREEN_METHOD, {200}, "first"), screen.c_str()), PS_OK);
  ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_SCREEN_METHOD, {174, 209}, "second"), screen.c_str()), PS_OK);
  EXPECT_EQ(subscriptionsOf(id).size(), 5u);

  fill(job.get(), DELIVERY_EMAIL_METHOD);
  EXPECT_EQ(items(addresses),
            (std::vector<std::string>{"alpha@example.org", "alpha@example.org", "zeta@example.org"}));

  // Both screen registrations stand under this machine's host name; the one
  // added later comes first.
  fill(job.get(), DELIVERY_SCREEN_METHOD);
  char* host = ChangeToHostname(screen.c_str());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(items(addresses), (std::vector<std::string>{host, host}));
  std::free(host);
  // Position 1 should be the later registration. It has two events and the comment "second", while
  // the other has one event and "first", so both checks below tell which one was shown.
  XmListSelectPos(addresses, 1, False);
  char* shown = DisplayRegisteredEvents(eventList, addresses, comment);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(items(eventList), (std::vector<std::string>{"The user cancelled the print job.",
                                                        "The state of the job has changed."}));
  EXPECT_EQ(fieldText(comment), "second");
}

TEST_F(Notifications, AChangeSelectsTheRegistrationsEventsAndKeepsItsAddress) {
  const int id = makeHeldJob("alpha", "p1", "changed");
  ASSERT_GT(id, 0);
  Instance job = jobInstance(id);
  const std::string screen = screenAddressOf("localhost");
  ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_SCREEN_METHOD, {174, 200}, "desk"), screen.c_str()), PS_OK);
  fill(job.get(), DELIVERY_SCREEN_METHOD);
  ASSERT_EQ(items(addresses).size(), 1u);

  // Fills the event list with the whole job table and selects the rows of the registration's own
  // events, 2 of 41 here.
  ModifyEventList(eventList, component, 1, address, comment, listOf(addresses));
  EXPECT_EQ(items(eventList).size(), 41u);
  // 174 is the job table's fifth row, 200 its twenty-first.
  EXPECT_EQ(selectedPositions(eventList), (std::vector<int>{5, 21}));
  EXPECT_EQ(fieldText(address), items(addresses)[0]);
  EXPECT_EQ(fieldText(comment), "desk");

  // The change: the old registration removed, the new one added with the
  // address as the list shows it (a host name).
  DeleteUsersNotification(listOf(addresses), 1, job.get());
  EXPECT_TRUE(subscriptionsOf(id).empty());
  const std::string again = screenAddressOf(fieldText(address).c_str());
  EXPECT_EQ(again, screen);
  ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_SCREEN_METHOD, {209}), again.c_str()), PS_OK);
  auto found = subscriptionsOf(id);
  ASSERT_EQ(found.size(), 1u);
  // A screen registration is fetched by polling, so it has a pull method where a mail registration
  // has a mailto recipient.
  EXPECT_EQ(found[0].pullMethod, "ippget");
  EXPECT_EQ(found[0].userData.rfind(screen + ";k=j;j=" + std::to_string(id) + ";e=", 0), 0u) << found[0].userData;
  // An empty comment travels as no message at all.
  EXPECT_EQ(found[0].userData.find(";c="), std::string::npos) << found[0].userData;
}

TEST_F(Notifications, AnAddressThatIsNoPlainMailboxNeverReachesTheServer) {
  const int id = makeHeldJob("alpha", "p1", "refused");
  ASSERT_GT(id, 0);
  Instance job = jobInstance(id);
  // The rows add a query part, a line break with a further header, another URI scheme and a second
  // mailbox to what should be one plain address.
  for (const char* bad : {"bob@example.org?cc=eve@evil.org", "bob@example.org\r\nBcc: eve@evil.org",
                          "rss://evil.org/", "bob@example.org,eve@evil.org"}) {
    RequestHandle request = nullptr;
    EXPECT_NE(SubmitEventsRequest(record(job.get(), DELIVERY_EMAIL_METHOD, {200}), bad, &request), PS_OK) << bad;
    // A refused submission still hands back a request, which the caller has to close.
    ASSERT_NE(request, nullptr);
    CC_CloseRequest(&request);
  }
  // All rows use the same job, so a single accepted address would show up here.
  EXPECT_TRUE(subscriptionsOf(id).empty());
}

TEST_F(Notifications, TheEventsOfAKindAreListedUnselectedInTableOrder) {
  struct Row {
    EventComponentKind kind;
    size_t count;
    // A null last text means that row's final entry is not compared.
    const char* first;
    const char* last;
  };
  const Row rows[] = {
      {EVENT_KIND_JOB, 41, "Aborted Class", "Warning Class"},
      {EVENT_KIND_PRINTER, 25, "Error Class", "Warning Class"},
      {EVENT_KIND_SERVER, 25, "Error Class", nullptr},
      {EVENT_KIND_QUEUE, 25, "Error Class", "Warning Class"},
  };
  for (const Row& row : rows) {
    XmListDeleteAllItems(eventList);
    XtVaSetValues(component, XmNuserData, reinterpret_cast<XtPointer>(static_cast<intptr_t>(row.kind)), nullptr);
    AddNotificationEvents(eventList, component);
    auto texts = items(eventList);
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(texts.size(), row.count) << row.kind;
    EXPECT_EQ(texts.front(), row.first) << row.kind;
    if (row.last) {
      EXPECT_EQ(texts.back(), row.last) << row.kind;
    }
    EXPECT_TRUE(selectedPositions(eventList).empty());
    // XtVaGetValues writes as many bytes as the resource has, and this one is an unsigned char, so
    // the variable must have that type.
    unsigned char policy = 0;
    XtVaGetValues(eventList, XmNselectionPolicy, &policy, nullptr);
    EXPECT_EQ(policy, XmMULTIPLE_SELECT);
  }
}

TEST_F(Notifications, RecordsAppliedToTheirObjectsReplaceItsRegistrations) {
  const int id = makeHeldJob("alpha", "p1", "applied");
  ASSERT_GT(id, 0);
  Instance job = jobInstance(id);
  ASSERT_EQ(SubmitEvents(record(job.get(), DELIVERY_EMAIL_METHOD, {200}), "old@example.org"), PS_OK);

  NotifierList* adding = record(job.get(), DELIVERY_EMAIL_METHOD, {200});
  adding->address = XtNewString("new@example.org");
  adding->flag = 1;
  notify_object(adding);
  auto found = subscriptionsOf(id);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].recipient, "mailto:new@example.org");

  adding->flag = 0;  // removed again
  notify_object(adding);
  EXPECT_TRUE(subscriptionsOf(id).empty());
  // The record outlives both notify_object calls and stays the test's to free.
  FreeNotifierList(adding);
}

TEST(ScreenAddress, HostsAndTheirScreenAddresses) {
  struct Case {
    const char* host;
    const char* address;  // nullptr: none
  };
  // A leading space is not trimmed, so " localhost" has no address although "localhost" does.
  const Case cases[] = {
      {"localhost", "X 127.0.0.1 0"},
      {"127.0.0.1", "X 127.0.0.1 0"},
      {" localhost", nullptr},
      {"", nullptr},
      {"no-such-host.invalid", nullptr},
  };
  for (const Case& c : cases) {
    char* address = ConvertAddress(c.host);
    if (c.address)
      EXPECT_STREQ(address, c.address) << c.host;
    else
      EXPECT_EQ(address, nullptr) << c.host;
    API__Free(address);
  }
}

TEST(ScreenAddress, AnAddressIsShownByItsHostNameOrItsDottedAddress) {
  // 192.0.2.0/24 is for documentation: no host table names it.
  char* unknown = ChangeToHostname("X 192.0.2.7 0");
  EXPECT_STREQ(unknown, "192.0.2.7");
  std::free(unknown);
  // This machine's address is shown by a name that leads back to it.
  char* local = ChangeToHostname("X 127.0.0.1 0");
  ASSERT_NE(local, nullptr);
  // The name depends on the machine's host table, so the test demands only that it is not the
  // dotted form and converts back to the same address.
  EXPECT_STRNE(local, "127.0.0.1");
  char* back = ConvertAddress(local);
  EXPECT_STREQ(back, "X 127.0.0.1 0");
  API__Free(back);
  // Results of ChangeToHostname go to std::free, those of ConvertAddress to API__Free.
  std::free(local);
  // A dotted address without the surrounding "X" and "0" is accepted too and comes back unchanged.
  char* bare = ChangeToHostname("192.0.2.9");
  EXPECT_STREQ(bare, "192.0.2.9");
  std::free(bare);
}

}  // namespace
