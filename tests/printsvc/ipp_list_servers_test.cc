// Lists over several servers at once: every server is asked by a fetch of
// its own, the answers still come in the order of the name space whatever
// each server's speed, and a server that is slow, silent or refuses delays
// or fails only its own part.  Real schedulers, each behind a proxy that
// delays or swallows what passes.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <poll.h>

#include "fault_proxy.h"
#include "ipp_test_helpers.h"
#include "printreq/ipp_transport_private.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta", "gamma"}));

namespace {

using Clock = std::chrono::steady_clock;
using Fault = FaultProxy::Faults::RequestFault;
const std::vector<std::string> kServers = {"alpha", "beta", "gamma"};
constexpr int kJobsPerServer = 3;

// What one submit gave: its result and the servers of its objects.
struct Answer {
  int result;
  std::vector<std::string> servers;
  bool operator==(const Answer&) const = default;
};

std::string serverOf(const std::string& instance) { return instance.substr(0, instance.find(':')); }

// Submits until the list ends or fails; every answer.
std::vector<Answer> walk(Request& list) {
  std::vector<Answer> answers;
  for (int round = 0; round < 100; ++round) {
    Answer answer{CC_SubmitRequest(list), {}};
    for (const std::string& instance : list.instances()) answer.servers.push_back(serverOf(instance));
    answers.push_back(answer);
    if (answer.result != PS_OK) break;
  }
  return answers;
}

// The servers of every object of a walk, in order.
std::vector<std::string> objectServers(const std::vector<Answer>& answers) {
  std::vector<std::string> all;
  for (const Answer& answer : answers) all.insert(all.end(), answer.servers.begin(), answer.servers.end());
  return all;
}

// The jobs a list over `names` gives, in name-space order.
std::vector<std::string> expectedServers(const std::vector<std::string>& names) {
  std::vector<std::string> all;
  for (const std::string& name : names) all.insert(all.end(), kJobsPerServer, name);
  return all;
}

// Each server of the sandbox behind a proxy of its own, named as the
// server it stands for; the name space is put back at the end.
class ListServersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& server : kServers)
      ASSERT_EQ(makeHeldJobs(server, "p1", kJobsPerServer, "on-" + server).size(), size_t{kJobsPerServer});
  }
  void SetUp() override {
    saved_ = std::getenv("TAVELIN_SERVERS");
    for (const std::string& server : kServers) {
      proxies_[server] = std::make_unique<FaultProxy>(serverPort(server));
      ASSERT_GT(proxies_[server]->port(), 0);
    }
  }
  void TearDown() override {
    NS_Init(0, 30);
    setenv("TAVELIN_SERVERS", saved_.c_str(), 1);
    serverListReload();
    proxies_.clear();
  }
  // The name space: each name through its proxy, or at `port` when given.
  void useServers(const std::vector<std::string>& names, int timeoutSeconds,
                  const std::map<std::string, int>& ports = {}) {
    std::string list;
    for (const std::string& name : names) {
      auto port = ports.find(name);
      list += (list.empty() ? "" : ",") + name + "=127.0.0.1:" +
              std::to_string(port != ports.end() ? port->second : proxies_.at(name)->port());
    }
    setenv("TAVELIN_SERVERS", list.c_str(), 1);
    serverListReload();
    NS_Init(0, timeoutSeconds);
  }
  void delay(const std::string& server, int milliseconds) {
    FaultProxy::Faults faults;
    faults.delayMs[FaultProxy::TO_SERVER] = faults.delayMs[FaultProxy::TO_CLIENT] = milliseconds;
    proxies_.at(server)->setFaults(faults);
  }

  std::map<std::string, std::unique_ptr<FaultProxy>> proxies_;
  std::string saved_;
};

// A list of the jobs of one printer of one server.
void jobsOfPrinter(Request& list, const std::string& server, const std::string& printer) {
  list.target(server, nameIdentification(printer));
  CC_SetResultClass(list, CLASS_JOB);
}

