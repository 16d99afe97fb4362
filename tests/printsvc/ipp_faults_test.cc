// The transport against a server that is slow, silent or hostile: a real
// scheduler behind the fault-injecting proxy of the fixtures, reached as the
// server "slow" of the name space.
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

using Clock = std::chrono::steady_clock;
using Fault = FaultProxy::Faults::RequestFault;

// A proxy in front of alpha, named "slow" in the name space, with a short
// time-out; everything is put back at the end.
class IppFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    proxy_ = std::make_unique<FaultProxy>(serverPort("alpha"));
    ASSERT_GT(proxy_->port(), 0);
    saved_ = std::getenv("TAVELIN_SERVERS");
    std::string servers = saved_ + ",slow=127.0.0.1:" + std::to_string(proxy_->port());
    setenv("TAVELIN_SERVERS", servers.c_str(), 1);
    serverListReload();
    NS_Init(0, 1);
  }
  void TearDown() override {
    NS_Init(0, 30);
    setenv("TAVELIN_SERVERS", saved_.c_str(), 1);
    serverListReload();
    proxy_.reset();
  }

  // A list of the printers of "slow": its result and how long it took.
  int listPrinters(std::string* conditions, Clock::duration* took) {
    Request list(REQUEST_LIST);
    list.target("slow", nullptr);
    CC_SetResultClass(list, CLASS_PRINTER);
    auto started = Clock::now();
    int result = CC_SubmitRequest(list);
    *took = Clock::now() - started;
    *conditions = list.conditions();
    return result;
  }

  std::unique_ptr<FaultProxy> proxy_;
  std::string saved_;
};

TEST_F(IppFaultsTest, ATransferThatStillFlowsOutlastsTheTimeOut) {
  // 6 MB at 2 MB/s: three seconds of upload against a time-out of one.
  FaultProxy::Faults faults;
  faults.bytesPerSecond[FaultProxy::TO_SERVER] = 2 * 1024 * 1024;
  proxy_->setFaults(faults);
  const std::string content(6 * 1024 * 1024, 'x');
  Request print(REQUEST_PRINT);
  print.target("slow", nullptr);
  CC_SetAttributeType(print, CLASS_JOB, 244, simpleName("p1"), nullptr);
  AttrValue* yes = nullptr;
  CC_AVCreateBoolean(testStatus(), &yes, 1);
  CC_SetAttributeType(print, CLASS_JOB, 239, yes, nullptr);  // held: raw queue, nothing printed
  ASSERT_EQ(CC_OpenDocument(print, 3), PS_OK);
  ASSERT_EQ(CC_PushDocument(print, content.data(), static_cast<int>(content.size()), 1), PS_OK);
  auto started = Clock::now();
  EXPECT_EQ(CC_SubmitRequest(print), PS_OK) << print.conditions();
  EXPECT_GE(Clock::now() - started, std::chrono::seconds(2));
  EXPECT_GE(proxy_->forwarded(FaultProxy::TO_SERVER), static_cast<long>(content.size()));
}

TEST_F(IppFaultsTest, ASilentServerIsWaitedForOnceAndThenFailsAtOnce) {
  FaultProxy::Faults faults;
  faults.requestFault = Fault::STALL;
  faults.atRequest = 1;
  proxy_->setFaults(faults);
  std::string first;
  Clock::duration took{};
  EXPECT_EQ(listPrinters(&first, &took), PS_UNREACHABLE);
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(4));
  EXPECT_NE(first.find("does not answer"), std::string::npos) << first;
  EXPECT_NE(first.find("no answer within 1 seconds"), std::string::npos) << first;
  // The next requests to the same server do not wait again.
  for (int again = 0; again < 2; ++again) {
    std::string later;
    EXPECT_EQ(listPrinters(&later, &took), PS_UNREACHABLE);
    EXPECT_LT(took, std::chrono::milliseconds(300));
    EXPECT_EQ(later, first);
  }
  EXPECT_EQ(proxy_->requests(), 1);
}

