// Reading values out of real answers of a CUPS scheduler: a printer list and
// the held jobs of the sandbox, through requests and Queries; object
// references turned into instances; the enabled test.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "fixtures.h"
#include "gui_query.h"
#include "gui_test_values.h"
#include "printreq.h"

// Reads are checked against a Query that has really been submitted. AlphaQuery builds and submits
// it in its constructor and keeps the instances found by the walk; the reads then take that Query
// together with one of those instances, and both go away when the test ends. A read answers 0 with
// a value, -5 when the object is known but the attribute is not in the answer, and -88 when no
// object matches. CreateOIFromType and GUI_IsEnabled are tested without a Query, by names alone.
GUI_TEST_GLOBALS

using namespace guitest;

// The static exists for the call in its initialiser, which registers the sandbox before any test
// runs. Googletest takes ownership of the environment, so nothing here deletes it.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha", "beta"}, true));

namespace {

// A submitted Query of every object of a class on alpha, with its walk's
// instances.
struct AlphaQuery {
  Query* query = nullptr;
  std::vector<Instance> objects;

  // Server and attributes have to be in the Query before it is submitted, and the walk can start
  // only afterwards. The checks are EXPECT because ASSERT returns from its function and cannot be
  // used in a constructor; a failed step is recorded and the test goes on.
  AlphaQuery(ObjectClass listClass, ObjectKind kind, std::initializer_list<AttributeIdentifier> attributes) {
    EXPECT_EQ(CreateQuery(&query), 1);
    Instance alpha = instance("alpha", "alpha", KIND_SERVER);
    EXPECT_EQ(AddServerToQuery(query, alpha.get()), 1);
    for (AttributeIdentifier attribute : attributes) EXPECT_EQ(AddAttributeToQuery(query, listClass, attribute), 1);
    EXPECT_EQ(SubmitQuery(query), 1);
    // The walk ends at the first answer other than 1. Each pointer is put into an Instance at
    // once, and found is null again before the next call.
    for (ObjectInstance* found = nullptr; GetObjInstance(query, &found, kind) == 1; found = nullptr)
      objects.emplace_back(found);
  }
  // The destructor's body runs before the members are destroyed, so the Query goes first and the
  // instances after it.
  ~AlphaQuery() { DestroyQuery(&query); }