// A list of every job of the name space (no server, no target).
void jobsOfEveryServer(Request& list, long countLimit) {
  CC_SetResultClass(list, CLASS_JOB);
  list.request({133});
  if (countLimit > 0) list.countLimit(countLimit);
}

TEST_F(ListServersTest, ObjectsComeInNameSpaceOrderWhateverEachServerTakes) {
  struct Case {
    const char* what;
    std::map<std::string, int> delays;  // ms each way
    long countLimit;
  };
  const Case cases[] = {
      {"the first server slowest", {{"alpha", 150}}, 0},
      {"the last server slowest", {{"gamma", 150}}, 0},
      {"each slower than the next, in answers of two", {{"alpha", 120}, {"beta", 60}}, 2},
      {"the middle one slowest, one object an answer", {{"beta", 80}}, 1},
  };
  useServers(kServers, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& server : kServers) delay(server, c.delays.contains(server) ? c.delays.at(server) : 0);
    Request list(REQUEST_LIST);
    jobsOfEveryServer(list, c.countLimit);
    auto answers = walk(list);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().result, PS_NOTHING_LEFT) << list.conditions();
    EXPECT_EQ(objectServers(answers), expectedServers(kServers));
    if (c.countLimit > 0) {
      for (const Answer& answer : answers) EXPECT_LE(answer.servers.size(), size_t(c.countLimit));
    }
  }
}

TEST_F(ListServersTest, TheOtherServersAreAskedWhileTheFirstStillAnswers) {
  useServers(kServers, 30);
  delay("alpha", 300);
  Request list(REQUEST_LIST);
  jobsOfEveryServer(list, 0);
  ASSERT_EQ(CC_SubmitRequest(list), PS_OK) << list.conditions();
  auto first = list.instances();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(serverOf(first[0]), "alpha");
  // alpha's first answer took 600 ms; beta and gamma answered meanwhile.
  EXPECT_GT(proxies_["beta"]->forwarded(FaultProxy::TO_CLIENT), 0);
  EXPECT_GT(proxies_["gamma"]->forwarded(FaultProxy::TO_CLIENT), 0);
}

