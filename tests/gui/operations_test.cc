// Operation calls, modify and set requests and privileges on real jobs and
// printers; privileges of other users are read by this program run as them.
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "query_test_support.h"
#include "gui_operations.h"

using namespace tavelin::test;

// Run as another user (TAVELIN_GUI_PRIVILEGE_JOB set) the program uses the
// sandbox of the run that started it.
static ::testing::Environment* const sandbox =
    std::getenv("TAVELIN_GUI_PRIVILEGE_JOB") ? nullptr
                                             : ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

// The current job state (248) of a job, read with a one-object query.
int jobState(int jobId) {
  // Returns -1 when the query fails, so callers can tell that from a real state such as 251 or
  // 255.
  OwnedInstance job(jobInstance("alpha", jobId));
  const AttributeIdentifier state[] = {248};
  ObjectPointer* pointer = nullptr;
  int result = GUI_objQuery(job.get(), state, &pointer, 1);
  int identifier = -1;
  if (result == QUERY_SUCCESS) identifier = identifierOf(GetDPAHandle(pointer->query, pointer->instance), 248);
  // Runs on both paths, and only after the state has been copied out, because the handle is
  // reached through this pointer.
  GUI_FreeObjectPointer(testStatus(), pointer);
  return identifier;
}

// GetPrivilegeLevel of a job run as another user: this program again,
// which then only does that (see PrivilegeOfThisProcessUser).
int privilegeAs(const std::string& user, int jobId) {
  ProgramOptions options;
  options.user = user;
  // The variable does two jobs in the child: it carries the job number and keeps the child from
  // starting a sandbox of its own.
  options.setEnv["TAVELIN_GUI_PRIVILEGE_JOB"] = std::to_string(jobId);
  ProgramResult result = runProgram(
      {binDir() + "/../tests/gui_operations_test", "--gtest_filter=OperationsTest.PrivilegeOfThisProcessUser"}, options);
  // The child prints a line such as "privilege 9 result 1" among the framework's output. The
  // searched text is 10 characters long, so at + 10 is the first digit, and atoi stops at the
  // following blank.
  const size_t at = result.out.find("privilege ");
  EXPECT_NE(at, std::string::npos) << result.out << result.err;
  return at == std::string::npos ? -1 : std::atoi(result.out.c_str() + at + 10);
}

// This is the child's half of privilegeAs. It asserts nothing about the level, because only the
// parent knows which user it chose.
TEST(OperationsTest, PrivilegeOfThisProcessUser) {
  const char* job = std::getenv("TAVELIN_GUI_PRIVILEGE_JOB");
  if (!job) GTEST_SKIP() << "run by PrivilegesFollowTheRequestingUser as another user";
  OwnedInstance object(jobInstance("alpha", std::atoi(job)));
  const int result = GetPrivilegeLevel(testStatus(), object.get());
  // The wording is parsed by privilegeAs, so both must change together. The level is read from the
  // object after the call, which stores it there.
  std::cout << "privilege " << object->privilege << " result " << result << std::endl;
}

TEST(OperationsTest, PrivilegesFollowTheRequestingUser) {
  const int alices = makeHeldJob("alpha", "p1", "alice-job", "alice");
  const int bobs = makeHeldJob("alpha", "p1", "bob-job", "bob");
  ASSERT_TRUE(alices && bobs);
  EXPECT_EQ(privilegeAs("alice", alices), 9);  // the owner
  EXPECT_EQ(privilegeAs("alice", bobs), 1);    // anyone
  OwnedInstance job(jobInstance("alpha", bobs));
  // The return value 1 reports success and is not the level; the level is the 7 in the object.
  EXPECT_EQ(GetPrivilegeLevel(testStatus(), job.get()), 1);
  EXPECT_EQ(job->privilege, 7);  // root administers every job
  // A job that does not exist: the query fails and grants nothing.
  OwnedInstance missing(jobInstance("alpha", 99999));
  // Starting at 9 shows that a failed query clears an earlier privilege instead of leaving it.
  missing->privilege = 9;
  EXPECT_EQ(GetPrivilegeLevel(testStatus(), missing.get()), QUERY_SUBMIT_FAILED);
  EXPECT_EQ(missing->privilege, 0);
}

