// Class queries over the name space of two schedulers with demo jobs:
// printers by realization, with and without a parent; jobs with and without
// list filters; the name-service cursor.
#include <algorithm>
#include <unistd.h>

#include "query_test_support.h"  // GoogleTest before the X headers
#include "gui_filters.h"
#include "gui_operations.h"

using namespace tavelin::test;

// Lists printers and jobs of two sandboxed schedulers by class and checks which servers are asked
// and which objects come back. A class query turns the class, an optional parent, an optional
// realization and optional filter settings into a submitted Query, which is then walked object by
// object. Further tests cover the lifetime of filter settings and list pane records, and the
// name-service cursor, which lists printers without a Query. The schedulers and their demo jobs
// are shared by the tests, so a test that changes a printer's state has to put it back.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}, true));

namespace {

// A null parent asks for the whole name space, and a null realization means that none was chosen,
// which is why callers pass the address of a 0 or 1. The returned holder can be empty, as a
// failure is only recorded here; callers that dereference it should check it first.
OwnedQuery classQuery(ObjectClass objectClass, const ObjectInstance* parent, const int* realization,
                      const FilterSettings* settings = nullptr) {
  Query* query = nullptr;
  EXPECT_EQ(GUI_classQuery(testStatus(), objectClass, parent, realization, nullptr, 0, settings, &query),
            QUERY_SUCCESS);
  return OwnedQuery(query);
}

// The owners (134) of a job query's objects, in walk order.
std::vector<std::string> ownersOf(Query* query) {
  std::vector<std::string> owners;
  ObjectInstance* object = nullptr;
  while (GetObjInstance(query, &object, KIND_JOB) == QUERY_SUCCESS) {
    // The object is the key to the request that holds it, and the owner is read from that request.
    // Both steps therefore come before the object is freed.
    RequestHandle request = GetDPAHandle(query, object);
    owners.push_back(valueTextOf(request, 134));
    API__FreeObjectInstance(testStatus(), object);
  }
  return owners;
}

TEST(QueryClassTest, LogicalPrintersOfTheSpoolers) {
  const int logical = 0;
  OwnedQuery query = classQuery(CLASS_PRINTER, nullptr, &logical);
  ASSERT_NE(query, nullptr);
  // The walk goes server by server, so all of alpha's printers come before beta's. The
  // name-service cursor tested further down interleaves the servers instead.
  EXPECT_EQ(walkAll(query.get(), KIND_LOGICAL_PRINTER),
            (std::vector<std::string>{"alpha:c1", "alpha:p1", "alpha:p2", "alpha:pps", "beta:c1", "beta:p1", "beta:p2",
                                      "beta:pps"}));
}

TEST(QueryClassTest, PhysicalPrintersOfAParentAskOnlyTheServersOfItsAssociatedPrinters) {
  // p2 is a single printer and c1 a class with p2 among its members, so p2's device must turn up
  // for both parents.
  for (const char* parentName : {"p2", "c1"}) {
    SCOPED_TRACE(parentName);
    OwnedInstance parent(namedInstance("beta", parentName, KIND_LOGICAL_PRINTER));
    const int physical = 1;
    OwnedQuery query = classQuery(CLASS_PRINTER, parent.get(), &physical);
    ASSERT_NE(query, nullptr);
    // Equal head and tail mean a list of one request, so alpha was not asked at all, rather than
    // asked and found empty.
    ASSERT_EQ(query->head, query->tail);  // one request: beta's
    auto devices = walkAll(query.get(), KIND_PHYSICAL_PRINTER);
    EXPECT_NE(std::find(devices.begin(), devices.end(), "beta:p2/device"), devices.end());
    for (const std::string& device : devices) {
      EXPECT_EQ(device.rfind("beta:", 0), 0u) << device;
      EXPECT_TRUE(device.ends_with("/device")) << device;
    }
  }
}

TEST(QueryClassTest, PhysicalPrintersOfAParentAreExactlyItsAssociatedPrinters) {
  const struct {
    const char* parent;
    ObjectKind kind;
    std::vector<std::string> devices;
  } cases[] = {
      {"p2", KIND_LOGICAL_PRINTER, {"beta:p2/device"}},
      {"c1", KIND_LOGICAL_PRINTER, {"beta:p1/device", "beta:p2/device"}},
      {"beta", KIND_SERVER, {"beta:p1/device", "beta:p2/device", "beta:pps/device"}},
  };
  // A printer leads to its own device, a class to those of its members, and a server to those of
  // all its printers. The class c1 has no device itself, so the server row has three entries for
  // four logical printers.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.parent);
    OwnedInstance parent(namedInstance("beta", row.parent, row.kind));
    const int physical = 1;
    OwnedQuery query = classQuery(CLASS_PRINTER, parent.get(), &physical);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(walkAll(query.get(), KIND_PHYSICAL_PRINTER), row.devices);
  }
}