  // The first value's text of an object's attribute; "<status N>" on failure.
  std::string text(const ObjectInstance* object, AttributeIdentifier attribute, ObjectClass objectClass) {
    // Must start as null: a read that ends in -88 leaves the pointer as it was, and the next lines
    // wrap it whatever the result.
    AttrValue* value = nullptr;
    const int result = GUI_QueryToAV(status(), query, object, objectClass, attribute, &value);
    Value owned(value);
    if (result != 0) return "<status " + std::to_string(result) + ">";
    return displayText(value);
  }
  const ObjectInstance* named(const std::string& name) {
    for (const Instance& object : objects)
      if (displayText(object->identification) == name) return object.get();
    // A miss has to be reported here. The readers accept a null object and may then serve the one
    // read last, so a wrong name could otherwise pass unnoticed.
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
};

TEST(AttributeValuesCups, APrintersValuesThroughItsQuery) {
  // 651 and 104 are left out of this list; the two -5 rows of the table depend on that.
  AlphaQuery printers(CLASS_PRINTER, KIND_LOGICAL_PRINTER, {649, 654, 869, 652, 655});
  ASSERT_EQ(printers.objects.size(), 4u);
  const ObjectInstance* p1 = printers.named("p1");
  ASSERT_NE(p1, nullptr);
  const struct {
    AttributeIdentifier attribute;
    const char* text;
  } cases[] = {
      {649, "p1"},
      {654, "idle"},
      {869, "<none>"},         // a Boolean has no text
      {651, "<status -5>"},    // not requested: absent
      {104, "<status -5>"},
  };
  for (const auto& row : cases) EXPECT_EQ(printers.text(p1, row.attribute, CLASS_PRINTER), row.text) << row.attribute;
  // The last argument is the value compared with. Each attribute is asked with both 1 and 0, so an
  // answer that showed only the attribute's presence would fail one of the two.
  EXPECT_EQ(GUI_IsAttribute(status(), printers.query, p1, 869, CLASS_PRINTER, 1), 1);
  EXPECT_EQ(GUI_IsAttribute(status(), printers.query, p1, 869, CLASS_PRINTER, 0), 0);
  EXPECT_EQ(GUI_IsAttribute(status(), printers.query, p1, 652, CLASS_PRINTER, 0), 1);  // logical
  EXPECT_EQ(GUI_IsAttribute(status(), printers.query, p1, 652, CLASS_PRINTER, 1), 0);
  // The same question that gave 1 above gives 0 without a Query.
  EXPECT_EQ(GUI_IsAttribute(status(), nullptr, p1, 869, CLASS_PRINTER, 1), 0);

  // Right after a read by object, a read without one serves the same object.
  EXPECT_EQ(printers.text(printers.named("p2"), 649, CLASS_PRINTER), "p2");
  // Depends on the line before it: p1 was read earlier, so "p2" shows that the latest object is
  // served. Another read put between the two would change the result.
  EXPECT_EQ(printers.text(nullptr, 649, CLASS_PRINTER), "p2");
}

TEST(AttributeValuesCups, AnObjectThatNoRequestHoldsGivesMinus88AndLeavesTheValue) {
  AlphaQuery printers(CLASS_PRINTER, KIND_LOGICAL_PRINTER, {649});
  // A marker that is only compared. Null would not do, since a pointer reset to null could not be
  // told from one left alone.
  AttrValue* const untouched = reinterpret_cast<AttrValue*>(0x1);
  const struct {
    const char* what;
    Instance object;
  } cases[] = {
      {"unknown printer", instance("alpha", "nosuch")},
      {"printer of another server", instance("beta", "p1")},
      {"no identification", instance("alpha", "")},
  };
  for (const auto& row : cases) {
    AttrValue* value = untouched;
    EXPECT_EQ(GUI_QueryToAV(status(), printers.query, row.object.get(), CLASS_PRINTER, 649, &value), -88) << row.what;
    EXPECT_EQ(value, untouched) << row.what;
    AVList values = nullptr;
    // Starts at 7 because the list read, unlike the single one, does write on failure: count must
    // come back as 0.
    int count = 7;
    EXPECT_EQ(GUI_QueryToAVList(status(), printers.query, row.object.get(), CLASS_PRINTER, 649, &values, &count), -88)
        << row.what;
    EXPECT_EQ(count, 0) << row.what;
  }
  AttrValue* value = untouched;
  // A null object does not fall back to an earlier read when the Query is null too.
  EXPECT_EQ(GUI_QueryToAV(status(), nullptr, nullptr, CLASS_PRINTER, 649, &value), -88);
  EXPECT_EQ(value, untouched);
  // An instance without server is found by its name alone.
  EXPECT_EQ(printers.text(instance("", "pps").get(), 649, CLASS_PRINTER), "pps");
}

TEST(AttributeValuesCups, AllValuesOfAnAttributeAndAnAbsentOne) {
  AlphaQuery printers(CLASS_PRINTER, KIND_LOGICAL_PRINTER, {649, 655});
  AVList values = nullptr;
  int count = 0;
  ASSERT_EQ(GUI_QueryToAVList(status(), printers.query, printers.named("c1"), CLASS_PRINTER, 655, &values, &count), 0);
  std::vector<std::string> texts;
  // The texts are copied into strings, so the list can be freed before the test ends.
  for (int i = 0; i < count; ++i) texts.push_back(displayText(values[i]));
  EXPECT_EQ(texts, (std::vector<std::string>{"p1/device", "p2/device"}));
  GUI_FreeAVList(status(), values, count);

  // Both outputs start with wrong contents, so the checks below show that an absent attribute
  // resets the list to null and the count to 0.
  values = reinterpret_cast<AVList>(0x1);
  count = 7;
  EXPECT_EQ(GUI_QueryToAVList(status(), printers.query, printers.named("p1"), CLASS_PRINTER, 651, &values, &count), -5);
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(AttributeValuesCups, ReferencesBecomeInstances) {
  AlphaQuery printers(CLASS_PRINTER, KIND_LOGICAL_PRINTER, {649, 655});
  ObjectInstance** devices = nullptr;
  int count = 0;
  ASSERT_EQ(GUI_GetAttributeAsObjectInstance(status(), printers.query, printers.named("c1"), 655,
                                             KIND_PHYSICAL_PRINTER, &devices, &count),
            0);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(displayText(devices[i]->identification), i == 0 ? "p1/device" : "p2/device");
    // The display text alone would not show the wrapping: the identification must be an object
    // identification and not the bare name.
    EXPECT_EQ(CC_AVType(devices[i]->identification), SYNTAX_OBJ_IDENTIFICATION);
    EXPECT_EQ(displayText(devices[i]->server), "alpha");
    // The kind is the one passed in the call, not that of c1, which was walked as a logical
    // printer.
    EXPECT_EQ(devices[i]->kind, KIND_PHYSICAL_PRINTER);
    EXPECT_EQ(devices[i]->objectClass, CLASS_PRINTER);
    EXPECT_EQ(devices[i]->privilege, 0);
    API__FreeObjectInstance(status(), devices[i]);
  }
  // The instances were freed one by one in the loop, so only the array that held them is left.
  std::free(devices);

  devices = reinterpret_cast<ObjectInstance**>(0x1);
  EXPECT_EQ(GUI_GetAttributeAsObjectInstance(status(), printers.query, printers.named("p1"), 651,
                                             KIND_PHYSICAL_PRINTER, &devices, &count),
            -5);
  EXPECT_EQ(devices, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(AttributeValuesCups, CreateOIFromTypeAsksTheNameServiceForPrintersOnly) {
  // The fallback server. Because it is not alpha, the server of each result tells where it came
  // from: p1 gets alpha from the name service, nosuch gets beta from here.
  Value beta(simpleName("beta"));
  const struct {
    const char* what;
    const char* name;
    ObjectKind kind;
    const char* server;
  } cases[] = {
      {"a logical printer the name service knows", "p1", KIND_LOGICAL_PRINTER, "alpha"},
      {"a printer it does not know", "nosuch", KIND_LOGICAL_PRINTER, "beta"},
      {"a physical printer's name is not a logical printer's", "p1/device", KIND_PHYSICAL_PRINTER, "beta"},
      {"a queue always takes the fallback", "p1/queue", KIND_QUEUE, "beta"},
  };
  for (const auto& row : cases) {
    Value reference(simpleName(row.name));
    ObjectInstance* made = nullptr;
    CreateOIFromType(status(), beta.get(), reference.get(), row.kind, &made);
    Instance owned(made);
    ASSERT_NE(made, nullptr) << row.what;
    EXPECT_EQ(displayText(made->server), row.server) << row.what;
    EXPECT_EQ(displayText(made->identification), row.name) << row.what;
    EXPECT_EQ(made->kind, row.kind) << row.what;
  }
  // A distinguished name refers by its first part.
  AttrValue* dn = nullptr;
  CC_AVCreateDistNameStringText(status(), &dn, "p2");
  Value reference(dn);
  ObjectInstance* made = nullptr;
  // With no fallback passed, the server alpha can only have come from the name service.
  EXPECT_EQ(CreateOIFromType(status(), nullptr, reference.get(), KIND_LOGICAL_PRINTER, &made), 0);
  Instance owned(made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(displayText(made->identification), "p2");
  EXPECT_EQ(displayText(made->server), "alpha");
}

TEST(AttributeValuesCups, HeldJobsValues) {
  AlphaQuery jobs(CLASS_JOB, KIND_JOB, {133, 134, 248, 271, 1057});
  // A lower bound, so further held jobs do no harm; the count of letter-alice below is exact.
  ASSERT_GE(jobs.objects.size(), 4u);
  // The C locale's "%c": "Fri Dec 18 20:05:09 2026", a time of today or yesterday.
  const auto isTimeOfToday = [](const std::string& text) {
    std::tm parsed{};
    const char* end = strptime(text.c_str(), "%a %b %e %H:%M:%S %Y", &parsed);
    // strptime returns the first character it did not read, so text left over after the year is
    // refused just like a failed parse.
    if (!end || *end) return false;
    // -1 lets mktime find out whether summer time applies; a fixed 0 could put the age off by an
    // hour.
    parsed.tm_isdst = -1;
    const double age = std::difftime(std::time(nullptr), std::mktime(&parsed));
    // An age of -30 seconds passes, as clocks may differ a little, while 90000 is over a day and
    // fails.
    return age >= -60 && age < 86400;
  };
  int lettersOfAlice = 0;
  for (const Instance& job : jobs.objects) {
    const std::string id = displayText(job->identification);
    SCOPED_TRACE("job " + id);
    EXPECT_EQ(job->objectClass, CLASS_JOB);
    EXPECT_EQ(jobs.text(job.get(), 1057, CLASS_JOB), id);
    EXPECT_EQ(jobs.text(job.get(), 248, CLASS_JOB), "held");
    const std::string owner = jobs.text(job.get(), 134, CLASS_JOB);
    const std::string name = jobs.text(job.get(), 133, CLASS_JOB);
    // Ties two attributes of one job together, so that values mixed up between jobs can show.
    EXPECT_NE(name.find(owner), std::string::npos) << name << " of " << owner;
    if (name == "letter-alice") ++lettersOfAlice;
    EXPECT_TRUE(isTimeOfToday(jobs.text(job.get(), 271, CLASS_JOB)))
        << jobs.text(job.get(), 271, CLASS_JOB);
  }
  EXPECT_EQ(lettersOfAlice, 1);

  // The same reads straight from the request, and through an ObjectPointer.
  const ObjectInstance* first = jobs.objects.front().get();
  AttrValue* value = nullptr;
  ASSERT_EQ(GUI_DPAToAV(status(), jobs.query->head->request, first, CLASS_JOB, GROUP_OBJECT, 1057, &value), 0);
  Value owned(value);
  EXPECT_EQ(displayText(value), displayText(first->identification));
  // Pairs the Query with the last job, where the read above took the first.
  ObjectPointer pointer{jobs.query, jobs.objects.back().get()};
  Value extracted(GUI_ExtractValue(status(), &pointer, 134));
  EXPECT_EQ(displayText(extracted.get()), jobs.text(jobs.objects.back().get(), 134, CLASS_JOB));
  EXPECT_EQ(GUI_ExtractValue(status(), nullptr, 134), nullptr);

  // Group 0: the request's own requested attributes, in order.
  AVList requested = nullptr;
  int count = 0;
  EXPECT_EQ(GUI_DPAToAVList(status(), jobs.query->head->request, nullptr, CLASS_REQUEST, GROUP_REQUEST, 1001,
                            &requested, &count),
            0);
  // One for each attribute given to AlphaQuery above: 133, 134, 248, 271 and 1057.
  EXPECT_EQ(count, 5);
  GUI_FreeAVList(status(), requested, count);
}

TEST(AttributeValuesCups, IsEnabledAsksTheServer) {
  // Changes p2 only, so p1 keeps accepting jobs. The exit status is checked so that a failed
  // command is not mistaken for a wrong answer.
  const auto setPrinter = [](const char* program) {
    tavelin::test::ProgramResult result = tavelin::test::runProgram({program, "p2"});
    EXPECT_EQ(result.exitStatus, 0) << program << ": " << result.err;
  };
  EXPECT_EQ(GUI_IsEnabled(status(), instance("alpha", "p1").get()), 1);
  setPrinter("/usr/sbin/cupsreject");
  EXPECT_EQ(GUI_IsEnabled(status(), instance("alpha", "p2").get()), 0);
  // Also puts p2 back to accepting, as the sandbox is shared by the whole program.
  setPrinter("/usr/sbin/cupsaccept");
  EXPECT_EQ(GUI_IsEnabled(status(), instance("alpha", "p2").get()), 1);
  // An unknown printer and a null object count as not enabled, with no separate error value.
  EXPECT_EQ(GUI_IsEnabled(status(), instance("alpha", "nosuch").get()), 0);
  EXPECT_EQ(GUI_IsEnabled(status(), nullptr), 0);
}

}  // namespace