TEST(OperationsTest, PrivilegeValuesGiveBits) {
  struct Case {
    std::vector<AttributeIdentifier> values;
    int bits;
  };
  // A later known value replaces an earlier one rather than adding bits: 1046 then 1044 gives 1,
  // where combining 7 and 1 would give 7. An unknown value changes nothing, so 1047 then 1050
  // stays 9. With no known value the result is 0.
  const Case cases[] = {
      {{1044}, 1}, {{1045}, 3}, {{1046}, 7}, {{1047}, 9}, {{1046, 1044}, 1}, {{1050}, 0}, {{}, 0}, {{1047, 1050}, 9},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.values));
    std::vector<AttrValue*> values;
    for (AttributeIdentifier id : row.values) {
      AttrValue* value = nullptr;
      CC_AVCreateIdentifier(testStatus(), &value, id);
      values.push_back(value);
    }
    // The starting privilege 5 is not among the expected results, so each row proves that the call
    // wrote the field.
    ObjectInstance object{nullptr, nullptr, CLASS_JOB, 5, KIND_JOB};
    EXPECT_EQ(AVToPrivLevel(testStatus(), &object, values.data(), static_cast<int>(values.size())), 1);
    EXPECT_EQ(object.privilege, row.bits);
    // The values still belong to the test after the call, which only reads them.
    for (AttrValue* value : values) CC_AVDel(testStatus(), value);
  }
}

TEST(OperationsTest, PauseResumeReleaseAndCancelOfRealJobs) {
  OwnedInstance printer(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
  // A paused printer keeps released jobs pending instead of printing them.
  ASSERT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_PAUSE, nullptr), PS_OK);
  const int id = makeHeldJobs("alpha", "p2", 1, "operations").at(0);
  OwnedInstance job(jobInstance("alpha", id));
  // The job was made held, so 255 is the held state; releasing it below leads to 251, pending.
  EXPECT_EQ(jobState(id), 255);

  RequestHandle request = reinterpret_cast<RequestHandle>(1);
  ASSERT_EQ(GUI_Release(testStatus(), job.get(), &request), PS_OK);
  ASSERT_NE(request, nullptr);
  // A release travels as a modify request, not as a request type of its own.
  EXPECT_EQ(CC_GetRequestType(request), REQUEST_MODIFY);
  CC_CloseRequest(&request);
  EXPECT_EQ(jobState(id), 251);

  struct Step {
    RequestType type;
    int state;
  };
  // Each step starts from the state the one before left: 251 to 255, back to 251, to 255 again,
  // then cancelled while held. The -1 means that the loop checks no state for that step.
  const Step steps[] = {{REQUEST_PAUSE, 255}, {REQUEST_RESUME, 251}, {REQUEST_PAUSE, 255}, {REQUEST_CANCEL, -1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.type);
    request = nullptr;
    ASSERT_EQ(GUI_Op(testStatus(), job.get(), step.type, &request), PS_OK) << conditionsOf(request);
    CC_CloseRequest(&request);
    if (step.state > 0) {
      EXPECT_EQ(jobState(id), step.state);
    }
  }
  // Any other value passes, including the -1 that jobState gives if the job can no longer be
  // queried.
  EXPECT_NE(jobState(id), 251);  // cancelled: no longer pending
  // The printer is shared with other tests, such as the one that moves a job to p2, so its pause
  // is taken back.
  EXPECT_EQ(GUI_Op(testStatus(), printer.get(), REQUEST_RESUME, nullptr), PS_OK);
}

TEST(OperationsTest, AFailedOperationHandsBackTheRequestWithTheServersWords) {
  OwnedInstance missing(jobInstance("alpha", 99999));
  RequestHandle request = nullptr;
  EXPECT_LT(GUI_Op(testStatus(), missing.get(), REQUEST_CANCEL, &request), 0);
  // Failure still hands over a request, which holds the error text and has to be closed by the
  // caller as after success.
  ASSERT_NE(request, nullptr);
  EXPECT_NE(conditionsOf(request).find("99999"), std::string::npos);
  CC_CloseRequest(&request);
}