TEST(QueryClassTest, RealizationOneWithoutParentAsksTheSupervisorsOnly) {
  // The name space lists no supervisor: no server to ask, no Query.
  const int physical = 1;
  // Starts as a non-null dummy, so the null check below shows that the call cleared the pointer.
  // Having no server to ask counts as success, so callers must test the pointer as well as the
  // result.
  Query* query = reinterpret_cast<Query*>(1);
  EXPECT_EQ(GUI_classQuerySetup(testStatus(), CLASS_PRINTER, nullptr, &physical, nullptr, 0, nullptr, &query),
            QUERY_SUCCESS);
  EXPECT_EQ(query, nullptr);
}

TEST(QueryClassTest, JobsOfAllServersWithoutAndWithFilters) {
  OwnedQuery all = classQuery(CLASS_JOB, nullptr, nullptr);
  ASSERT_NE(all, nullptr);
  // Null settings and no parent must leave the request without a filter; the unfiltered list
  // serves as the reference for the later parts of the test.
  EXPECT_TRUE(CC_FilterIsEmpty(all->head->request));
  auto owners = ownersOf(all.get());
  for (const char* owner : {"alice", "bob", "root"})
    EXPECT_NE(std::find(owners.begin(), owners.end(), owner), owners.end()) << owner;

  // The job list's start: all criteria, the owner ":" (the current user).
  FilterSettings* mine = GUI_CreateFilterSettings(FILTER_FLAG_ALL | FILTER_FLAG_OWNER, nullptr, 0, ":");
  OwnedQuery filtered = classQuery(CLASS_JOB, nullptr, nullptr, mine);
  owners = ownersOf(filtered.get());
  // Needed because all_of is true for an empty list, so the owner check alone would pass if the
  // filter let nothing through.
  EXPECT_FALSE(owners.empty());
  EXPECT_TRUE(std::all_of(owners.begin(), owners.end(), [](const std::string& o) { return o == "root"; }));

  // Flags 1 switch filtering off, whatever else is set.
  FilterSettings* none = GUI_CreateFilterSettings(FILTER_FLAG_NONE | FILTER_FLAG_OWNER, nullptr, 0, "alice");
  OwnedQuery unfiltered = classQuery(CLASS_JOB, nullptr, nullptr, none);
  EXPECT_TRUE(CC_FilterIsEmpty(unfiltered->head->request));
  // The first list is walked a second time here, which works because a walk that reached its end
  // starts again from the first object.
  EXPECT_EQ(ownersOf(unfiltered.get()).size(), ownersOf(all.get()).size());
  GUI_FreeFilterSettings(testStatus(), mine);
  GUI_FreeFilterSettings(testStatus(), none);
}

