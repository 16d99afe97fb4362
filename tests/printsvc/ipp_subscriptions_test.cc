// Registrations (123) as CUPS subscriptions: added, read back with their
// events, address and comment, and removed again.
#include "ipp_test_helpers.h"

using namespace tavelin::test;

// Takes attribute 123 through whole request cycles against a sandbox server named alpha. Each test
// builds a value with profile(), submits it through change() and reads the stored state back with
// registrations(), which copies the values into plain structs to compare. The request takes over
// the value it is given, so a removal needs an equal profile built afresh. The tests share the
// server: the printer test removes what it added, and the others work on held jobs of their own or
// expect a refusal.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

// The pointers lead into the local copy of the events, which must not be resized before the
// profile is created. The caller owns the returned value. A null comment leaves message null, so
// the profile is built without one.
AttrValue* profile(int method, const char* address, std::vector<AttributeIdentifier> events, const char* comment) {
  std::vector<AttributeIdentifier> cells = events;
  std::vector<const AttributeIdentifier*> pointers;
  // The loop variable has to be a reference: the address of a copy would dangle after its round.
  for (const AttributeIdentifier& cell : cells) pointers.push_back(&cell);
  // No count is passed along, so this null entry marks the end of the events.
  pointers.push_back(nullptr);
  AttrValue* delivery = nullptr;
  CC_AVCreateDeliveryAddress(testStatus(), &delivery, 1, 1, address);
  AttrValue* message = nullptr;
  if (comment) CC_AVCreateMessage(testStatus(), &message, 5, comment, static_cast<uint32_t>(strlen(comment)));
  AttrValue* value = nullptr;
  CC_AVCreateEventHandlingProfile(testStatus(), &value, pointers.data(), &method, message, delivery, nullptr);
  CC_AVDel(testStatus(), delivery);
  CC_AVDel(testStatus(), message);
  return value;
}

// Hands value over to the request and returns the submit's result, with the conditions as text for
// failure messages. Jobs are changed by REQUEST_MODIFY, other classes by REQUEST_SET.
int change(AttrValue* object, ObjectClass objectClass, ModifyOperation operation, AttrValue* value,
           std::string* conditions) {
  Request modify(objectClass == CLASS_JOB ? REQUEST_MODIFY : REQUEST_SET);
  modify.target("alpha", object);
  CC_SetResultClass(modify, objectClass);
  ValueSyntax syntax = SYNTAX_EVENT_HANDLING_PROFILE;
  // With a null value the syntax goes in its place, so the attribute is still named with its kind.
  CC_SetAttributeType(modify, objectClass, 123, value, value ? nullptr : &syntax);
  // The operation applies to the attribute just set, so it has to follow CC_SetAttributeType.
  CC_SetAttributeModifyOp(modify, operation);
  int result = CC_SubmitRequest(modify);
  *conditions = modify.conditions();
  return result;
}

struct Registration {
  int method;
  std::string address;
  std::string comment;
  std::vector<AttributeIdentifier> events;
};

// A failed query, a missing object and an absent attribute all give an empty list.
std::vector<Registration> registrations(AttrValue* object, ObjectClass objectClass) {
  std::vector<Registration> found;
  Request query(REQUEST_QUERY);
  query.target("alpha", object);
  CC_SetResultClass(query, objectClass);
  query.request({123});
  // The attribute is looked up in the current result object, so the query must first step onto
  // one.
  if (CC_SubmitRequest(query) != PS_OK || CC_GetObjectInstance(query, nullptr, nullptr) != PS_OK) return found;
  if (CC_FindAttributeType(query, GROUP_OBJECT, CLASS_ANY, 123) != PS_OK) return found;
  AttrValue* value = nullptr;
  // Each round receives one registration as a value of its own, which it deletes at the end.
  while (CC_GetValueIncr(query, &value) == PS_OK) {
    AttributeIdentifier** events = nullptr;
    int* method = nullptr;
    AttrValue *comment = nullptr, *address = nullptr, *fifth = nullptr;
    CC_AVGetEventHandlingProfile(testStatus(), value, &events, &method, &comment, &address, &fifth);
    Registration registration;
    // A profile without a method is recorded as 0, which no test here registers.
    registration.method = method ? *method : 0;
    char* text = nullptr;
    int kind = 0;
    if (address && CC_AVGetDeliveryAddress(testStatus(), address, &kind, &text) == PS_OK) registration.address = text;
    CC_AVFree(text);
    if (comment) registration.comment = valueText(comment);
    // The array ends with a null entry, as in profile(); a null array gives no events.
    for (AttributeIdentifier** event = events; event && *event; ++event) registration.events.push_back(**event);
    CC_AVFree(events);
    CC_AVFree(method);
    CC_AVDel(testStatus(), comment);
    CC_AVDel(testStatus(), address);
    CC_AVDel(testStatus(), fifth);
    CC_AVDel(testStatus(), value);
    found.push_back(std::move(registration));
  }
  return found;
}

