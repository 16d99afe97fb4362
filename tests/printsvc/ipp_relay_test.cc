// The event relay: a screen registration's events reach the session bus as
// TVL_Event_Notification notices, filtered by printer.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ipp_test_helpers.h"

using namespace tavelin::test;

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
    for (const AttributeIdentifier& event : events) pointers.push_back(&event);
    pointers.push_back(nullptr);
    AttrValue* delivery = nullptr;
    CC_AVCreateDeliveryAddress(testStatus(), &delivery, 1, 1, "X 127.0.0.1 0");
    int method = 140;
    CC_AVCreateEventHandlingProfile(testStatus(), &value, pointers.data(), &method, nullptr, delivery, nullptr);
    CC_AVDel(testStatus(), delivery);
  }
  ValueSyntax syntax = SYNTAX_EVENT_HANDLING_PROFILE;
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

}  // namespace