TEST_F(ListServersTest, AServerThatFailsLosesOnlyItsOwnPart) {
  struct Case {
    const char* what;
    FaultProxy::Faults faults;
    bool refused;
    std::string reason;
  };
  FaultProxy::Faults blackHole;
  blackHole.blackHole = true;
  FaultProxy::Faults stall;
  stall.requestFault = Fault::STALL;
  stall.atRequest = 1;
  const Case cases[] = {
      {"silent from the start", blackHole, false, "no answer within 1 seconds"},
      {"silent after the request", stall, false, "no answer within 1 seconds"},
      {"refused", {}, true, "Connection refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    proxies_["beta"]->setFaults(c.faults);
    proxies_["beta"]->dropConnections();
    std::map<std::string, int> ports;
    if (c.refused) ports["beta"] = 1;
    useServers(kServers, 1, ports);
    Request list(REQUEST_LIST);
    jobsOfEveryServer(list, 2);
    auto answers = walk(list);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(objectServers(answers), expectedServers({"alpha", "gamma"}));
    EXPECT_EQ(answers.back().result, PS_UNREACHABLE);
    const std::string conditions = list.conditions();
    EXPECT_NE(conditions.find("beta"), std::string::npos) << conditions;
    EXPECT_NE(conditions.find(c.reason), std::string::npos) << conditions;
    EXPECT_EQ(std::count(conditions.begin(), conditions.end(), '\n'), 1) << conditions;
  }
}

TEST_F(ListServersTest, AFetchAheadGivesTheAnswersOfPlainSubmitsInFewerRoundTrips) {
  useServers(kServers, 30);
  for (long countLimit : {0L, 1L, 2L, 5L}) {
    SCOPED_TRACE("count limit " + std::to_string(countLimit));
    auto listOfAlpha = [countLimit](Request& list) {
      jobsOfPrinter(list, "alpha", "p1");
      list.request({133});
      if (countLimit > 0) list.countLimit(countLimit);
    };
    Request plain(REQUEST_LIST);
    listOfAlpha(plain);
    Request fetched(REQUEST_LIST);
    listOfAlpha(fetched);
    ASSERT_EQ(CC_PrefetchRequest(fetched), PS_OK) << fetched.conditions();
    proxies_["alpha"]->setFaults({});
    auto expected = walk(plain);
    const int plainRequests = proxies_["alpha"]->requests();
    proxies_["alpha"]->setFaults({});
    EXPECT_EQ(walk(fetched), expected);
    EXPECT_EQ(expected.back().result, PS_NOTHING_LEFT);
    EXPECT_EQ(CC_SubmitRequest(fetched), PS_NOTHING_LEFT);  // and again
    // The fetch asks for full pages: a small count limit costs no round trips.
    const int fetchedRequests = proxies_["alpha"]->requests();
    if (countLimit == 1) EXPECT_LT(fetchedRequests, plainRequests);
    else EXPECT_LE(fetchedRequests, plainRequests);
  }
}

TEST_F(ListServersTest, AFetchFailsAsThePlainSubmitWouldWithTheSameWords) {
  useServers(kServers, 30);
  Request list(REQUEST_LIST);
  jobsOfPrinter(list, "alpha", "no-such-printer");
  ASSERT_EQ(CC_PrefetchRequest(list), PS_OK);
  Request plain(REQUEST_LIST);
  jobsOfPrinter(plain, "alpha", "no-such-printer");
  const int expected = CC_SubmitRequest(plain);
  ASSERT_LT(expected, 0);
  EXPECT_EQ(CC_SubmitRequest(list), expected);
  EXPECT_EQ(list.conditions(), plain.conditions());
  EXPECT_EQ(CC_SubmitRequest(list), PS_NOTHING_LEFT);
}

// True when the descriptor becomes readable within `milliseconds`.
bool readableWithin(int descriptor, int milliseconds) {
  pollfd watched{descriptor, POLLIN, 0};
  return poll(&watched, 1, milliseconds) == 1 && (watched.revents & POLLIN);
}

TEST_F(ListServersTest, TheAnswerDescriptorIsReadableOnceTheAnswerHasCome) {
  useServers(kServers, 30);
  struct Case {
    const char* what;
    std::string printer;
    int delayMs;     // alpha's, each way
    bool succeeds;   // the first submit
  };
  const Case cases[] = {
      {"an answer held back on the way", "p1", 150, true},
      {"a failure held back on the way", "no-such-printer", 150, false},
      {"an answer at once", "p1", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    delay("alpha", c.delayMs);
    Request list(REQUEST_LIST);
    jobsOfPrinter(list, "alpha", c.printer);
    list.countLimit(1);
    EXPECT_EQ(CC_AnswerDescriptor(list), -1);  // nothing fetched ahead
    ASSERT_EQ(CC_PrefetchRequest(list), PS_OK);
    const int descriptor = CC_AnswerDescriptor(list);
    ASSERT_GE(descriptor, 0);
    if (c.delayMs > 0) {
      EXPECT_FALSE(readableWithin(descriptor, 50)) << "readable before the answer came";
      EXPECT_EQ(CC_AnswerReady(list, 0), 0);
    }
    ASSERT_TRUE(readableWithin(descriptor, 10000));
    EXPECT_EQ(CC_AnswerReady(list, 0), 1);
    if (!c.succeeds) {
      EXPECT_LT(CC_SubmitRequest(list), 0);
      continue;
    }
    // Answers of one job out of the page fetched: still readable between
    // them, and no descriptor once the list is done.
    for (int job = 0; job < kJobsPerServer; ++job) {
      ASSERT_EQ(CC_SubmitRequest(list), PS_OK) << list.conditions();
      EXPECT_EQ(list.instances().size(), 1u);
      if (job + 1 < kJobsPerServer) {
        EXPECT_TRUE(readableWithin(descriptor, 0));
      }
    }
    EXPECT_EQ(CC_SubmitRequest(list), PS_NOTHING_LEFT);
    EXPECT_EQ(CC_AnswerDescriptor(list), -1);
  }
  // A server that says nothing: the descriptor stays quiet.
  FaultProxy::Faults blackHole;
  blackHole.blackHole = true;
  proxies_["beta"]->setFaults(blackHole);
  proxies_["beta"]->dropConnections();
  Request silent(REQUEST_LIST);
  jobsOfPrinter(silent, "beta", "p1");
  ASSERT_EQ(CC_PrefetchRequest(silent), PS_OK);
  ASSERT_GE(CC_AnswerDescriptor(silent), 0);
  EXPECT_FALSE(readableWithin(CC_AnswerDescriptor(silent), 300));
}

TEST_F(ListServersTest, OnlyAListNotYetSubmittedIsFetchedAhead) {
  useServers(kServers, 30);
  Request submitted(REQUEST_LIST);
  jobsOfPrinter(submitted, "alpha", "p1");
  ASSERT_EQ(CC_SubmitRequest(submitted), PS_OK);
  Request print(REQUEST_PRINT);
  Request twice(REQUEST_LIST);
  twice.target("alpha", nameIdentification("p1"));
  ASSERT_EQ(CC_PrefetchRequest(twice), PS_OK);
  struct Case {
    const char* what;
    RequestHandle request;
    int expected;
  };
  const Case cases[] = {
      {"submitted already", submitted, PS_BAD_STATE},
      {"a print request", print, PS_BAD_STATE},
      {"fetched already", twice, PS_BAD_STATE},
      {"no request", nullptr, PS_BAD_ARGUMENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CC_PrefetchRequest(c.request), c.expected);
  }
}

TEST_F(ListServersTest, ClosingAFetchThatWaitsOnASilentServerEndsItAtOnce) {
  FaultProxy::Faults blackHole;
  blackHole.blackHole = true;
  proxies_["beta"]->setFaults(blackHole);
  useServers(kServers, 30);
  for (bool everyServer : {false, true}) {
    SCOPED_TRACE(everyServer ? "a list of every server, waiting on beta" : "a list of beta");
    RequestHandle list = nullptr;
    ASSERT_EQ(CC_OpenRequest(&list, REQUEST_LIST, nullptr), PS_OK);
    if (!everyServer) CC_SetObjectInstance(list, simpleName("beta"), nullptr);
    CC_SetResultClass(list, CLASS_JOB);
    if (everyServer) {
      ASSERT_EQ(CC_SubmitRequest(list), PS_OK);  // alpha's jobs; beta is asked meanwhile
    } else {
      ASSERT_EQ(CC_PrefetchRequest(list), PS_OK);
      EXPECT_EQ(CC_AnswerReady(list, 200), 0);  // beta says nothing
    }
    auto started = Clock::now();
    EXPECT_EQ(CC_CloseRequest(&list), PS_OK);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
  }
  // The stop marked nothing: once beta answers again, it is listed.
  proxies_["beta"]->setFaults({});
  Request list(REQUEST_LIST);
  list.target("beta", nullptr);
  CC_SetResultClass(list, CLASS_JOB);
  ASSERT_EQ(CC_PrefetchRequest(list), PS_OK);
  EXPECT_EQ(CC_AnswerReady(list, 10000), 1);
  EXPECT_EQ(CC_SubmitRequest(list), PS_OK) << list.conditions();
  EXPECT_FALSE(list.instances().empty());
}

}  // namespace
