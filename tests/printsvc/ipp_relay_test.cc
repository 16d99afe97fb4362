// The event relay: a screen registration's events reach the session bus as
// TVL_Event_Notification notices, filtered by printer.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ipp_test_helpers.h"

using namespace tavelin::test;

// Checks that events of a registered printer reach the session bus through a separate relay
// process, and that this process does not hold on to its starter's output. setRegistration adds or
// clears a printer's registration, operate causes events, and relayWithin asks the bus whether a
// relay is running. The variables that tell where the relay is must be set before the registration
// that starts it. Both tests share the scheduler and the bus, so each clears its registration at
// the end.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus());

namespace {

int setRegistration(const char* printer, ModifyOperation operation, std::vector<AttributeIdentifier> events) {
  Request set(REQUEST_SET);
  set.target("alpha", nameIdentification(printer));
  CC_SetResultClass(set, CLASS_PRINTER);
  AttrValue* value = nullptr;
  if (!events.empty()) {
    std::vector<const AttributeIdentifier*> pointers;
    // By reference: the pointers must lead into events, which lives until the return; a copy made
    // in the loop would leave them dangling.
    for (const AttributeIdentifier& event : events) pointers.push_back(&event);
    pointers.push_back(nullptr);
    AttrValue* delivery = nullptr;
    CC_AVCreateDeliveryAddress(testStatus(), &delivery, 1, 1, "X 127.0.0.1 0");
    int method = 140;
    CC_AVCreateEventHandlingProfile(testStatus(), &value, pointers.data(), &method, nullptr, delivery, nullptr);
    CC_AVDel(testStatus(), delivery);
  }
  ValueSyntax syntax = SYNTAX_EVENT_HANDLING_PROFILE;
  // With no events there is no value, and the syntax is given in its place; together with
  // MODIFY_REPLACE this clears the registration.
  CC_SetAttributeType(set, CLASS_PRINTER, 123, value, value ? nullptr : &syntax);
  CC_SetAttributeModifyOp(set, operation);
  int result = CC_SubmitRequest(set);
  EXPECT_EQ(result, PS_OK) << set.conditions();
  return result;
}

int operate(RequestType type, const char* printer) {
  Request request(type);
  request.target("alpha", nameIdentification(printer));
  CC_SetResultClass(request, CLASS_PRINTER);
  return CC_SubmitRequest(request);
}

TEST(IppRelayTest, APausedPrinterBecomesANoticeOnTheBus) {
  setenv("TAVELIN_EVENT_RELAY", (binDir() + "/../libexec/tavelin/tavelin-event-relay").c_str(), 1);
  setenv("TAVELIN_EVENT_RELAY_INTERVAL", "1", 1);
  ProgramResult monitor;
  std::thread listener([&] {
    ProgramOptions options;
    // The time-out is what ends dbus-monitor, so join returns after about 8 seconds; monitor may
    // be read only after that.
    options.timeoutSeconds = 8;
    monitor = runProgram({"/usr/bin/dbus-monitor", "--session", "type='signal',interface='org.tavelin.Notice'"}, options);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(setRegistration("p2", MODIFY_ADD, {3083}), PS_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(operate(REQUEST_PAUSE, "p1"), PS_OK);  // another printer: filtered out
  EXPECT_EQ(operate(REQUEST_PAUSE, "p2"), PS_OK);
  listener.join();
  operate(REQUEST_RESUME, "p1");
  operate(REQUEST_RESUME, "p2");
  setRegistration("p2", MODIFY_REPLACE, {});  // the relay ends when none is left

  EXPECT_NE(monitor.out.find("member=TVL_Event_Notification"), std::string::npos) << monitor.out;
  EXPECT_NE(monitor.out.find("int32 3083"), std::string::npos) << monitor.out;
  EXPECT_NE(monitor.out.find("string \"alpha:p2\""), std::string::npos) << monitor.out;
  EXPECT_NE(monitor.out.find("string \"alpha:p2: "), std::string::npos) << monitor.out;
  EXPECT_EQ(monitor.out.find("alpha:p1"), std::string::npos) << monitor.out;
  std::this_thread::sleep_for(std::chrono::seconds(2));
}

// True once a relay owns its name on the session bus, or none does, as
// `owned` asks (within `seconds`).
bool relayWithin(bool owned, int seconds) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
       std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(200))) {
    ProgramResult owner = runProgram({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                      "string:org.tavelin.EventRelay"});
    // A dbus-send that fails prints neither text, so it leads to another try and is not taken for
    // an absent relay.
    if (owner.out.find(owned ? "boolean true" : "boolean false") != std::string::npos) return true;
  }
  return false;
}

TEST(IppRelayTest, TheRelayKeepsNoneOfItsCallersDescriptors) {
  setenv("TAVELIN_EVENT_RELAY", (binDir() + "/../libexec/tavelin/tavelin-event-relay").c_str(), 1);
  setenv("TAVELIN_EVENT_RELAY_INTERVAL", "1", 1);
  // With a relay of an earlier test still running, the child might start none and the pipe check
  // would prove nothing.
  ASSERT_TRUE(relayWithin(false, 15));
  // A caller whose output is a pipe (out=$(...)) registers and ends; the
  // relay it started runs on, and the pipe must still reach its end.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // _exit keeps the child from running the test program's own exit handlers. The exit code
    // carries the result, as the parent does not see a GoogleTest failure recorded in the child.
    _exit(setRegistration("p1", MODIFY_ADD, {3083}) == PS_OK ? 0 : 1);
  }
  // While the parent holds a write end, the read below can never meet the end of the pipe.
  close(pipeFds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  pollfd wait{pipeFds[0], POLLIN, 0};
  char byte = 0;
  bool ended = false;
  // Only a read of 0 bytes is the end; output of the child is taken one byte per round and
  // dropped. 30 rounds of 100 ms wait up to about 3 seconds.
  for (int round = 0; round < 30 && !ended; ++round)
    ended = poll(&wait, 1, 100) > 0 && read(pipeFds[0], &byte, 1) == 0;
  close(pipeFds[0]);
  EXPECT_TRUE(ended) << "the caller's output stays open after it ended";
  EXPECT_TRUE(relayWithin(true, 5)) << "the registration started no relay";
  setRegistration("p1", MODIFY_REPLACE, {});
}

}  // namespace