TEST(QueryClassTest, JobsOfAParentPrinterAndOfANamedOwner) {
  OwnedInstance p2(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
  FilterSettings* bobs = GUI_CreateFilterSettings(FILTER_FLAG_ALL | FILTER_FLAG_OWNER, nullptr, 0, "bob");
  // The parent and the settings each contribute a condition and both must hold: jobs on alpha's p2
  // that also belong to bob. The loop checks owner (134), printer (244) and server for each job.
  OwnedQuery query = classQuery(CLASS_JOB, p2.get(), nullptr, bobs);
  ASSERT_NE(query, nullptr);
  ObjectInstance* object = nullptr;
  int count = 0;
  while (GetObjInstance(query.get(), &object, KIND_JOB) == QUERY_SUCCESS) {
    RequestHandle request = GetDPAHandle(query.get(), object);
    EXPECT_EQ(valueTextOf(request, 134), "bob");
    EXPECT_EQ(valueTextOf(request, 244), "p2");
    EXPECT_EQ(instanceText(object).rfind("alpha:", 0), 0u);
    API__FreeObjectInstance(testStatus(), object);
    ++count;
  }
  // Without this, an empty answer would skip the loop and its checks, and the test would pass.
  EXPECT_GT(count, 0);
  GUI_FreeFilterSettings(testStatus(), bobs);
}

TEST(QueryClassTest, PrinterNameAndStateCriteria) {
  OwnedInstance p2(namedInstance("beta", "p2", KIND_LOGICAL_PRINTER));
  // Makes beta:p2 the one paused printer, which the state rows below count on.
  ASSERT_EQ(GUI_Op(testStatus(), p2.get(), REQUEST_PAUSE, nullptr), PS_OK);
  const int logical = 0;
  struct Case {
    const char* what;
    int flags;
    const char* name;
    int state;
    std::vector<std::string> objects;
  };
  // FILTER_FLAG_ALL requires each criterion and FILTER_FLAG_ANY just one. With only beta:p2
  // paused, "p1 and paused" matches nothing, while "p1 or paused" gives both p1 printers plus
  // beta:p2.
  const Case cases[] = {
      {"paused", FILTER_FLAG_ALL | FILTER_FLAG_STATE, nullptr, FILTER_STATE_PAUSED, {"beta:p2"}},
      {"named p1", FILTER_FLAG_ALL | FILTER_FLAG_NAME, "p1", 0, {"alpha:p1", "beta:p1"}},
      {"named p1 and paused", FILTER_FLAG_ALL | FILTER_FLAG_NAME | FILTER_FLAG_STATE, "p1", FILTER_STATE_PAUSED, {}},
      {"named p1 or paused", FILTER_FLAG_ANY | FILTER_FLAG_NAME | FILTER_FLAG_STATE, "p1", FILTER_STATE_PAUSED,
       {"alpha:p1", "beta:p1", "beta:p2"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    FilterSettings* settings = GUI_CreateFilterSettings(row.flags, row.name, row.state, nullptr);
    OwnedQuery query = classQuery(CLASS_PRINTER, nullptr, &logical, settings);
    EXPECT_EQ(walkAll(query.get(), KIND_LOGICAL_PRINTER), row.objects);
    GUI_FreeFilterSettings(testStatus(), settings);
  }
  // The pause would otherwise last into later tests on the same scheduler. The loop uses EXPECT,
  // so a wrong row does not skip this step.
  EXPECT_EQ(GUI_Op(testStatus(), p2.get(), REQUEST_RESUME, nullptr), PS_OK);
}

// A criterion that cannot be set fails the list: run without it, the list
// would show every object of the class.
TEST(QueryClassTest, ACriterionThatCannotBeSetFailsTheListInsteadOfWideningIt) {
  const std::string tooLong(70000, 'p');  // more than a name value holds
  FilterSettings* longName = GUI_CreateFilterSettings(FILTER_FLAG_ALL | FILTER_FLAG_NAME, tooLong.c_str(), 0, nullptr);
  // A printer instance that names no printer: its jobs cannot be filtered.
  OwnedInstance unnamed(API__CreateObjectInstance(testStatus(), KIND_LOGICAL_PRINTER, simpleName("alpha"), nullptr, 0));
  const int logical = 0;
  struct Case {
    const char* what;
    ObjectClass listClass;
    const ObjectInstance* parent;
    const int* realization;
    const FilterSettings* settings;
  };
  // The first two rows fail in the filter settings and the last two in the condition taken from
  // the parent, each for a job list and a printer list.
  const Case cases[] = {
      {"jobs by a name too long", CLASS_JOB, nullptr, nullptr, longName},
      {"printers by a name too long", CLASS_PRINTER, nullptr, &logical, longName},
      {"jobs of a printer without name", CLASS_JOB, unnamed.get(), nullptr, nullptr},
      {"printers of a printer without name", CLASS_PRINTER, unnamed.get(), &logical, nullptr},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // Reset to a non-null dummy for each row, so the check shows that a failed call hands back no
    // Query, not even a partly built one.
    Query* query = reinterpret_cast<Query*>(1);
    EXPECT_EQ(GUI_classQuery(testStatus(), row.listClass, row.parent, row.realization, nullptr, 0, row.settings,
                             &query),
              QUERY_FAILURE);
    EXPECT_EQ(query, nullptr);
  }

  // Straight onto a request: a value that cannot be made, and a combination
  // that the library refuses.
  OwnedQuery holder = classQuery(CLASS_JOB, nullptr, nullptr);
  ASSERT_NE(holder, nullptr);
  // Borrowed from the holder, which keeps ownership. Its Query was built without filters, so the
  // calls below start from an empty one.
  RequestHandle request = holder->head->request;
  EXPECT_EQ(AddFilterSettingsToQuery(testStatus(), request, nullptr, longName, CLASS_JOB, FILTER_AND), GUI_FAILURE);
  FilterSettings* owner = GUI_CreateFilterSettings(FILTER_FLAG_OWNER, nullptr, 0, "bob");  // the caller's combination
  // The same settings and request succeed on the next line with FILTER_AND, so the combination 9
  // alone is what makes this call fail. It also shows that a refused call leaves the request
  // usable.
  EXPECT_EQ(AddFilterSettingsToQuery(testStatus(), request, nullptr, owner, CLASS_JOB, 9), GUI_FAILURE);
  EXPECT_EQ(AddFilterSettingsToQuery(testStatus(), request, nullptr, owner, CLASS_JOB, FILTER_AND), GUI_SUCCESS);
  GUI_FreeFilterSettings(testStatus(), owner);
  GUI_FreeFilterSettings(testStatus(), longName);
}

TEST(QueryClassTest, FilterSettingsCopiesAndListPaneRecords) {
  FilterSettings* source = GUI_CreateFilterSettings(66, "p*", 3, ":");
  // The server type is not a parameter of the create call, so it is set by hand to check that the
  // copy carries it too.
  source->serverType = 42;
  FilterSettings* copy = GUI_CopyFilterSettings(source);
  // The source goes before the copy is read, so the copy must own its strings; sharing them would
  // leave it pointing at freed memory.
  GUI_FreeFilterSettings(testStatus(), source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->flags, 66);
  EXPECT_STREQ(copy->namePattern, "p*");
  EXPECT_EQ(copy->state, 3);
  EXPECT_STREQ(copy->owner, ":");
  EXPECT_EQ(copy->serverType, 42);
  EXPECT_EQ(GUI_FreeFilterSettings(testStatus(), GUI_CreateFilterSettings(1, nullptr, 0, nullptr)), 1);
  // A null request is told apart from a filter that cannot be set: QUERY_NULL here, GUI_FAILURE in
  // the test above.
  EXPECT_EQ(AddFilterSettingsToQuery(testStatus(), nullptr, nullptr, copy, CLASS_JOB, FILTER_AND), QUERY_NULL);

  Query* query = nullptr;
  CreateQuery(&query);
  // The pane takes over the Query but makes its own copy of the settings, so the caller still
  // frees its settings and must not destroy the Query.
  ObjListPointer* pane = GUI_CreateObjListPointer(query, 3, 2, copy);
  GUI_FreeFilterSettings(testStatus(), copy);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->query, query);
  EXPECT_STREQ(pane->settings->owner, ":");
  EXPECT_EQ(pane->filterDialog, nullptr);
  EXPECT_EQ(pane->workProc, 0u);
  // Read just before the pane is freed, to show that freeing the pane destroys its Query exactly
  // once. A separate DestroyQuery by the caller would destroy it twice.
  const int destroyed = QueryDestroyCount();
  EXPECT_EQ(GUI_FreeObjListPointer(testStatus(), pane), 1);
  EXPECT_EQ(QueryDestroyCount(), destroyed + 1);
}

TEST(QueryClassTest, NameServiceCursorHandsOutPrintersSortedByName) {
  // Must start as null: the first call opens the cursor and later calls advance it. At the end of
  // the results it is null again, so nothing is left for the caller to free.
  GuiNSCursor* cursor = nullptr;
  std::vector<std::string> printers;
  ObjectInstance* object = nullptr;
  int result = 0;
  while ((result = GetNSObject(&cursor, NS_CLASS_LOGICAL_PRINTER, &object)) == QUERY_SUCCESS) {
    EXPECT_EQ(object->kind, KIND_LOGICAL_PRINTER);
    printers.push_back(instanceText(object));
    API__FreeObjectInstance(testStatus(), object);
  }
  EXPECT_EQ(result, QUERY_END_OF_RESULTS);
  EXPECT_EQ(cursor, nullptr);
  // Sorted by name; equal names keep the listing's server order.
  EXPECT_EQ(printers, (std::vector<std::string>{"alpha:c1", "beta:c1", "alpha:p1", "beta:p1", "alpha:p2", "beta:p2",
                                                "alpha:pps", "beta:pps"}));
}

// spoolsend fills its printer combo box from class 0: the printers and
// classes of every server, and nothing else.
TEST(QueryClassTest, NameServiceCursorOfClassZeroHandsOutOnlyLogicalPrinters) {
  GuiNSCursor* cursor = nullptr;
  std::vector<std::string> printers;
  ObjectInstance* object = nullptr;
  // The class and kind of each object are checked too, since class 0 names no particular kind and
  // servers or queues could otherwise slip into the list.
  while (GetNSObject(&cursor, 0, &object) == QUERY_SUCCESS) {
    EXPECT_EQ(object->kind, KIND_LOGICAL_PRINTER);
    EXPECT_EQ(object->objectClass, CLASS_PRINTER);
    printers.push_back(instanceText(object));
    API__FreeObjectInstance(testStatus(), object);
  }
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(printers, (std::vector<std::string>{"alpha:c1", "beta:c1", "alpha:p1", "beta:p1", "alpha:p2", "beta:p2",
                                                "alpha:pps", "beta:pps"}));
}

TEST(QueryClassTest, CheckClassInNamespaceAnswersForEachKind) {
  struct Case {
    const char* name;
    ObjectKind kind;
    int expected;
  };
  // The form of the name decides the kind: a bare name is a logical printer or a server, "/device"
  // marks a physical printer and "/queue" a queue. A server prefix, as in "beta:pps", is accepted.
  // The class c1 has a queue but no device, and alpha is known as a server but not as a
  // supervisor.
  const Case cases[] = {
      {"p1", KIND_LOGICAL_PRINTER, 1},        {"c1", KIND_LOGICAL_PRINTER, 1},
      {"beta:pps", KIND_LOGICAL_PRINTER, 1},  {"alpha", KIND_LOGICAL_PRINTER, 0},
      {"p1/device", KIND_LOGICAL_PRINTER, 0}, {"p1/queue", KIND_LOGICAL_PRINTER, 0},
      {"nosuch", KIND_LOGICAL_PRINTER, 0},    {"p1/device", KIND_PHYSICAL_PRINTER, 1},
      {"p1", KIND_PHYSICAL_PRINTER, 0},       {"c1/device", KIND_PHYSICAL_PRINTER, 0},
      {"c1/queue", KIND_QUEUE, 1},            {"c1", KIND_QUEUE, 0},
      {"alpha", KIND_SERVER, 1},              {"p1", KIND_SERVER, 0},
      {"nosuch", KIND_SERVER, 0},             {"alpha", KIND_SUPERVISOR, 0},
  };
  for (const Case& row : cases) {
    // Names such as p1 and alpha occur in several rows, so the trace needs the kind as well to
    // identify the failing one.
    SCOPED_TRACE(std::string(row.name) + " kind " + std::to_string(row.kind));
    EXPECT_EQ(CheckClassInNamespace(row.name, row.kind), row.expected);
  }
}

}  // namespace
