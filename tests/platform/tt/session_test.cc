// Opening, joining and closing the session: the default session, a missing
// bus, tt_close from a signal handler, and notices sent with dbus-send.
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "fixtures.h"
#include "notice_sender.h"

namespace tavelin::test {
namespace {

// Opens, uses and closes the one connection the process has to the bus, and checks the status of
// each call when the connection or the bus is absent. The tests share one bus, kept in sessionBus
// because its address is compared with what the layer reports, while ScopedEnv points single tests
// elsewhere. The dbus-send program gives a view from outside: it asks who is on the bus and sends
// a notice of its own. A test that opens the connection closes it at its end, since later ones
// expect to start without it.
SessionBus* const sessionBus = new SessionBus;
// gtest takes ownership of the environment, so nothing here deletes sessionBus.
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(sessionBus);

constexpr char kOperation[] = "TVL_Event_Notification";

// Sets or removes environment variables for one test and puts them back.
class ScopedEnv {
 public:
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // Copied before the change, because setenv may invalidate what getenv returned. nullopt
    // records "was not set", which is different from set but empty.
    saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    // Backwards, so that a name set twice ends at its first value: going from A to B to C saves A
    // and B, and undoing puts back B, then A.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The folder of the private bus's socket ("unix:path=DIR/bus,guid=...").
std::string busDir() {
  std::string address = sessionBus->address();
  // From "unix:path=/tmp/x/bus,guid=1f" this keeps "/tmp/x/bus,guid=1f", the next line cuts it to
  // "/tmp/x/bus", and the parent is "/tmp/x". Without a comma the whole rest is the path.
  std::string path = address.substr(address.find('=') + 1);
  path = path.substr(0, path.find(','));
  return std::filesystem::path(path).parent_path();
}

TEST(Session, OpenGivesTheBusNameAndJoinsOnlyItsOwnSession) {
  char* session = tt_default_session();
  ASSERT_EQ(tt_pointer_error(session), TT_OK);
  EXPECT_EQ(std::string(session), sessionBus->address());
  char* id = tt_open();
  ASSERT_EQ(tt_pointer_error(id), TT_OK);
  // The unique names that a bus hands out begin with a colon, as in ":1.5".
  EXPECT_EQ(id[0], ':') << id;
  EXPECT_GE(tt_fd(), 0);
  EXPECT_EQ(tt_session_join(session), TT_OK);
  EXPECT_EQ(tt_session_join("unix:path=/nonexistent/bus"), TT_ERR_SESSION);
  EXPECT_EQ(tt_session_join(nullptr), TT_ERR_POINTER);
  EXPECT_STREQ(tt_open(), id) << "opening again gives the same process id";
  EXPECT_EQ(tt_close(), TT_OK);
  tt_free(id);
  tt_free(session);
}

// Works only while no earlier test has left the connection open. Even the address of the running
// bus is refused, as joining needs tt_open first.
TEST(Session, EveryCallSaysSoWhenNotOpen) {
  EXPECT_EQ(tt_int_error(tt_fd()), TT_ERR_PROCID);
  EXPECT_EQ(tt_pointer_error(tt_message_receive()), TT_ERR_PROCID);
  EXPECT_EQ(tt_session_join(sessionBus->address().c_str()), TT_ERR_PROCID);
  EXPECT_EQ(tt_close(), TT_ERR_PROCID);
}

struct NoBusCase {
  const char* name;
  const char* busAddress;  // DBUS_SESSION_BUS_ADDRESS, NULL: unset
  // Finding the default session does not connect to it: the address of a missing socket still
  // gives TT_OK here, and only tt_open fails.
  Tt_status defaultSession;
};

class NoBusTest : public ::testing::TestWithParam<NoBusCase> {};

TEST_P(NoBusTest, OpenFailsWithNoBus) {
  const NoBusCase& c = GetParam();
  // The process id keeps runs at the same time apart. The folder stays empty, so looking for a bus
  // socket in the runtime directory finds none.
  std::filesystem::path emptyDir = std::filesystem::temp_directory_path() / ("tt-nobus-" + std::to_string(getpid()));
  std::filesystem::create_directories(emptyDir);
  {
    // The inner block puts the environment back before the folder is removed and before later
    // tests need the real bus.
    ScopedEnv env;
    env.set("DBUS_SESSION_BUS_ADDRESS", c.busAddress);
    env.set("XDG_RUNTIME_DIR", emptyDir.c_str());
    EXPECT_EQ(tt_pointer_error(tt_default_session()), c.defaultSession);
    EXPECT_EQ(tt_pointer_error(tt_open()), TT_ERR_NOMP);
    EXPECT_EQ(tt_int_error(tt_fd()), TT_ERR_PROCID);
    EXPECT_EQ(ttbus_send_notice(kOperation, 1, "p", "t"), TT_ERR_NOMP);
  }
  std::filesystem::remove_all(emptyDir);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, NoBusTest,
    ::testing::Values(NoBusCase{"NoAddressAndNoRuntimeSocket", nullptr, TT_ERR_NOMP},
                      NoBusCase{"AddressOfAMissingSocket", "unix:path=/nonexistent/tavelin/bus", TT_OK}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Session, WithoutAnAddressTheRuntimeDirectorysBusIsTheSession) {
  ScopedEnv env;
  env.set("DBUS_SESSION_BUS_ADDRESS", nullptr);
  env.set("XDG_RUNTIME_DIR", busDir().c_str());
  char* session = tt_default_session();
  ASSERT_EQ(tt_pointer_error(session), TT_OK);
  // This address has no guid part, so it differs as text from sessionBus->address() although it
  // leads to the same bus. The join below must accept this spelling.
  EXPECT_EQ(std::string(session), "unix:path=" + busDir() + "/bus");
  ASSERT_EQ(tt_pointer_error(tt_open()), TT_OK);
  EXPECT_EQ(tt_session_join(session), TT_OK);
  tt_close();
}

// Asks the bus whether `name` has an owner (the bus forgets a name as soon
// as its connection is gone).
bool busKnows(const std::string& name) {
  ProgramResult result = runProgram({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name});
  // Output without that reply, such as that of a run that failed, counts as "not known".
  return result.out.find("boolean true") != std::string::npos;
}

// Starts as a status the test does not expect, so a handler that never ran is not taken for a
// successful close.
Tt_status closeStatusInHandler = TT_ERR_NOMEM;
void closeFromHandler(int) { closeStatusInHandler = tt_close(); }

TEST(Session, CloseFromASignalHandlerEndsTheConnectionAndOpenWorksAgain) {
  ASSERT_NO_FATAL_FAILURE(openObserver({kOperation}));
  std::string id = tt_open();
  // Shows that the query works while the connection is up; otherwise the wait for the name to go
  // would prove nothing.
  ASSERT_TRUE(busKnows(id));
  struct sigaction action {}, previous{};
  action.sa_handler = closeFromHandler;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  // raise returns only after the handler has run in this thread, so the status can be read right
  // away.
  raise(SIGUSR1);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(closeStatusInHandler, TT_OK);
  EXPECT_EQ(tt_int_error(tt_fd()), TT_ERR_PROCID);

  bool gone = false;
  // The bus notices the closed socket in its own time, so it is asked up to 50 times with 100 ms
  // between, about 5 seconds plus the time the queries take.
  for (int i = 0; i < 50 && !gone; ++i) {
    gone = !busKnows(id);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(gone) << "the bus still knows " << id << " after tt_close";

  // A new connection starts without patterns: the old one observes nothing.
  ASSERT_NO_FATAL_FAILURE(openObserver({kOperation}));
  // tt_open on an open connection only returns its id. A bus does not give out a unique name
  // twice, so a different id means a new connection.
  EXPECT_NE(std::string(tt_open()), id);
  ASSERT_EQ(ttbus_send_notice(kOperation, 201, "alpha:p1", "after reopening"), TT_OK);
  Tt_message message = receiveWithin(5000);
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(tt_message_arg_val(message, 2), "after reopening");
  tt_message_destroy(message);
  tt_close();
}

TEST(Session, TheDbusSendLineOfTheNoticeContractArrives) {
  ASSERT_NO_FATAL_FAILURE(openObserver({kOperation}));
  // Path and interface are spelled out in place of the TTBUS_NOTICE macros, so the test also
  // notices if the layer leaves these exact names. dbus-send takes what follows the last dot as
  // the member, and ends the type at the first colon, so "string:alpha:p1" carries "alpha:p1".
  ProgramResult sent = runProgram({"/usr/bin/dbus-send", "--session", "--type=signal", "/org/tavelin/Notice",
                                   "org.tavelin.Notice.TVL_Event_Notification", "int32:201", "string:alpha:p1",
                                   "string:Job 12 completed"});
  ASSERT_EQ(sent.exitStatus, 0) << sent.err;
  Tt_message message = receiveWithin(5000);
  ASSERT_NE(message, nullptr);
  int mark = tt_mark();
  EXPECT_STREQ(tt_message_op(message), kOperation);
  int event = 0;
  EXPECT_EQ(tt_message_arg_ival(message, 0, &event), TT_OK);
  EXPECT_EQ(event, 201);
  EXPECT_STREQ(tt_message_arg_val(message, 1), "alpha:p1");
  EXPECT_STREQ(tt_message_arg_val(message, 2), "Job 12 completed");
  tt_release(mark);
  tt_message_destroy(message);
  tt_close();
}

// No tt_open comes before these calls: the arguments are refused without the receiving connection.
// The NULL text in the first three is allowed, so each refusal comes from the operation or from
// argument 1.
TEST(Sender, RefusesWhatTheBusCannotCarry) {
  EXPECT_EQ(ttbus_send_notice("has-dash", 1, "p", nullptr), TT_ERR_OP);
  EXPECT_EQ(ttbus_send_notice(nullptr, 1, "p", nullptr), TT_ERR_POINTER);
  EXPECT_EQ(ttbus_send_notice(kOperation, 1, nullptr, nullptr), TT_ERR_POINTER);
  // The byte 0xFF occurs nowhere in valid UTF-8, which D-Bus requires of its strings.
  EXPECT_EQ(ttbus_send_notice(kOperation, 1, "p", "not \xff UTF-8"), TT_ERR_VTYPE);
}

TEST(Sender, ANoticeWithoutTextHasTwoArguments) {
  ASSERT_NO_FATAL_FAILURE(openObserver({kOperation}));
  ASSERT_EQ(ttbus_send_notice(kOperation, 248, "beta:42", nullptr), TT_OK);
  Tt_message message = receiveWithin(5000);
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(tt_message_arg_val(message, 1), "beta:42");
  // A NULL text leaves argument 2 out altogether, hence TT_ERR_NUM; an argument present without a
  // value would read as NULL with TT_OK.
  EXPECT_EQ(tt_pointer_error(tt_message_arg_val(message, 2)), TT_ERR_NUM);
  tt_message_destroy(message);
  tt_close();
}

}  // namespace
}  // namespace tavelin::test
