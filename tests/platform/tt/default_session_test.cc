// tt_default_session_set: the chosen session is the one tt_open connects
// to, the one tt_session_join accepts and the one notices are sent into.
// (Its own program: the choice lasts for the whole process.)
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "notice_sender.h"

namespace tavelin::test {
namespace {

SessionBus* const sessionBus = new SessionBus;
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(sessionBus);

TEST(DefaultSession, TheChosenSessionIsTheOneOpenedJoinedAndSentTo) {
  // The same bus under another spelling of its address.
  std::string address = sessionBus->address();
  std::string chosen = address.substr(0, address.find(','));
  ASSERT_NE(chosen, address);
  EXPECT_EQ(tt_default_session_set(""), TT_ERR_SESSION);
  EXPECT_EQ(tt_default_session_set(nullptr), TT_ERR_POINTER);
  ASSERT_EQ(tt_default_session_set(chosen.c_str()), TT_OK);
  EXPECT_STREQ(tt_default_session(), chosen.c_str());

  ASSERT_NO_FATAL_FAILURE(openObserver({"TVL_Event_Notification"}));
  EXPECT_EQ(tt_session_join(chosen.c_str()), TT_OK);
  EXPECT_EQ(tt_session_join(address.c_str()), TT_ERR_SESSION);
  ASSERT_EQ(ttbus_send_notice("TVL_Event_Notification", 1, "p", "into the chosen session"), TT_OK);
  Tt_message message = receiveWithin(5000);
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(tt_message_arg_val(message, 2), "into the chosen session");
  tt_message_destroy(message);
  tt_close();

  ASSERT_EQ(tt_default_session_set("unix:path=/nonexistent/tavelin/bus"), TT_OK);
  EXPECT_EQ(tt_pointer_error(tt_open()), TT_ERR_NOMP);
  EXPECT_EQ(ttbus_send_notice("TVL_Event_Notification", 1, "p", "t"), TT_ERR_NOMP);
}

}  // namespace
}  // namespace tavelin::test
