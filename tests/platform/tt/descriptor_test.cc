// tt_fd is readable exactly while a notice waits, however many libdbus has
// read off the socket at once.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "notice_sender.h"

namespace tavelin::test {
namespace {

static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

constexpr char kOperation[] = "TVL_Event_Notification";

class DescriptorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sender.connected());
    ASSERT_NO_FATAL_FAILURE(openObserver({kOperation}));
  }
  void TearDown() override { tt_close(); }

  // Receives one notice and returns its argument 2 ("" when none came).
  std::string receiveText() {
    Tt_message message = receiveWithin(5000);
    if (message == nullptr) return {};
    int mark = tt_mark();
    char* text = tt_message_arg_val(message, 2);
    std::string result = tt_pointer_error(text) == TT_OK && text != nullptr ? text : "";
    tt_release(mark);
    tt_message_destroy(message);
    return result;
  }

  NoticeSender sender;
};

TEST_F(DescriptorTest, QuietUntilANoticeComesAndQuietAgainAfterIt) {
  EXPECT_FALSE(fdReadableWithin(200)) << "readable with nothing sent (the bus's own signals must not count)";
  ASSERT_TRUE(sender.send(kOperation, {201, std::string("alpha:p1"), std::string("one")}));
  EXPECT_TRUE(fdReadableWithin(5000));
  EXPECT_EQ(receiveText(), "one");
  EXPECT_FALSE(fdReadableWithin(200)) << "still readable after the only notice was received";
  EXPECT_EQ(tt_message_receive(), nullptr);
}

// libdbus reads many notices in one go; each must still wake the poller.
TEST_F(DescriptorTest, AHundredNoticesSentBackToBackAllArriveInOrder) {
  constexpr int kCount = 100;
  for (int i = 0; i < kCount; ++i)
    ASSERT_TRUE(sender.send(kOperation, {201, std::string("alpha:p1"), "notice " + std::to_string(i)}));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(receiveText(), "notice " + std::to_string(i)) << "notice " << i;
  EXPECT_FALSE(fdReadableWithin(200));
}

TEST_F(DescriptorTest, StaysReadableWhileNoticesAreLeftInMemory) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sender.send(kOperation, {201, std::string("p"), std::to_string(i)}));
  ASSERT_EQ(receiveText(), "0");
  // The other two have been read along with the first, or will come: in both
  // cases the descriptor must say so without more traffic.
  EXPECT_TRUE(fdReadableWithin(5000));
  ASSERT_EQ(receiveText(), "1");
  EXPECT_TRUE(fdReadableWithin(5000));
  ASSERT_EQ(receiveText(), "2");
  EXPECT_FALSE(fdReadableWithin(200));
}

TEST_F(DescriptorTest, NoticesOfTheLayersOwnSenderArrive) {
  ASSERT_EQ(ttbus_send_notice(kOperation, 201, "alpha:p1", "sent by the layer"), TT_OK);
  EXPECT_EQ(receiveText(), "sent by the layer");
}

}  // namespace
}  // namespace tavelin::test
