// List and query requests against a real scheduler: paging with the count
// limit, 902 at the end, filters, the attributes read back, a server that
// stops in the middle of a list.
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <chrono>
#include <set>

#include "ipp_test_helpers.h"

using namespace tavelin::test;

// Starts one CUPS sandbox with the single server alpha for the whole program; the static
// initializer registers it before the tests run, and googletest owns it from then on. The tests
// share its printers and jobs, so a job left by one is still there for the next. Checks on a full
// job list therefore need a destination without other jobs, while the filtered lists further down
// look for single job numbers or for duplicates.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

// Submits until 902 and collects every instance text.
std::vector<std::string> listAll(Request& request, std::vector<size_t>* pages = nullptr) {
  // Joins the pages in the order they arrive. Failures are recorded with EXPECT, because the
  // ASSERT macros cannot be used in a function that returns a value; the caller then gets what was
  // collected so far.
  std::vector<std::string> all;
  // The bound keeps a list that never reports its end from hanging the test.
  for (int round = 0; round < 100; ++round) {
    int result = CC_SubmitRequest(request);
    if (result == PS_NOTHING_LEFT) break;
    EXPECT_EQ(result, PS_OK) << request.conditions();
    if (result != PS_OK) break;
    auto page = request.instances();
    // The size is noted even for an empty page, so an empty list would give {0} and not an empty
    // vector.
    if (pages) pages->push_back(page.size());
    all.insert(all.end(), page.begin(), page.end());
  }
  return all;
}

// Seven jobs with a limit of 3 come as 3, 3 and 1. The short last page is still a success; the end
// is reported only by the submission after it.
TEST(IppListTest, JobsComePagedByTheCountLimitUntilNothingIsLeft) {
  std::set<std::string> made;
  // Held jobs do not print, so they stay listed while the pages are fetched. The "alpha:" prefix
  // gives each number the form that instances() returns.
  for (int i = 0; i < 7; ++i) made.insert("alpha:" + std::to_string(makeHeldJob("alpha", "p2", "paged")));
  Request list(REQUEST_LIST);
  list.target("alpha", nameIdentification("p2"));
  CC_SetResultClass(list, CLASS_JOB);
  list.request({133, 1057});
  list.countLimit(3);
  std::vector<size_t> pages;
  auto all = listAll(list, &pages);
  // This equality needs p2 to have no other jobs in the list.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), made);
  EXPECT_EQ(all.size(), made.size());  // each job once
  EXPECT_EQ(pages, (std::vector<size_t>{3, 3, 1}));
  // The end is lasting: a further submission of the finished list repeats the answer and does not
  // start again from the first page.
  EXPECT_EQ(CC_SubmitRequest(list), PS_NOTHING_LEFT);  // and again
}

// An existing destination without jobs is no error. The caller sees one successful round with no
// instances before the end, so an empty page must not be taken for the end of the list. The test
// relies on pps having no listed jobs yet.
TEST(IppListTest, AnEmptyListAnswersSuccessFirstThenNothingLeft) {
  Request list(REQUEST_LIST);
  list.target("alpha", nameIdentification("pps"));
  CC_SetResultClass(list, CLASS_JOB);
  EXPECT_EQ(CC_SubmitRequest(list), PS_OK);
  EXPECT_TRUE(list.instances().empty());
  EXPECT_EQ(CC_SubmitRequest(list), PS_NOTHING_LEFT);
}

TEST(IppListTest, AJobQueryReadsItsAttributes) {
  int job = makeHeldJob("alpha", "p1", "report");
  Request query(REQUEST_QUERY);
  query.target("alpha", jobIdentification(job));
  CC_SetResultClass(query, CLASS_JOB);
  ASSERT_EQ(CC_SubmitRequest(query), PS_OK) << query.conditions();
  // Steps onto the result object, which the attribute reads below work on. The outputs are null
  // because only the step is needed.
  ASSERT_EQ(CC_GetObjectInstance(query, nullptr, nullptr), PS_OK);
  struct Case {
    AttributeIdentifier id;
    std::string text;
  };
  // The expected texts come from how the job was made: 133 gives back its name, 1057 its number,
  // and 244, 318 and 1061 the printer p1 with its queue and device. The row for 104 shows that
  // value() answers "<absent>" for an attribute the result does not have.
  const Case cases[] = {
      {133, "report"},         {1057, std::to_string(job)}, {244, "p1"}, {318, "p1/queue"},
      {1061, "p1/device"},     {239, "true"},               {285, "1"},  {104, "<absent>"},
      {134, cupsUser()},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(query.value(row.id), row.text);
  }
  // The state is read as a raw value so that the identifier itself is compared and not its text.
  // The attribute must be found first, since CC_GetValueIncr walks the values of the one last
  // found; the value it hands out is deleted at the end.
  AttrValue* state = nullptr;
  ASSERT_EQ(CC_FindAttributeType(query, GROUP_OBJECT, CLASS_ANY, 248), PS_OK);
  ASSERT_EQ(CC_GetValueIncr(query, &state), PS_OK);
  AttributeIdentifier id = 0;
  CC_AVGetIdentifier(testStatus(), state, &id);
  EXPECT_EQ(id, 255);  // held
  CC_AVDel(testStatus(), state);
}