TEST(OperationsTest, ReleaseAndRetentionResetOfAPrinterSendNothing) {
  OwnedInstance printer(namedInstance("alpha", "p1", KIND_LOGICAL_PRINTER));
  // The handle starts as a non-null dummy in all three cases, so the null checks prove that the
  // calls reset it even when they send nothing.
  RequestHandle request = reinterpret_cast<RequestHandle>(1);
  EXPECT_EQ(GUI_Release(testStatus(), printer.get(), &request), GUI_OPERATION_NOT_MADE);
  EXPECT_EQ(request, nullptr);
  request = reinterpret_cast<RequestHandle>(1);
  EXPECT_EQ(GUI_ResetRetentionPeriod(testStatus(), printer.get(), &request), GUI_OPERATION_NOT_MADE);
  EXPECT_EQ(request, nullptr);
  request = reinterpret_cast<RequestHandle>(1);
  EXPECT_EQ(GUI_Op(testStatus(), nullptr, REQUEST_PAUSE, &request), GUI_OPERATION_NOT_MADE);
  EXPECT_EQ(request, nullptr);
}

TEST(OperationsTest, ResubmitMovesAJobToAnotherPrinter) {
  const int id = makeHeldJobs("alpha", "p1", 1, "moved").at(0);
  OwnedInstance job(jobInstance("alpha", id));
  OwnedInstance target(namedInstance("alpha", "p2", KIND_LOGICAL_PRINTER));
  RequestHandle request = nullptr;
  // The target printer comes before the job in the argument list. Both are object instances, so
  // the compiler would not notice a swap.
  ASSERT_EQ(GUI_Resubmit(testStatus(), target.get(), job.get(), &request), PS_OK) << conditionsOf(request);
  CC_CloseRequest(&request);
  const AttributeIdentifier printer[] = {244};
  ObjectPointer* pointer = nullptr;
  // The printer is read back with a new query, so the check rests on the job's state and not on
  // the request just answered.
  ASSERT_EQ(GUI_objQuery(job.get(), printer, &pointer, 1), QUERY_SUCCESS);
  EXPECT_EQ(valueTextOf(GetDPAHandle(pointer->query, pointer->instance), 244), "p2");
  GUI_FreeObjectPointer(testStatus(), pointer);
}

TEST(OperationsTest, ModifyOrSetRequestByClassAndModifyOperations) {
  struct Case {
    const char* what;
    ObjectKind kind;
    RequestType type;
  };
  // Jobs and documents are changed with a modify request, queues and printers with a set request.
  const Case cases[] = {{"job", KIND_JOB, REQUEST_MODIFY},
                        {"document", KIND_DOCUMENT, REQUEST_MODIFY},
                        {"queue", KIND_QUEUE, REQUEST_SET},
                        {"printer", KIND_LOGICAL_PRINTER, REQUEST_SET}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    OwnedInstance object(namedInstance("alpha", "p1", row.kind));
    RequestHandle request = nullptr;
    ASSERT_EQ(ModifyObject(&request, object.get()), PS_OK);
    EXPECT_EQ(CC_GetRequestType(request), row.type);
    ObjectClass resultClass = -1;
    CC_GetResultClass(request, &resultClass);
    EXPECT_EQ(resultClass, object->objectClass);
    CC_CloseRequest(&request);
  }
  RequestHandle request = reinterpret_cast<RequestHandle>(1);
  EXPECT_EQ(ModifyObject(&request, nullptr), GUI_NO_OBJECT);
  EXPECT_EQ(request, nullptr);

  // Each attribute carries its operation; a default has no value.
  OwnedInstance job(jobInstance("alpha", 1));
  ASSERT_EQ(ModifyObject(&request, job.get()), PS_OK);
  AttrValue* name = simpleName("renamed");
  EXPECT_EQ(ModifyReplaceAttr(request, 133, CLASS_JOB, name, SYNTAX_SIMPLE_NAME), PS_OK);
  EXPECT_EQ(ModifySetAttrToDefault(request, 245, CLASS_JOB, SYNTAX_CARDINAL), PS_OK);
  // This must come before CC_GetValueIncr, which steps through the values of the attribute found
  // here. For 245 the first step already gives PS_END, so the default was stored without a value.
  EXPECT_EQ(CC_FindAttributeType(request, GROUP_REQUEST, CLASS_JOB, 245), PS_OK);
  AttrValue* value = nullptr;
  EXPECT_EQ(CC_GetValueIncr(request, &value), PS_END);
  CC_CloseRequest(&request);
}

}  // namespace
