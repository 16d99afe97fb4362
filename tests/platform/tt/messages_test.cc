// Reading a received notice: operation, arguments by number and type, and
// the storage that the returned strings live in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "fixtures.h"
#include "notice_sender.h"

namespace tavelin::test {
namespace {

// Checks what a receiver can read out of a notice. Each row of the parameter table is sent as a
// raw signal by a NoticeSender, received over the layer's own connection, and compared argument by
// argument with what the row expects. The other tests cover handles used after their destruction,
// the mark and release storage of returned strings, error pointers and status texts. The tests
// that open the connection also close it, because it belongs to the whole process and the error
// pointer test expects it closed.
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

constexpr char kOperation[] = "TVL_Event_Notification";

// What tt_message_arg_val should give: a string, NULL, or an error pointer.
struct StringResult {
  // Compared first: `text` counts only when this is TT_OK.
  Tt_status error = TT_OK;
  std::optional<std::string> text;  // nullopt with TT_OK: NULL
};
// `value` must not be NULL, since a std::string is built from it; the NULL result is written as
// null().
StringResult text(const char* value) { return {TT_OK, value}; }
StringResult null() { return {TT_OK, std::nullopt}; }
StringResult error(Tt_status status) { return {status, std::nullopt}; }

struct ArgumentCase {
  const char* name;
  std::vector<NoticeArgument> arguments;
  // `ival` is compared only when this is TT_OK, so rows that expect an error just put 0 there.
  Tt_status ivalStatus;
  int ival;
  StringResult argument1;
  StringResult argument2;
};

class ArgumentTest : public ::testing::TestWithParam<ArgumentCase> {
 protected:
  // The pattern has to be registered before the test body sends: the bus passes a signal on to
  // those who match it at that moment and keeps nothing for later.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openObserver({kOperation})); }
  void TearDown() override { tt_close(); }
  NoticeSender sender;
};

// The fatal assertions in here end only this helper, so the calling test still goes on to the next
// argument number.
void expectString(Tt_message message, int n, const StringResult& expected) {
  char* value = tt_message_arg_val(message, n);
  EXPECT_EQ(tt_pointer_error(value), expected.error) << "argument " << n;
  if (expected.error != TT_OK) {
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "") << "an error pointer reads as an empty string";
  } else if (!expected.text) {
    EXPECT_EQ(value, nullptr) << "argument " << n;
  } else {
    ASSERT_NE(value, nullptr) << "argument " << n;
    EXPECT_EQ(std::string(value), *expected.text) << "argument " << n;
  }
}

TEST_P(ArgumentTest, ReadsEachArgumentByNumberAndType) {
  const ArgumentCase& c = GetParam();
  ASSERT_TRUE(sender.send(kOperation, c.arguments));
  Tt_message message = receiveWithin(5000);
  ASSERT_NE(message, nullptr);
  ASSERT_EQ(tt_pointer_error(message), TT_OK);
  int mark = tt_mark();
  EXPECT_STREQ(tt_message_op(message), kOperation);
  // A number that no row expects: if the call returned TT_OK without storing anything, the
  // comparison below would fail.
  int value = -12345;
  EXPECT_EQ(tt_message_arg_ival(message, 0, &value), c.ivalStatus);
  if (c.ivalStatus == TT_OK) {
    EXPECT_EQ(value, c.ival);
  }
  expectString(message, 1, c.argument1);
  expectString(message, 2, c.argument2);
  // No row sends more than three arguments, so number 3 is past the end in each of them, and -1
  // lies before the start.
  expectString(message, 3, error(TT_ERR_NUM));
  expectString(message, -1, error(TT_ERR_NUM));
  tt_release(mark);
  EXPECT_EQ(tt_message_destroy(message), TT_OK);
}

// The rows keep apart three ways of having no text in argument 2. Left out, it gives TT_ERR_NUM;
// sent as NoValue, an empty string array, it gives NULL with TT_OK; sent as 2.5 it gives
// TT_ERR_VTYPE. An empty string is still a string, and the string "201" as argument 0 is not
// converted to a number.
INSTANTIATE_TEST_SUITE_P(
    Notices, ArgumentTest,
    ::testing::Values(
        ArgumentCase{"ThreeArguments", {201, std::string("alpha:p1"), std::string("Job 12 completed")}, TT_OK, 201,
                     text("alpha:p1"), text("Job 12 completed")},
        ArgumentCase{"NoArgumentTwo", {201, std::string("alpha:p1")}, TT_OK, 201, text("alpha:p1"),
                     error(TT_ERR_NUM)},
        ArgumentCase{"ArgumentTwoWithoutValue", {201, std::string("alpha:p1"), NoValue{}}, TT_OK, 201,
                     text("alpha:p1"), null()},
        ArgumentCase{"EmptyStringsAreStrings", {-7, std::string(""), std::string("")}, TT_OK, -7, text(""),
                     text("")},
        ArgumentCase{"ArgumentZeroNotAnInteger", {std::string("201"), std::string("alpha:p1")}, TT_ERR_VTYPE, 0,
                     text("alpha:p1"), error(TT_ERR_NUM)},
        ArgumentCase{"ArgumentTwoNotAString", {201, std::string("alpha:p1"), 2.5}, TT_OK, 201, text("alpha:p1"),
                     error(TT_ERR_VTYPE)},
        ArgumentCase{"NoArguments", {}, TT_ERR_NUM, 0, error(TT_ERR_NUM), error(TT_ERR_NUM)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MessageHandles, ADestroyedOrUnknownMessageIsRefused) {
  ASSERT_NO_FATAL_FAILURE(openObserver({kOperation}));
  NoticeSender sender;
  ASSERT_TRUE(sender.send(kOperation, {1, std::string("p")}));
  Tt_message message = receiveWithin(5000);
  ASSERT_NE(message, nullptr);
  ASSERT_EQ(tt_message_destroy(message), TT_OK);
  // From here on the handle is stale on purpose: destroying it again and reading from it must both
  // be refused with TT_ERR_POINTER, the same answer as for NULL.
  EXPECT_EQ(tt_message_destroy(message), TT_ERR_POINTER);
  EXPECT_EQ(tt_pointer_error(tt_message_op(message)), TT_ERR_POINTER);
  int value = 0;
  EXPECT_EQ(tt_message_arg_ival(message, 0, &value), TT_ERR_POINTER);
  EXPECT_EQ(tt_pointer_error(tt_message_arg_val(message, 1)), TT_ERR_POINTER);
  EXPECT_EQ(tt_message_destroy(nullptr), TT_ERR_POINTER);
  tt_close();
}

TEST(Storage, ReleaseFreesOnlyWhatCameAfterTheMark) {
  int outer = tt_mark();
  char* kept = tt_status_message(TT_OK);
  // A copy of its own, so that the text can still be compared after the inner release.
  std::string keptText = kept;
  int inner = tt_mark();
  char* dropped = tt_status_message(TT_ERR_NUM);
  tt_free(dropped);  // freed early: the release must not free it again
  // The result is dropped here because the inner release is what frees it.
  tt_status_message(TT_ERR_VTYPE);
  tt_release(inner);
  EXPECT_EQ(std::string(kept), keptText) << "a string from before the mark was released";
  tt_free(kept);
  tt_free(kept);  // unknown by now: ignored
  tt_release(outer);
}

TEST(ErrorPointers, DecodeToTheirStatusAndAreSafeToFree) {
  // Not open: receiving gives an error pointer, and reading from that one
  // gives another.
  Tt_message notOpen = tt_message_receive();
  EXPECT_EQ(tt_pointer_error(notOpen), TT_ERR_PROCID);
  char* operation = tt_message_op(notOpen);
  // The status is not handed through: TT_ERR_PROCID went in as the message, but the operation read
  // from it reports TT_ERR_POINTER, a bad handle.
  EXPECT_EQ(tt_pointer_error(operation), TT_ERR_POINTER);
  EXPECT_STREQ(operation, "");
  tt_free(operation);
  EXPECT_EQ(tt_pointer_error(nullptr), TT_OK);
  int local = 0;
  // The address of an ordinary variable must not be mistaken for an error pointer.
  EXPECT_EQ(tt_pointer_error(&local), TT_OK);
  EXPECT_EQ(tt_int_error(0), TT_OK);
  EXPECT_EQ(tt_int_error(7), TT_OK);
  // Calls that return an int report a status as its negative, as tt_fd does when not open; zero
  // and positive results count as TT_OK.
  EXPECT_EQ(tt_int_error(-TT_ERR_PROCID), TT_ERR_PROCID);
}

TEST(StatusTexts, EveryStatusHasItsOwnText) {
  const Tt_status statuses[] = {TT_OK,         TT_ERR_NOMP,    TT_ERR_PROCID, TT_ERR_POINTER,
                                TT_ERR_NUM,    TT_ERR_VTYPE,   TT_ERR_SESSION, TT_ERR_NOMEM,
                                TT_ERR_OP,     TT_ERR_CATEGORY, TT_ERR_SCOPE};
  int mark = tt_mark();
  std::vector<std::string> seen;
  for (Tt_status status : statuses) {
    std::string text = tt_status_message(status);
    EXPECT_FALSE(text.empty()) << status;
    // Counted before the text is added, so each text is compared only with those of the statuses
    // before it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
    seen.push_back(text);
  }
  tt_release(mark);
}

}  // namespace
}  // namespace tavelin::test
