// Queries over real schedulers: building (servers, attributes, filters),
// the walk over several servers, sorting, one-object queries.
#include <set>

#include "gui_operations.h"
#include "query_test_support.h"

using namespace tavelin::test;

// Drives the query library against two sandboxed CUPS schedulers, alpha and beta. A Query holds
// one request per server; servers, attributes and filters are put on it, it is submitted, and its
// objects are then walked either in arrival order or through a sorted list. The tests look at the
// requests themselves as well as at the walked objects, so both what is asked and what is answered
// are pinned down. Registering the environment in a static initializer puts it in place before the
// tests run. The tests share the same schedulers, so jobs and printer states made by one can be
// seen by another.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}));

namespace {

// The identifiers of a request's own requested attributes (1001).
std::vector<int> requestedAttributes(RequestHandle request) {
  // The find call selects the attribute inside the request, and the loop then steps through its
  // values in stored order. Callers compare ordered lists, so that order must be kept. A request
  // without the attribute gives an empty vector. Each value handed out is deleted here once its
  // identifier has been read.
  std::vector<int> identifiers;
  if (CC_FindAttributeType(request, GROUP_REQUEST, CLASS_ANY, 1001) != PS_OK) return identifiers;
  AttrValue* value = nullptr;
  while (CC_GetValueIncr(request, &value) == PS_OK) {
    AttributeIdentifier identifier = 0;
    CC_AVGetIdentifier(testStatus(), value, &identifier);
    identifiers.push_back(identifier);
    CC_AVDel(testStatus(), value);
  }
  return identifiers;
}

// Copies the handles into a vector and frees just the array that carried them. The handles
// themselves stay with the Query, so a result must not be used after that Query is destroyed. A
// vector taken earlier also does not show requests that are added later.
std::vector<RequestHandle> requestsOf(Query* query) {
  RequestHandle* requests = nullptr;
  int count = 0;
  ListDPAHandles(query, &requests, &count);
  std::vector<RequestHandle> all(requests, requests + count);
  free(requests);
  return all;
}

// The caller owns the result. A failed creation is recorded with EXPECT, because ASSERT can only
// be used in functions returning void, so the test carries on.
Query* newQuery() {
  Query* query = nullptr;
  EXPECT_EQ(CreateQuery(&query), QUERY_SUCCESS);
  return query;
}

TEST(QueryBuildTest, ANewQuerysRequestHasNoServer) {
  OwnedQuery query(newQuery());
  auto requests = requestsOf(query.get());
  ASSERT_EQ(requests.size(), 1u);
  // The output starts as a non-null dummy, so the null check below passes only if the call really
  // clears it.
  AttrValue* server = reinterpret_cast<AttrValue*>(1);
  EXPECT_EQ(CC_GetRequestServer(requests[0], &server), REQUEST_HAS_NO_SERVER);
  EXPECT_EQ(server, nullptr);
}

TEST(QueryBuildTest, TheSameServerTwiceLeavesOneRequestAndASecondCarriesAttributesAndFilters) {
  OwnedQuery query(newQuery());
  OwnedInstance alpha(namedInstance("alpha", "p1", KIND_LOGICAL_PRINTER));
  OwnedInstance alphaAgain(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
  OwnedInstance beta(namedInstance("beta", "p1", KIND_LOGICAL_PRINTER));
  // A new Query already has one request without a server, and the first server added takes that
  // one over: after alpha the count is still 1, not 2.
  ASSERT_EQ(AddServerToQuery(query.get(), alpha.get()), QUERY_SUCCESS);
  ASSERT_EQ(AddAttributeToQuery(query.get(), CLASS_PRINTER, 649), QUERY_SUCCESS);
  ASSERT_EQ(AddAttributeToQuery(query.get(), CLASS_PRINTER, 654), QUERY_SUCCESS);
  AttrValue* name = simpleName("p2");
  ASSERT_EQ(AddFilterToQuery(query.get(), RELATION_EQUAL, 649, name), QUERY_SUCCESS);
  // Deleted before beta is added, so the later carry-over has to work from what the Query itself
  // kept, not from this value.
  CC_AVDel(testStatus(), name);
  ASSERT_EQ(AddServerToQuery(query.get(), alphaAgain.get()), QUERY_SUCCESS);
  EXPECT_EQ(requestsOf(query.get()).size(), 1u);

  ASSERT_EQ(AddServerToQuery(query.get(), beta.get()), QUERY_SUCCESS);
  // Alpha is no longer the server added last, so this checks that a duplicate is also recognised
  // further back among the requests.
  ASSERT_EQ(AddServerToQuery(query.get(), alpha.get()), QUERY_SUCCESS);
  auto requests = requestsOf(query.get());
  ASSERT_EQ(requests.size(), 2u);
  // Beta joined after 649 and 654 were added, so its request must have received them from the
  // Query's existing state, in the same order.
  EXPECT_EQ(requestedAttributes(requests[1]), (std::vector<int>{649, 654}));
  // Attributes added later reach both requests.
  ASSERT_EQ(AddAttributeToQuery(query.get(), CLASS_PRINTER, 869), QUERY_SUCCESS);
  EXPECT_EQ(requestedAttributes(requests[0]), (std::vector<int>{649, 654, 869}));
  EXPECT_EQ(requestedAttributes(requests[1]), (std::vector<int>{649, 654, 869}));
  // The filter carried over: each server lists p2 alone.
  ASSERT_EQ(SubmitQuery(query.get()), QUERY_SUCCESS);
  EXPECT_EQ(walkAll(query.get(), KIND_LOGICAL_PRINTER), (std::vector<std::string>{"alpha:p2", "beta:p2"}));
}

TEST(QueryBuildTest, AFilterThatCannotBeSetIsReported) {
  AttrValue* name = simpleName("p2");
  struct Case {
    const char* what;
    int relation;
    const AttrValue* value;
    int result;
  };
  // Each row differs from the first in the relation, the value or both. A null value is accepted
  // with RELATION_PRESENT, which compares with nothing, but refused with RELATION_EQUAL.
  const Case cases[] = {
      {"equal to a name", RELATION_EQUAL, name, QUERY_SUCCESS},
      {"present, no value", RELATION_PRESENT, nullptr, QUERY_SUCCESS},
      {"equal to nothing", RELATION_EQUAL, nullptr, QUERY_FAILURE},
      {"no such relation", 3, name, QUERY_FAILURE},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    OwnedQuery query(newQuery());
    OwnedInstance alpha(namedInstance("alpha", "p1", KIND_LOGICAL_PRINTER));
    OwnedInstance beta(namedInstance("beta", "p1", KIND_LOGICAL_PRINTER));
    // Two servers mean two requests, so the single result has to stand for setting the filter on
    // both.
    ASSERT_EQ(AddServerToQuery(query.get(), alpha.get()), QUERY_SUCCESS);
    ASSERT_EQ(AddServerToQuery(query.get(), beta.get()), QUERY_SUCCESS);
    EXPECT_EQ(AddFilterToQuery(query.get(), row.relation, 649, row.value), row.result);
  }
  CC_AVDel(testStatus(), name);
}

TEST(QueryBuildTest, AWalkOverServersWithTwoAndZeroResultsEndsAndStartsAgain) {
  // Both jobs are on alpha and none of this name is made on beta, so the filter on 133 gives
  // answers of two and zero objects.
  makeHeldJobs("alpha", "p2", 2, "walk-two");
  OwnedQuery query(newQuery());
  OwnedInstance alpha(namedInstance("alpha", "alpha", KIND_SERVER));
  OwnedInstance beta(namedInstance("beta", "beta", KIND_SERVER));
  AddServerToQuery(query.get(), alpha.get());
  AddServerToQuery(query.get(), beta.get());
  AddAttributeToQuery(query.get(), CLASS_JOB, 133);
  AttrValue* name = simpleName("walk-two");
  AddFilterToQuery(query.get(), RELATION_EQUAL, 133, name);
  CC_AVDel(testStatus(), name);
  ASSERT_EQ(SubmitQuery(query.get()), QUERY_SUCCESS);

  ObjectInstance* object = nullptr;
  std::vector<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(GetObjInstance(query.get(), &object, KIND_JOB), QUERY_SUCCESS);
    EXPECT_EQ(object->objectClass, CLASS_JOB);
    seen.push_back(instanceText(object));
    API__FreeObjectInstance(testStatus(), object);
  }
  EXPECT_EQ(seen[0].rfind("alpha:", 0), 0u);
  EXPECT_EQ(seen[1].rfind("alpha:", 0), 0u);
  // The third call has to pass over beta's empty answer before it can report the end, and it
  // clears the output pointer. Reaching the end also rewinds the walk: the next call gives the
  // first object again, not another end.
  EXPECT_EQ(GetObjInstance(query.get(), &object, KIND_JOB), QUERY_END_OF_RESULTS);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(GetObjInstance(query.get(), &object, KIND_JOB), QUERY_SUCCESS);
  EXPECT_EQ(instanceText(object), seen[0]);
  // The object found again is in the first request, which holds it.
  EXPECT_EQ(GetDPAHandle(query.get(), object), requestsOf(query.get())[0]);
  API__FreeObjectInstance(testStatus(), object);
  // ResetQuery brings the walk back to the first object.
  ResetQuery(query.get());
  EXPECT_EQ(walkAll(query.get(), KIND_JOB), seen);
}

TEST(QueryBuildTest, SortingByOwnerKeepsArrivalOrderOfEqualsAndSortingByStatusRebuilds) {
  // Owners b, a, b in walk order (job ids ascending), on a fresh printer.
  const int first = makeHeldJob("beta", "p1", "bob-job", "bob");
  const int second = makeHeldJob("beta", "p1", "alice-job", "alice");
  const int third = makeHeldJob("beta", "p1", "bob-job", "bob");
  // An id of 0 counts as a job that was not made; the orders expected below need three real ids.
  ASSERT_TRUE(first && second && third);
  OwnedInstance printer(namedInstance("beta", "p1", KIND_LOGICAL_PRINTER));
  // A list request answers once; a fresh list needs a new Query.
  auto listJobs = [&] {
    // Each call builds and submits a separate Query. The filter on 244 keeps jobs of other
    // printers out, and 134 is the owner that sort key 2 relies on.
    Query* made = newQuery();
    AddServerToQuery(made, printer.get());
    for (AttributeIdentifier attribute : {133, 134, 248}) AddAttributeToQuery(made, CLASS_JOB, attribute);
    AttrValue* name = simpleName("p1");
    AddFilterToQuery(made, RELATION_EQUAL, 244, name);
    CC_AVDel(testStatus(), name);
    EXPECT_EQ(SubmitQuery(made), QUERY_SUCCESS) << conditionsOf(made->head->request);
    return OwnedQuery(made);
  };
  OwnedQuery query = listJobs();

  // Captures the variable query by reference, so after the reassignment further down it reads the
  // new Query. It runs until the sorted list reports its end, and a later call then starts from
  // the top again.
  auto sorted = [&] {
    std::vector<std::string> texts;
    ObjectInstance* object = nullptr;
    while (GetSortObjInstance(query.get(), &object) == QUERY_SUCCESS) {
      texts.push_back(instanceText(object));
      API__FreeObjectInstance(testStatus(), object);
    }
    return texts;
  };
  auto job = [](int id) { return "beta:" + std::to_string(id); };
  // Key 2 sorts by owner. The owners arrive as bob, alice, bob, so alice's job comes first and
  // bob's two follow in arrival order: second, first, third.
  ASSERT_EQ(SortQuery(query.get(), 2, KIND_JOB), QUERY_SUCCESS);
  EXPECT_EQ(sorted(), (std::vector<std::string>{job(second), job(first), job(third)}));
  SortedResultList* byOwner = query->sorted;
  ASSERT_EQ(SortQuery(query.get(), 2, KIND_JOB), QUERY_SUCCESS);
  EXPECT_EQ(query->sorted, byOwner);  // the same key keeps the list
  EXPECT_EQ(sorted(), (std::vector<std::string>{job(second), job(first), job(third)}));

  // Release the third on a paused printer: it becomes pending (251), which
  // sorts before held (255).
  ASSERT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_PAUSE, nullptr), PS_OK);
  OwnedInstance released(jobInstance("beta", third));
  ASSERT_EQ(GUI_Release(testStatus(), released.get(), nullptr), PS_OK);
  // Replaces the Query whose sorted list byOwner points to, so byOwner must not be used from here
  // on.
  query = listJobs();
  ASSERT_EQ(SortQuery(query.get(), 2, KIND_JOB), QUERY_SUCCESS);
  EXPECT_EQ(sorted(), (std::vector<std::string>{job(second), job(first), job(third)}));
  // Key 4 sorts by status and replaces the list made for key 2 on the same Query. The third job is
  // pending (251) and the other two are held (255), giving third, first, second. The two held jobs
  // are back in arrival order, not in the alice-before-bob order of the previous list.
  ASSERT_EQ(SortQuery(query.get(), 4, KIND_JOB), QUERY_SUCCESS);
  EXPECT_EQ(query->sorted->key, 4);
  EXPECT_EQ(sorted(), (std::vector<std::string>{job(third), job(first), job(second)}));
  // Must come before the resume: the released job is pending and only the paused printer holds it
  // back.
  GUI_Op(testStatus(), printer.get(), REQUEST_CANCEL, nullptr);  // nothing is printed
  EXPECT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_RESUME, nullptr), PS_OK);
}

