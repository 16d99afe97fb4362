// Which notices reach a receiver: those of the operations its registered
// patterns name; never the bus's own signals or strays.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "notice_sender.h"

namespace tavelin::test {
namespace {

static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

constexpr char kSentinel[] = "Sentinel";

// The operation of the next notice received, "" when none came.
std::string nextOperation() {
  Tt_message message = receiveWithin(5000);
  if (message == nullptr) return {};
  int mark = tt_mark();
  std::string operation = tt_message_op(message);
  tt_release(mark);
  tt_message_destroy(message);
  return operation;
}

struct PatternCase {
  const char* name;
  std::vector<std::string> observed;  // operations of the registered pattern
  const char* sent;
  bool arrives;
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {
 protected:
  void TearDown() override { tt_close(); }
  NoticeSender sender;
};

// A notice that does not arrive is followed by one that does, which must
// then be the first one received (one sender's notices keep their order).
TEST_P(PatternTest, ReceivesExactlyTheObservedOperations) {
  const PatternCase& c = GetParam();
  std::vector<std::string> observed = c.observed;
  if (!observed.empty()) observed.push_back(kSentinel);
  ASSERT_NO_FATAL_FAILURE(openObserver(observed));
  ASSERT_TRUE(sender.send(c.sent, {201, std::string("alpha:p1"), std::string("text")}));
  ASSERT_TRUE(sender.send(kSentinel, {0, std::string("-")}));
  if (c.arrives) {
    EXPECT_EQ(nextOperation(), c.sent);
  }
  EXPECT_EQ(nextOperation(), kSentinel);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PatternTest,
    ::testing::Values(PatternCase{"TheOneOperation", {"TVL_Event_Notification"}, "TVL_Event_Notification", true},
                      PatternCase{"AnotherOperation", {"TVL_Event_Notification"}, "Other_Operation", false},
                      PatternCase{"SecondOfTwo", {"First", "Second"}, "Second", true},
                      PatternCase{"NeitherOfTwo", {"First", "Second"}, "Third", false},
                      PatternCase{"NoOperationNamedObservesAll", {}, "Anything_At_All", true}),
    [](const auto& row) { return std::string(row.param.name); });

class StrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sender.connected());
    ASSERT_NO_FATAL_FAILURE(openObserver({"TVL_Event_Notification", kSentinel}));
    processId = tt_open();  // open already: its process id (unique bus name) again
  }
  void TearDown() override { tt_close(); }
  NoticeSender sender;
  std::string processId;
};

// Signals sent straight to the receiver bypass the bus's match rules; the
// layer itself must drop those that are no notices.
struct StrayCase {
  const char* name;
  const char* member;
  NoticeAddress address;
};

TEST_F(StrayTest, DirectedSignalsOnOtherPathsOrInterfacesAreDropped) {
  const StrayCase cases[] = {
      {"other interface", "TVL_Event_Notification", {TTBUS_NOTICE_PATH, "org.example.Other", processId}},
      {"other path", "TVL_Event_Notification", {"/org/example/Other", TTBUS_NOTICE_INTERFACE, processId}},
      {"unobserved member", "Not_Observed", {TTBUS_NOTICE_PATH, TTBUS_NOTICE_INTERFACE, processId}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(sender.send(c.member, {201, std::string("p"), std::string("t")}, c.address)) << c.name;
    ASSERT_TRUE(sender.send(kSentinel, {0, std::string("-")}));
    EXPECT_EQ(nextOperation(), kSentinel) << c.name;
  }
}

TEST_F(StrayTest, TheBusOwnSignalsNeverArrive) {
  // The bus announces the receiver's own name and every new peer's; none of
  // it may reach the receiver as a notice.
  NoticeSender another;
  ASSERT_TRUE(another.connected());
  ASSERT_TRUE(sender.send(kSentinel, {0, std::string("-")}));
  EXPECT_EQ(nextOperation(), kSentinel);
  EXPECT_FALSE(fdReadableWithin(200));
}

TEST_F(StrayTest, AMethodCallIsAnsweredWithAnErrorAndNotReceived) {
  bool wasError = false;
  ASSERT_TRUE(sender.callAndGetAnswer(processId, &wasError));
  EXPECT_TRUE(wasError);
}

TEST(PatternSetup, RefusesWhatTheBusCannotCarry) {
  Tt_pattern pattern = tt_pattern_create();
  ASSERT_EQ(tt_pointer_error(pattern), TT_OK);
  EXPECT_EQ(tt_pattern_op_add(pattern, "has-dash"), TT_ERR_OP);
  EXPECT_EQ(tt_pattern_op_add(pattern, "quote'd"), TT_ERR_OP);
  EXPECT_EQ(tt_pattern_op_add(pattern, nullptr), TT_ERR_POINTER);
  EXPECT_EQ(tt_pattern_register(pattern), TT_ERR_CATEGORY) << "no category set yet";
  EXPECT_EQ(tt_pattern_category_set(pattern, TT_OBSERVE), TT_OK);
  EXPECT_EQ(tt_pattern_register(pattern), TT_ERR_SCOPE) << "no scope added yet";
  EXPECT_EQ(tt_pattern_scope_add(pattern, TT_SESSION), TT_OK);
  EXPECT_EQ(tt_pattern_register(pattern), TT_ERR_PROCID) << "not open";
  EXPECT_EQ(tt_pattern_category_set(nullptr, TT_OBSERVE), TT_ERR_POINTER);
}

}  // namespace
}  // namespace tavelin::test