// A missing job and a missing printer give the same code, so the caller can tell them apart only
// by the condition text, which carries the server's own message.
TEST(IppListTest, AMissingObjectFailsWithTheServersWords) {
  Request query(REQUEST_QUERY);
  query.target("alpha", jobIdentification(99999));
  CC_SetResultClass(query, CLASS_JOB);
  EXPECT_EQ(CC_SubmitRequest(query), PS_NOT_FOUND);
  std::string conditions = query.conditions();
  EXPECT_NE(conditions.find("Job #99999 does not exist."), std::string::npos) << conditions;

  // A list on an unknown destination fails on the first submission. It does not look like the
  // empty list of an existing one.
  Request printer(REQUEST_LIST);
  printer.target("alpha", nameIdentification("nosuch"));
  CC_SetResultClass(printer, CLASS_PRINTER);
  EXPECT_EQ(CC_SubmitRequest(printer), PS_NOT_FOUND);
  EXPECT_NE(printer.conditions().find("The printer or class does not exist."), std::string::npos);
}

TEST(IppListTest, PrintersDevicesQueuesAndServers) {
  struct Case {
    const char* target;
    ObjectClass resultClass;
    std::vector<std::string> instances;
  };
  // The target picks the object and the result class picks the view of it. With no target,
  // CLASS_PRINTER gives the four destinations by plain name, without devices, and CLASS_QUEUE
  // gives the same four with "/queue". Instances are compared as vectors, so their order counts
  // too.
  const Case cases[] = {
      {"", CLASS_PRINTER, {"alpha:c1", "alpha:p1", "alpha:p2", "alpha:pps"}},
      {"", CLASS_QUEUE, {"alpha:c1/queue", "alpha:p1/queue", "alpha:p2/queue", "alpha:pps/queue"}},
      {"c1", CLASS_PRINTER, {"alpha:c1"}},
      {"c1/device", CLASS_PRINTER, {}},  // refused: a class has no device
      {"p1/device", CLASS_PRINTER, {"alpha:p1/device"}},
      {"p1/queue", CLASS_QUEUE, {"alpha:p1/queue"}},
      {"p1/initial-job", CLASS_INITIAL_JOB, {"alpha:p1/initial-job"}},
      {"", CLASS_SERVER, {"alpha:alpha"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.target) + " class " + std::to_string(row.resultClass));
    Request list(REQUEST_LIST);
    // An empty target text becomes a null identification, which addresses the server as a whole.
    list.target("alpha", *row.target ? nameIdentification(row.target) : nullptr);
    CC_SetResultClass(list, row.resultClass);
    int result = CC_SubmitRequest(list);
    // A row without instances expects a refusal, not a successful empty page.
    if (row.instances.empty()) {
      EXPECT_EQ(result, PS_NOT_FOUND);
      continue;
    }
    ASSERT_EQ(result, PS_OK) << list.conditions();
    EXPECT_EQ(list.instances(), row.instances);
    EXPECT_EQ(CC_SubmitRequest(list), PS_NOTHING_LEFT);
  }
}

TEST(IppListTest, PrinterAttributesAndRealizationFilter) {
  Request list(REQUEST_LIST);
  list.target("alpha", nullptr);
  CC_SetResultClass(list, CLASS_PRINTER);
  list.request({649, 652, 654, 869, 655});
  FilterHandle filter = nullptr;
  CC_OpenFilter(list, nullptr, FILTER_AND, &filter);
  // Realization 1 selects the physical side: the result names devices such as p1/device where an
  // unfiltered list names p1. The class c1 drops out because it has no device.
  AttrValue* physical = nullptr;
  CC_AVCreateRealization(testStatus(), &physical, 1);
  CC_SetFilterItem(list, filter, RELATION_EQUAL, 652, physical);
  ASSERT_EQ(CC_SubmitRequest(list), PS_OK) << list.conditions();
  EXPECT_EQ(list.instances(), (std::vector<std::string>{"alpha:p1/device", "alpha:p2/device", "alpha:pps/device"}));
  // The first object is p1/device, so 655 leads from the device back to its printer p1.
  ASSERT_EQ(CC_GetObjectInstance(list, nullptr, nullptr), PS_OK);
  EXPECT_EQ(list.value(649), "p1/device");
  EXPECT_EQ(list.value(655), "p1");
  EXPECT_EQ(list.value(869), "true");
}