TEST(IppSubscriptionsTest, ScreenRegistrationOnAPrinterRoundTrips) {
  std::string conditions;
  ASSERT_EQ(change(nameIdentification("p1"), CLASS_PRINTER, MODIFY_ADD,
                   profile(140, "X 127.0.0.1 0", {3083, 210}, "desk"), &conditions),
            PS_OK)
      << conditions;
  auto found = registrations(nameIdentification("p1"), CLASS_PRINTER);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].method, 140);
  EXPECT_EQ(found[0].address, "X 127.0.0.1 0");
  EXPECT_EQ(found[0].comment, "desk");
  EXPECT_EQ(found[0].events, (std::vector<AttributeIdentifier>{3083, 210}));  // in the events table's order
  // A registration made on p1 must not show up on its neighbour.
  EXPECT_TRUE(registrations(nameIdentification("p2"), CLASS_PRINTER).empty());

  ASSERT_EQ(change(nameIdentification("p1"), CLASS_PRINTER, MODIFY_REMOVE,
                   profile(140, "X 127.0.0.1 0", {3083, 210}, "desk"), &conditions),
            PS_OK)
      << conditions;
  EXPECT_TRUE(registrations(nameIdentification("p1"), CLASS_PRINTER).empty());
}

TEST(IppSubscriptionsTest, MailRegistrationOnAJobAndRemovalOfAll) {
  int job = makeHeldJob("alpha", "p2");
  std::string conditions;
  ASSERT_EQ(change(jobIdentification(job), CLASS_JOB, MODIFY_ADD, profile(141, "root@localhost", {200}, nullptr),
                   &conditions),
            PS_OK)
      << conditions;
  ASSERT_EQ(change(jobIdentification(job), CLASS_JOB, MODIFY_ADD, profile(140, "X 127.0.0.1 0", {200, 209}, nullptr),
                   &conditions),
            PS_OK)
      << conditions;
  auto found = registrations(jobIdentification(job), CLASS_JOB);
  ASSERT_EQ(found.size(), 2u);
  // The order of the two registrations is left open: if the mail one comes second, mail is 1 and
  // the other sits at 1 - 1 = 0.
  int mail = found[0].method == 141 ? 0 : 1;
  EXPECT_EQ(found[mail].address, "root@localhost");
  EXPECT_EQ(found[1 - mail].method, 140);

  // Replacing with no value at all clears both registrations in one request.
  ASSERT_EQ(change(jobIdentification(job), CLASS_JOB, MODIFY_REPLACE, nullptr, &conditions), PS_OK) << conditions;
  EXPECT_TRUE(registrations(jobIdentification(job), CLASS_JOB).empty());
}

TEST(IppSubscriptionsTest, ACommentTooLongIsRefusedWithTheRoomLeft) {
  std::string conditions;
  std::string comment(60, 'x');
  EXPECT_EQ(change(nameIdentification("p1"), CLASS_PRINTER, MODIFY_ADD,
                   profile(140, "X 127.0.0.1 0", {210}, comment.c_str()), &conditions),
            PS_BAD_ARGUMENT);
  EXPECT_NE(conditions.find("may hold"), std::string::npos) << conditions;
}

// Addresses that would add headers, recipients or another scheme to the
// subscription are refused before anything reaches the server.
TEST(IppSubscriptionsTest, AnAddressThatIsNoPlainMailboxIsRefusedUnsent) {
  int job = makeHeldJob("alpha", "p2");
  const char* const refused[] = {"bob@example.org?cc=eve@evil.org", "bob@example.org\nBcc: eve@evil.org",
                                 "mailto:bob@example.org?body=x", "bob,eve@example.org", "dbus://", ""};
  for (const char* address : refused) {
    std::string conditions;
    EXPECT_NE(change(jobIdentification(job), CLASS_JOB, MODIFY_ADD, profile(141, address, {200}, nullptr),
                     &conditions),
              PS_OK)
        << address;
    EXPECT_FALSE(conditions.empty()) << address;
  }
  // One query after the loop covers all six addresses, since they were aimed at the same job.
  EXPECT_TRUE(registrations(jobIdentification(job), CLASS_JOB).empty());
}

}  // namespace