TEST(QueryBuildTest, AnObjectQueryOfAJobRequestsTheNineJobAttributesInOrder) {
  const int id = makeHeldJobs("alpha", "p1", 1, "one-object").at(0);
  OwnedInstance job(jobInstance("alpha", id));
  ObjectPointer* pointer = nullptr;
  // With no attribute list and a count of 0, the library chooses the attributes itself, which is
  // what the next check reads back from the request.
  EXPECT_EQ(GUI_objQuery(job.get(), nullptr, &pointer, 0), QUERY_SUCCESS);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(requestedAttributes(pointer->query->head->request),
            (std::vector<int>{133, 248, 134, 271, 127, 1057, 278, 244, 1061}));
  ASSERT_NE(pointer->instance, nullptr);
  EXPECT_EQ(instanceText(pointer->instance), "alpha:" + std::to_string(id));
  EXPECT_EQ(pointer->instance->kind, KIND_JOB);
  EXPECT_EQ(pointer->instance->privilege, 7);  // root administers every job
  GUI_FreeObjectPointer(testStatus(), pointer);
}

TEST(QueryBuildTest, CheckObjExistsFindsPrintersAndNotMissingOnes) {
  struct Case {
    const char* name;
    bool exists;
  };
  const Case cases[] = {{"p1", true}, {"c1", true}, {"pps", true}, {"nosuch", false}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    AttrValue* identification = nameIdentification(row.name);
    ObjectPointer* pointer = nullptr;
    // A missing name is not an error: the call still returns QUERY_SUCCESS, and only the null
    // pointer tells that nothing was found.
    EXPECT_EQ(checkObjExists(testStatus(), identification, KIND_LOGICAL_PRINTER, &pointer), QUERY_SUCCESS);
    EXPECT_EQ(pointer != nullptr, row.exists);
    if (pointer) {
      EXPECT_NE(pointer->instance, nullptr);
    }
    GUI_FreeObjectPointer(testStatus(), pointer);
    CC_AVDel(testStatus(), identification);
  }
}

