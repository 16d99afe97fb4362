// How many exchanges lists and queries take, and that the fewer exchanges
// still give every job in CUPS's own orders: a real scheduler, reached
// directly and through the fixtures' proxy (the server "far"), which counts
// the requests and connections.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "fault_proxy.h"
#include "ipp_test_helpers.h"
#include "printreq/ipp_transport_private.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

// Submits until 902 and collects every instance text.
std::vector<std::string> listAll(Request& request) {
  std::vector<std::string> all;
  for (int round = 0; round < 1000; ++round) {
    int result = CC_SubmitRequest(request);
    if (result == PS_NOTHING_LEFT) break;
    EXPECT_EQ(result, PS_OK) << request.conditions();
    if (result != PS_OK) break;
    auto page = request.instances();
    all.insert(all.end(), page.begin(), page.end());
  }
  return all;
}

// The jobs of alpha as CUPS orders them: not completed, then completed.
std::vector<std::string> cupsOrder() {
  std::vector<std::string> order;
  for (const char* which : {"not-completed", "completed"}) {
    ipp_t* get = ippNewRequest(IPP_OP_GET_JOBS);
    const std::string server = "ipp://127.0.0.1:" + std::to_string(serverPort("alpha")) + "/";
    ippAddString(get, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, server.c_str());
    ippAddString(get, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(get, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, which);
    ippAddString(get, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    ipp_t* answer = sendIpp("alpha", get);
    for (ipp_attribute_t* id = ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER); id;
         id = ippFindNextAttribute(answer, "job-id", IPP_TAG_INTEGER))
      order.push_back("alpha:" + std::to_string(ippGetInteger(id, 0)));
    ippDelete(answer);
  }
  return order;
}

// A held job of the given priority on p1.
int makeJob(int priority) {
  ipp_t* create = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(create, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
  ippAddInteger(create, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-priority", priority);
  ipp_t* answer = sendIpp("alpha", create);
  ipp_attribute_t* id = answer ? ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr;
  int job = id ? ippGetInteger(id, 0) : 0;
  ippDelete(answer);
  return job;
}

void cancelJob(int job) {
  ipp_t* cancel = ippNewRequest(IPP_OP_CANCEL_JOB);
  ippAddString(cancel, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(cancel, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* answer = sendIpp("alpha", cancel);
  EXPECT_TRUE(answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_EVENTS_COMPLETE) << job;
  ippDelete(answer);
}

// alpha once more as "far", behind a proxy that counts what passes.
class RoundTripsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    proxy_ = std::make_unique<FaultProxy>(serverPort("alpha"));
    ASSERT_GT(proxy_->port(), 0);
    saved_ = std::getenv("TAVELIN_SERVERS");
    std::string servers = saved_ + ",far=127.0.0.1:" + std::to_string(proxy_->port());
    setenv("TAVELIN_SERVERS", servers.c_str(), 1);
    serverListReload();
  }
  void TearDown() override {
    setenv("TAVELIN_SERVERS", saved_.c_str(), 1);
    serverListReload();
    proxy_.reset();
  }
  std::unique_ptr<FaultProxy> proxy_;
  std::string saved_;
};

TEST(IppRoundTrips, EveryJobComesInCupssOrderWholeOrPaged) {
  // Priorities out of order, and finished jobs of two different seconds,
  // each second's jobs finished against the order of their ids.
  std::vector<int> jobs;
  for (int priority : {20, 80, 50, 80, 50, 1, 100}) jobs.push_back(makeJob(priority));
  for (int job : jobs) ASSERT_GT(job, 0);
  cancelJob(jobs[3]);
  cancelJob(jobs[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  cancelJob(jobs[5]);
  cancelJob(jobs[1]);
  const std::vector<std::string> expected = cupsOrder();
  ASSERT_EQ(expected.size(), jobs.size());
  for (long countLimit : {0L, 1L, 2L, 3L, 100L}) {
    Request list(REQUEST_LIST);
    list.target("alpha", nullptr);
    CC_SetResultClass(list, CLASS_JOB);
    list.request({133});
    if (countLimit) list.countLimit(countLimit);
    EXPECT_EQ(listAll(list), expected) << "count limit " << countLimit;
  }
  for (size_t held : {2, 4, 6}) cancelJob(jobs[held]);
}

TEST_F(RoundTripsTest, ListsAndQueriesTakeOneExchangeOnOneKeptConnection) {
  const int job = makeHeldJob("alpha", "p2", "counted");
  ASSERT_GT(job, 0);
  struct Case {
    const char* what;
    ObjectClass resultClass;
    AttrValue* (*target)(int job);
    int exchanges;
  };
  const Case cases[] = {
      {"every job of the server", CLASS_JOB, [](int) -> AttrValue* { return nullptr; }, 1},
      {"the jobs of a printer", CLASS_JOB, [](int) { return nameIdentification("p2"); }, 1},
      {"one job", CLASS_JOB, [](int id) { return jobIdentification(id); }, 1},
      {"the printers", CLASS_PRINTER, [](int) -> AttrValue* { return nullptr; }, 1},
      {"one printer", CLASS_PRINTER, [](int) { return nameIdentification("p1"); }, 1},
  };
  const int connectionsBefore = proxy_->accepted();
  for (const Case& c : cases) {
    proxy_->setFaults({});
    Request list(REQUEST_LIST);
    list.target("far", c.target(job));
    CC_SetResultClass(list, c.resultClass);
    list.request({133});
    EXPECT_EQ(CC_SubmitRequest(list), PS_OK) << c.what << ": " << list.conditions();
    EXPECT_FALSE(list.instances().empty()) << c.what;
    EXPECT_EQ(proxy_->requests(), c.exchanges) << c.what;
    EXPECT_EQ(CC_SubmitRequest(list), PS_NOTHING_LEFT) << c.what;
    EXPECT_EQ(proxy_->requests(), c.exchanges) << c.what << ": the end was known without asking again";
  }
  EXPECT_LE(proxy_->accepted() - connectionsBefore, 1);
  cancelJob(job);
}

TEST_F(RoundTripsTest, TheNameServiceListsAServersPrintersInOneExchange) {
  proxy_->setFaults({});
  NSCursor cursor = nullptr;
  ASSERT_EQ(NS_ListObjectBegin(NS_CLASS_LOGICAL_PRINTER, 0, &cursor), 0);
  std::vector<std::string> far;
  NSObject* object = nullptr;
  while (NS_ListNext(cursor, &object) == 0) {
    if (std::string(object->serverName) == "far") far.emplace_back(object->name);
    NS_FreeObject(object);
  }
  NS_ListEnd(cursor);
  EXPECT_EQ(far, (std::vector<std::string>{"c1", "p1", "p2", "pps"}));
  EXPECT_EQ(proxy_->requests(), 1);
}

TEST_F(RoundTripsTest, OperationsTakeTheirOperationAndTheReadBackOnly) {
  // Each row acts on a fresh held job of p1 (or on p1) of "far"; the
  // exchanges are the operation's own and the read-back of the object, and
  // a cancel of a job that waits asks nothing first.
  struct Case {
    const char* what;
    RequestType type;
    bool onPrinter;
    bool finishFirst;  // the job is cancelled before the row's request
    int exchanges;
    const char* stateAfter;  // of the job or printer, as the registry names it; NULL: no longer held
  };
  const Case cases[] = {
      {"cancel a held job", REQUEST_CANCEL, false, false, 1, "cancelled"},
      {"cancel a finished job (it is removed)", REQUEST_CANCEL, false, true, 3, "<gone>"},
      {"delete a job", REQUEST_DELETE, false, false, 1, "<gone>"},
      {"pause a job", REQUEST_PAUSE, false, false, 2, "held"},
      {"resume a job", REQUEST_RESUME, false, false, 2, nullptr},
      {"promote a job", REQUEST_PROMOTE, false, false, 3, "held"},
      {"pause a printer", REQUEST_PAUSE, true, false, 2, "paused"},
      {"resume a printer", REQUEST_RESUME, true, false, 2, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int job = makeHeldJob("alpha", "p1", "operated");
    ASSERT_GT(job, 0);
    if (c.finishFirst) cancelJob(job);
    proxy_->setFaults({});
    Request request(c.type);
    request.target("far", c.onPrinter ? nameIdentification("p1") : jobIdentification(job));
    CC_SetResultClass(request, c.onPrinter ? CLASS_PRINTER : CLASS_JOB);
    request.request({c.onPrinter ? AttributeIdentifier{654} : AttributeIdentifier{248}});
    EXPECT_EQ(CC_SubmitRequest(request), PS_OK) << request.conditions();
    EXPECT_EQ(proxy_->requests(), c.exchanges);
    // The effect, read on the server itself.
    Request query(REQUEST_QUERY);
    query.target("alpha", c.onPrinter ? nameIdentification("p1") : jobIdentification(job));
    CC_SetResultClass(query, c.onPrinter ? CLASS_PRINTER : CLASS_JOB);
    query.request({c.onPrinter ? AttributeIdentifier{654} : AttributeIdentifier{248}});
    std::string state = "<gone>";
    if (CC_SubmitRequest(query) == PS_OK && CC_GetObjectInstance(query, nullptr, nullptr) == PS_OK)
      state = query.value(c.onPrinter ? 654 : 248);
    if (c.stateAfter) EXPECT_EQ(state, c.stateAfter);
    else EXPECT_NE(state, "held");
    if (c.onPrinter || state == "held") cancelJob(job);
  }
}

TEST_F(RoundTripsTest, AModifyAsksTheJobFirstOnlyWhenItsSettingsNeedIt) {
  // A new name is checked against the destination (the job's printer, then
  // its capabilities); a hold or release alone is its own operation.
  struct Case {
    const char* what;
    AttributeIdentifier attribute;
    bool released;
    int exchanges;
    const char* nameAfter;
  };
  const Case cases[] = {
      {"a new name", 133, false, 4, "renamed"},
      {"a release by job-hold False", 239, true, 2, "operated"},
      {"a hold by job-hold True", 239, false, 2, "operated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int job = makeHeldJob("alpha", "p1", "operated");
    ASSERT_GT(job, 0);
    proxy_->setFaults({});
    Request modify(REQUEST_MODIFY);
    modify.target("far", jobIdentification(job));
    CC_SetResultClass(modify, CLASS_JOB);
    modify.request({133, 248});
    AttrValue* value = nullptr;
    if (c.attribute == 239) CC_AVCreateBoolean(testStatus(), &value, c.released ? 0 : 1);
    else value = simpleName("renamed");
    CC_SetAttributeType(modify, CLASS_JOB, c.attribute, value, nullptr);
    EXPECT_EQ(CC_SubmitRequest(modify), PS_OK) << modify.conditions();
    EXPECT_EQ(proxy_->requests(), c.exchanges);
    ASSERT_EQ(CC_GetObjectInstance(modify, nullptr, nullptr), PS_OK);
    EXPECT_EQ(modify.value(133), c.nameAfter);
    if (c.released) EXPECT_NE(modify.value(248), "held");
    else EXPECT_EQ(modify.value(248), "held");
    if (!c.released) cancelJob(job);
  }
}

TEST_F(RoundTripsTest, ACancelThatCupsRefusesSaysWhyInItsOwnWords) {
  proxy_->setFaults({});
  Request cancel(REQUEST_CANCEL);
  cancel.target("far", jobIdentification(99999));
  CC_SetResultClass(cancel, CLASS_JOB);
  EXPECT_EQ(CC_SubmitRequest(cancel), PS_NOT_FOUND);
  const std::string conditions = cancel.conditions();
  EXPECT_NE(conditions.find("Job #99999 does not exist."), std::string::npos) << conditions;
  EXPECT_EQ(conditions.find('\n'), conditions.rfind('\n')) << "one condition: " << conditions;
  EXPECT_EQ(proxy_->requests(), 1);
}

TEST_F(RoundTripsTest, AKeptConnectionThatTheServerClosedIsOpenedAgain) {
  // A server closes a connection that stayed idle (CUPS after its
  // keep-alive time-out; here the proxy ends it): the next exchange must
  // still be answered, over a new connection, not fail.
  const int job = makeHeldJob("alpha", "p2", "after a pause");
  ASSERT_GT(job, 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first" : "after the server closed the connection");
    Request query(REQUEST_QUERY);
    query.target("far", jobIdentification(job));
    CC_SetResultClass(query, CLASS_JOB);
    query.request({133});
    EXPECT_EQ(CC_SubmitRequest(query), PS_OK) << query.conditions();
    EXPECT_EQ(query.instances(), std::vector<std::string>{"far:" + std::to_string(job)});
    if (round == 0) {
      proxy_->dropConnections();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  EXPECT_EQ(proxy_->accepted(), 2) << "the second query came over a new connection";
  cancelJob(job);
}

TEST_F(RoundTripsTest, AnAnswerCutAtCupssCapIsNotTakenForTheEnd) {
  // 520 finished jobs, listed with their copies: CUPS reads copies from the
  // job files and answers at most 500 such jobs at a time.
  std::vector<int> jobs = makeHeldJobs("alpha", "p2", 520, "capped");
  ASSERT_EQ(jobs.size(), 520u);
  for (int job : jobs) cancelJob(job);
  proxy_->setFaults({});
  Request list(REQUEST_LIST);
  list.target("far", nullptr);
  CC_SetResultClass(list, CLASS_JOB);
  list.request({133, 4009});
  std::vector<std::string> all = listAll(list);
  std::vector<std::string> expected = cupsOrder();
  for (std::string& instance : expected) instance.replace(0, instance.find(':'), "far");
  EXPECT_EQ(all, expected);
  EXPECT_GT(proxy_->requests(), 2);
}

}  // namespace