// The physical printers of one parent, filtered as the GUI library does:
// realization 1, and under it "655 contains the parent".
TEST(IppListTest, PhysicalPrintersOfAParentAreOnlyThatParentsDevices) {
  // A plain printer leads to its own device. The class c1 leads to the devices of its members p1
  // and p2, so pps/device must be missing there.
  const struct {
    const char* parent;
    std::vector<std::string> devices;
  } cases[] = {
      {"p2", {"alpha:p2/device"}},
      {"c1", {"alpha:p1/device", "alpha:p2/device"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.parent);
    Request list(REQUEST_LIST);
    list.target("alpha", nullptr);
    CC_SetResultClass(list, CLASS_PRINTER);
    list.request({649, 652});
    FilterHandle realization = nullptr;
    CC_OpenFilter(list, nullptr, FILTER_AND, &realization);
    AttrValue* physical = nullptr;
    CC_AVCreateRealization(testStatus(), &physical, 1);
    CC_SetFilterItem(list, realization, RELATION_EQUAL, 652, physical);
    FilterHandle parent = nullptr;
    // Opening the second filter under the first nests it, so a printer has to meet both
    // conditions.
    CC_OpenFilter(list, realization, FILTER_AND, &parent);
    AttrValue* parentName = simpleName(row.parent);
    AttrValue* distinguished = nullptr;
    CC_AVCreateDistNameString(testStatus(), &distinguished, parentName, nullptr);
    // Only the distinguished name goes into the filter. The simple name was needed just to build
    // it and is deleted at once.
    CC_AVDel(testStatus(), parentName);
    CC_SetFilterItem(list, parent, RELATION_CONTAINS, 655, distinguished);
    EXPECT_EQ(listAll(list), row.devices);
  }
}

// Every value of an attribute of the current result object, as texts.
std::vector<std::string> allValues(Request& request, AttributeIdentifier id) {
  // A missing attribute gives an empty vector, the same as one without values.
  std::vector<std::string> texts;
  if (CC_FindAttributeType(request, GROUP_OBJECT, CLASS_ANY, id) != PS_OK) return texts;
  AttrValue* value = nullptr;
  while (CC_GetValueIncr(request, &value) == PS_OK && value) {
    texts.push_back(valueText(value));
    CC_AVDel(testStatus(), value);
    // Cleared so that a later round cannot see or delete the value that was just freed.
    value = nullptr;
  }
  return texts;
}

TEST(IppListTest, AServersAssociatedPrintersAreTheDevicesOfItsPrinters) {
  // Query and list must give the same server object, so both run through the same checks.
  for (RequestType type : {REQUEST_QUERY, REQUEST_LIST}) {
    SCOPED_TRACE(type);
    Request query(type);
    query.target("alpha", nullptr);
    CC_SetResultClass(query, CLASS_SERVER);
    query.request({871, 874});
    ASSERT_EQ(CC_SubmitRequest(query), PS_OK) << query.conditions();
    ASSERT_EQ(CC_GetObjectInstance(query, nullptr, nullptr), PS_OK);
    EXPECT_EQ(query.value(871), "alpha");
    // The class c1 has no device of its own.
    EXPECT_EQ(allValues(query, 874), (std::vector<std::string>{"p1/device", "p2/device", "pps/device"}));
  }
}

TEST(IppListTest, MyJobsAndStateFiltersAreSentToTheServer) {
  int mine = makeHeldJob("alpha", "p1", "mine");
  int theirs = makeHeldJob("alpha", "p1", "alice-job", "alice");
  // Without this check a failed submission would let the test pass for the wrong reason, since a
  // job number that was never given out is not in the list either.
  ASSERT_GT(theirs, 0);
  Request list(REQUEST_LIST);
  list.target("alpha", nullptr);
  CC_SetResultClass(list, CLASS_JOB);
  list.request({1057});
  FilterHandle filter = nullptr;
  CC_OpenFilter(list, nullptr, FILTER_AND, &filter);
  AttrValue* me = nullptr;
  // With both names null the value stands for the calling user, so the filter on 134 keeps the
  // caller's job and drops the one of alice.
  CC_AVCreateDistNameString(testStatus(), &me, nullptr, nullptr);
  CC_SetFilterItem(list, filter, RELATION_EQUAL, 134, me);
  AttrValue* held = nullptr;
  CC_AVCreateIdentifier(testStatus(), &held, 255);
  // Both items sit in one AND filter: the job must be the caller's and also held. Other tests
  // leave held jobs too, hence the search for single numbers below.
  CC_SetFilterItem(list, filter, RELATION_EQUAL, 248, held);
  auto all = listAll(list);
  EXPECT_NE(std::find(all.begin(), all.end(), "alpha:" + std::to_string(mine)), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "alpha:" + std::to_string(theirs)), all.end());
  // Only the requested attribute comes back.
  ASSERT_EQ(CC_GetObjectInstance(list, nullptr, nullptr), PS_END);
}