TEST(QueryBuildTest, SubmissionStateAndDebugCounters) {
  // The counters run for the whole process and earlier tests have already moved them, so only the
  // differences from these starting values are checked.
  const int created = QueryCreateCount();
  const int destroyed = QueryDestroyCount();
  // Held as a plain pointer because the test destroys the Query itself and checks what happens to
  // the pointer.
  Query* query = newQuery();
  OwnedInstance alpha(namedInstance("alpha", "alpha", KIND_SERVER));
  OwnedInstance beta(namedInstance("beta", "beta", KIND_SERVER));
  AddServerToQuery(query, alpha.get());
  AddServerToQuery(query, beta.get());
  auto requests = requestsOf(query);
  RequestHandle next = nullptr;
  ASSERT_EQ(GetNextHandleToSubmit(query, &next), QUERY_SUCCESS);
  EXPECT_EQ(next, requests[0]);
  // Marking a handle as submitted is what moves the search on: alpha's request, then beta's, then
  // nothing left to submit.
  EXPECT_EQ(SetHandleSubmitState(query, next, 1), QUERY_SUCCESS);
  ASSERT_EQ(GetNextHandleToSubmit(query, &next), QUERY_SUCCESS);
  EXPECT_EQ(next, requests[1]);
  SetHandleSubmitState(query, next, 1);
  EXPECT_EQ(GetNextHandleToSubmit(query, &next), QUERY_NOTHING_TO_SUBMIT);
  // QUERY_NULL also covers a null request handle on a valid Query.
  EXPECT_EQ(SetHandleSubmitState(query, nullptr, 1), QUERY_NULL);
  EXPECT_EQ(DestroyQuery(&query), QUERY_SUCCESS);
  EXPECT_EQ(query, nullptr);
  // The first call set the pointer to null, so repeating it returns QUERY_NULL and leaves the
  // destroy count alone; the count below rises by one, not two.
  EXPECT_EQ(DestroyQuery(&query), QUERY_NULL);
  EXPECT_EQ(QueryCreateCount(), created + 1);
  EXPECT_EQ(QueryDestroyCount(), destroyed + 1);
  ::testing::internal::CaptureStdout();
  QueryPrintDebug();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Number Creates = " + std::to_string(created + 1) +
                                                          " and number Destroys = " +
                                                          std::to_string(destroyed + 1) + "\n");
}

TEST(QueryBuildTest, EveryOperationOnANullQueryGives12) {
  RequestHandle request = nullptr;
  ObjectInstance* object = nullptr;
  // The other arguments are null as well in several of these calls, yet the result is still the
  // one for a null Query.
  EXPECT_EQ(AddServerToQuery(nullptr, nullptr), QUERY_NULL);
  EXPECT_EQ(AddAttributeToQuery(nullptr, CLASS_JOB, 133), QUERY_NULL);
  EXPECT_EQ(AddObjectInstanceToQuery(nullptr, nullptr), QUERY_NULL);
  EXPECT_EQ(SubmitQuery(nullptr), QUERY_NULL);
  EXPECT_EQ(GetNextHandleToSubmit(nullptr, &request), QUERY_NULL);
  EXPECT_EQ(GetObjInstance(nullptr, &object, KIND_JOB), QUERY_NULL);
  EXPECT_EQ(SortQuery(nullptr, 1, KIND_JOB), QUERY_NULL);
  // Returns a handle rather than a result code, so a null handle is its answer here.
  EXPECT_EQ(GetDPAHandle(nullptr, nullptr), nullptr);
}

}  // namespace