// The jobs on alpha's p1 that are still to print.
int jobsOnP1() {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri("alpha", "p1").c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
  ipp_t* answer = sendIpp("alpha", request);
  int count = 0;
  for (ipp_attribute_t* a = answer ? ippFirstAttribute(answer) : nullptr; a; a = ippNextAttribute(answer))
    if (ippGetName(a) && std::string(ippGetName(a)) == "job-id") ++count;
  ippDelete(answer);
  return count;
}

TEST_F(IppFaultsTest, APrintWhoseAnswerIsLostSaysWhatTheServerHolds) {
  struct Case {
    const char* what;
    Fault fault;
    bool arrives;        // the server made the job before the answer was lost
    const char* answer;  // what the failure says ("" for success)
  };
  const Case cases[] = {
      {"the answer is lost", Fault::LOSE_ANSWER, true, ""},
      {"the request is cut, each time it is sent", Fault::CUT, false, "nothing was printed"},
      {"the server falls silent", Fault::STALL, false, "whether the job arrived is not known"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The server's clock counts seconds: each print in a second of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::string marker = "lost-answer-document-" + std::to_string(++round) + "\n";
    FaultProxy::Faults faults;
    faults.requestFault = c.fault;
    faults.atRequestHolding = marker;
    proxy_->setFaults(faults);
    const int before = jobsOnP1();
    Request print(REQUEST_PRINT);
    print.target("slow", nullptr);
    CC_SetAttributeType(print, CLASS_JOB, 244, simpleName("p1"), nullptr);
    AttrValue* yes = nullptr;
    CC_AVCreateBoolean(testStatus(), &yes, 1);
    CC_SetAttributeType(print, CLASS_JOB, 239, yes, nullptr);
    ASSERT_EQ(CC_OpenDocument(print, 3), PS_OK);
    ASSERT_EQ(CC_PushDocument(print, marker.data(), static_cast<int>(marker.size()), 1), PS_OK);
    const int result = CC_SubmitRequest(print);
    const std::string conditions = print.conditions();
    EXPECT_GE(proxy_->faulted(), 1) << "the fault never came";
    EXPECT_EQ(jobsOnP1(), before + (c.arrives ? 1 : 0));
    EXPECT_EQ(conditions.find("Success"), std::string::npos) << conditions;
    if (c.arrives) {
      EXPECT_EQ(result, PS_OK) << conditions;
      auto instances = print.instances();
      ASSERT_FALSE(instances.empty());
      EXPECT_NE(conditions.find("was lost; the job is " + instances[0]), std::string::npos) << conditions;
    } else {
      EXPECT_EQ(result, PS_UNREACHABLE) << conditions;
      EXPECT_NE(conditions.find(c.answer), std::string::npos) << conditions;
    }
  }
}

// Rewrites the IPP status code of every answer, byte by byte: the HTTP
// header, the chunk size line and the IPP message may be split anywhere.
class AnswerStatus {
 public:
  explicit AnswerStatus(unsigned code) : code_(code) {}
  void operator()(std::string& bytes) {
    for (char& c : bytes) {
      if (part_ == Part::HEADER) {
        header_ += c;
        if (header_.ends_with("\r\n\r\n")) {
          bool interim = header_.rfind("HTTP/1.1 100", 0) == 0;  // "Continue": the answer follows
          bool chunked = header_.find("Transfer-Encoding: chunked") != std::string::npos;
          part_ = interim ? Part::HEADER : chunked ? Part::CHUNK_SIZE : Part::BODY;
          header_.clear();
          offset_ = 0;
        }
      } else if (part_ == Part::CHUNK_SIZE) {
        if (c == '\n') part_ = Part::BODY;
      } else if (part_ == Part::BODY) {
        if (offset_ == 2) c = static_cast<char>(code_ >> 8);
        if (offset_ == 3) {
          c = static_cast<char>(code_ & 0xff);
          part_ = Part::REST;
        }
        ++offset_;
      }
    }
  }

 private:
  enum class Part { HEADER, CHUNK_SIZE, BODY, REST };
  unsigned code_;
  Part part_ = Part::HEADER;
  std::string header_;
  int offset_ = 0;
};

// Rewrites first-index of a request to 1: every page is the first.
void firstIndexOne(std::string& bytes) {
  static const std::string name = std::string("\x00\x0b", 2) + "first-index" + std::string("\x00\x04", 2);
  if (size_t at = bytes.find(name); at != std::string::npos && at + name.size() + 4 <= bytes.size())
    bytes.replace(at + name.size(), 4, std::string("\x00\x00\x00\x01", 4));
}

TEST_F(IppFaultsTest, AnUnknownStatusIsAFailure) {
  FaultProxy::Faults faults;
  faults.rewrite = [status = std::make_shared<AnswerStatus>(0x7fff)](FaultProxy::Direction direction,
                                                                      std::string& bytes) {
    if (direction == FaultProxy::TO_CLIENT) (*status)(bytes);
  };
  proxy_->setFaults(faults);
  std::string conditions;
  Clock::duration took{};
  EXPECT_EQ(listPrinters(&conditions, &took), PS_SERVER_ERROR);
  EXPECT_NE(conditions.find("unknown status 0x7fff"), std::string::npos) << conditions;
}

TEST_F(IppFaultsTest, AServerThatAnswersEveryPageFullEndsTheListWithAFailure) {
  for (int i = 0; i < 3; ++i) ASSERT_GT(makeHeldJob("alpha", "p1", "repeated"), 0);
  FaultProxy::Faults faults;
  faults.rewrite = [](FaultProxy::Direction direction, std::string& bytes) {
    if (direction == FaultProxy::TO_SERVER) firstIndexOne(bytes);
  };
  proxy_->setFaults(faults);
  Request list(REQUEST_LIST);
  list.target("slow", nullptr);
  CC_SetResultClass(list, CLASS_JOB);
  list.countLimit(2);
  ASSERT_EQ(CC_SubmitRequest(list), PS_OK) << list.conditions();
  EXPECT_EQ(list.instances().size(), 2u);
  int result = PS_OK;
  for (int submits = 0; submits < 50 && result == PS_OK; ++submits) result = CC_SubmitRequest(list);
  EXPECT_EQ(result, PS_SERVER_ERROR);
  std::string conditions = list.conditions();
  EXPECT_NE(conditions.find("same jobs again"), std::string::npos) << conditions;
  EXPECT_NE(conditions.find("incomplete"), std::string::npos) << conditions;
  EXPECT_LT(proxy_->requests(), 10);
}

// An answer whose bytes are no IPP message (here a printer-name that says
// it is an integer of two bytes) fails with the reason, and the connection
// it came on is not used again: the next list works.
TEST_F(IppFaultsTest, AnAnswerThatIsNoIppMessageFailsAndTheNextListWorks) {
  FaultProxy::Faults faults;
  faults.rewrite = [spoiled = std::make_shared<bool>(false)](FaultProxy::Direction direction, std::string& bytes) {
    static const std::string field = std::string("\x42\x00\x0c", 3) + "printer-name";
    if (direction != FaultProxy::TO_CLIENT || *spoiled) return;
    if (size_t at = bytes.find(field); at != std::string::npos) {
      bytes[at] = '\x21';
      *spoiled = true;
    }
  };
  proxy_->setFaults(faults);
  std::string conditions;
  Clock::duration took{};
  EXPECT_EQ(listPrinters(&conditions, &took), PS_UNREACHABLE);
  EXPECT_NE(conditions.find("the answer is no valid IPP message: an integer value of 2 bytes"), std::string::npos)
      << conditions;
  EXPECT_EQ(listPrinters(&conditions, &took), PS_OK) << conditions;
}

}  // namespace