// CUPS counts first-index of a state's jobs over all active jobs: with
// pending jobs ahead of the held ones, whole pages of held jobs come again.
// The list still gives every held job once and ends without a failure.
TEST(IppListTest, PagesThatCupsRepeatsStillListEveryJobOnce) {
  // With p2 paused, the jobs sent to it stay pending and do not print while the list runs.
  Request pause(REQUEST_PAUSE);
  pause.target("alpha", nameIdentification("p2"));
  CC_SetResultClass(pause, CLASS_PRINTER);
  ASSERT_EQ(CC_SubmitRequest(pause), PS_OK) << pause.conditions();
  std::vector<int> pending;
  for (int i = 0; i < 3; ++i) {
    // The request is built by hand because makeHeldJob gives held jobs, and pending ones are
    // needed here.
    ipp_t* print = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(print, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p2").c_str());
    ippAddString(print, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* answer = sendIpp("alpha", print, "/printers/p2", "pending\n", true);
    ipp_attribute_t* id = answer ? ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr;
    // The number is copied out before the answer is deleted, as the attribute belongs to the
    // answer. A missing answer or attribute becomes 0 and stops the test below.
    pending.push_back(id ? ippGetInteger(id, 0) : 0);
    ippDelete(answer);
    ASSERT_GT(pending.back(), 0);
  }
  // These are made after the pending jobs, so that the pending ones stand ahead of them in the
  // server's count.
  std::vector<int> held = makeHeldJobs("alpha", "p1", 4, "after the pending ones");
  ASSERT_EQ(held.size(), 4u);

  Request list(REQUEST_LIST);
  list.target("alpha", nullptr);
  CC_SetResultClass(list, CLASS_JOB);
  list.request({1057});
  // Four held jobs do not fit in a page of 3, so at least a second page has to be fetched.
  list.countLimit(3);
  FilterHandle filter = nullptr;
  CC_OpenFilter(list, nullptr, FILTER_AND, &filter);
  AttrValue* heldState = nullptr;
  CC_AVCreateIdentifier(testStatus(), &heldState, 255);
  CC_SetFilterItem(list, filter, RELATION_EQUAL, 248, heldState);
  auto all = listAll(list);
  std::set<std::string> once(all.begin(), all.end());
  // The set drops duplicates, so equal sizes mean that no job was listed twice.
  EXPECT_EQ(once.size(), all.size());
  for (int job : held) EXPECT_EQ(once.count("alpha:" + std::to_string(job)), 1u) << job;
  for (int job : pending) EXPECT_EQ(once.count("alpha:" + std::to_string(job)), 0u) << job;

  // The pending jobs are cancelled before p2 resumes, or it would start printing them.
  for (int job : pending) {
    Request cancel(REQUEST_CANCEL);
    cancel.target("alpha", jobIdentification(job));
    CC_SetResultClass(cancel, CLASS_JOB);
    CC_SubmitRequest(cancel);
  }
  Request resume(REQUEST_RESUME);
  resume.target("alpha", nameIdentification("p2"));
  CC_SetResultClass(resume, CLASS_PRINTER);
  EXPECT_EQ(CC_SubmitRequest(resume), PS_OK) << resume.conditions();
}

TEST(IppListTest, AServerStoppedInTheMiddleOfAListGivesAConditionInTime) {
  // Four jobs with a limit of 2 make sure that there is more to fetch when the server stops.
  for (int i = 0; i < 4; ++i) makeHeldJob("alpha", "p1", "midway");
  Request list(REQUEST_LIST);
  list.target("alpha", nullptr);
  CC_SetResultClass(list, CLASS_JOB);
  list.countLimit(2);
  ASSERT_EQ(CC_SubmitRequest(list), PS_OK) << list.conditions();
  EXPECT_EQ(list.instances().size(), 2u);
  ASSERT_TRUE(CupsSandbox::current()->stopServer("alpha"));
  // The failure has to come as an unreachable server within five seconds, not as the end of the
  // list, which would pass off two jobs as the whole.
  auto started = std::chrono::steady_clock::now();
  int result = CC_SubmitRequest(list);
  auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(result, PS_UNREACHABLE);
  EXPECT_LT(waited, std::chrono::seconds(5));
  std::string conditions = list.conditions();
  EXPECT_NE(conditions.find("does not answer"), std::string::npos) << conditions;
  ASSERT_TRUE(CupsSandbox::current()->startServer("alpha"));
  // The list run ended; a new one works on the same kept connection.
  Request again(REQUEST_LIST);
  again.target("alpha", nullptr);
  CC_SetResultClass(again, CLASS_PRINTER);
  EXPECT_EQ(CC_SubmitRequest(again), PS_OK) << again.conditions();
}

// Two jobs are released on a paused printer and a third stays held. The first has 0 ahead and the
// second 1; the held job is not waiting, so 278 is absent for it.
TEST(IppListTest, InterveningJobsCountTheWaitingJobsAhead) {
  auto operate = [](RequestType type, AttrValue* object, ObjectClass objectClass) {
    Request request(type);
    request.target("alpha", object);
    CC_SetResultClass(request, objectClass);
    return CC_SubmitRequest(request);
  };
  // The pause comes first, since the released jobs would otherwise print and the counts would
  // change.
  ASSERT_EQ(operate(REQUEST_PAUSE, nameIdentification("pps"), CLASS_PRINTER), PS_OK);
  int first = makeHeldJob("alpha", "pps", "first");
  int second = makeHeldJob("alpha", "pps", "second");
  int held = makeHeldJob("alpha", "pps", "held");
  ASSERT_EQ(operate(REQUEST_RESUME, jobIdentification(first), CLASS_JOB), PS_OK);
  ASSERT_EQ(operate(REQUEST_RESUME, jobIdentification(second), CLASS_JOB), PS_OK);
  auto ahead = [](int job) {
    Request query(REQUEST_QUERY);
    query.target("alpha", jobIdentification(job));
    CC_SetResultClass(query, CLASS_JOB);
    query.request({278});
    EXPECT_EQ(CC_SubmitRequest(query), PS_OK);
    EXPECT_EQ(CC_GetObjectInstance(query, nullptr, nullptr), PS_OK);
    return query.value(278);
  };
  EXPECT_EQ(ahead(first), "0");
  EXPECT_EQ(ahead(second), "1");
  EXPECT_EQ(ahead(held), "<absent>");
  // Cancelled while the printer is still paused, so that none of them prints after the resume.
  for (int job : {first, second, held}) operate(REQUEST_CANCEL, jobIdentification(job), CLASS_JOB);
  operate(REQUEST_RESUME, nameIdentification("pps"), CLASS_PRINTER);
}

TEST(IppListTest, AServerThatHangsFailsAfterTheTimeOut) {
  std::ifstream pidFile(CupsSandbox::current()->serverDir("alpha") + "/cupsd.pid");
  pid_t pid = 0;
  pidFile >> pid;
  // This guards the signal below: kill with pid 0 would stop the test's own process group.
  ASSERT_GT(pid, 0);
  // Shortens the time-out to 2 seconds, from which the accepted range of 1.5 to 6 seconds follows.
  NS_Init(0, 2);
  Request warm(REQUEST_LIST);  // the connection is open and kept
  warm.target("alpha", nullptr);
  CC_SetResultClass(warm, CLASS_PRINTER);
  ASSERT_EQ(CC_SubmitRequest(warm), PS_OK) << warm.conditions();

  // A stopped process keeps its sockets open, so the request gets no connection error and can end
  // only by the time-out.
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  Request list(REQUEST_LIST);
  list.target("alpha", nullptr);
  CC_SetResultClass(list, CLASS_PRINTER);
  auto started = std::chrono::steady_clock::now();
  int result = CC_SubmitRequest(list);
  auto waited = std::chrono::steady_clock::now() - started;
  // The server is woken and the time-out set to 30 before the checks, so a failed check does not
  // leave a frozen server to later tests.
  kill(pid, SIGCONT);
  NS_Init(0, 30);
  EXPECT_LT(result, 0);
  EXPECT_GE(waited, std::chrono::milliseconds(1500));
  EXPECT_LT(waited, std::chrono::seconds(6));
  EXPECT_NE(list.conditions(), "");
}

}  // namespace
