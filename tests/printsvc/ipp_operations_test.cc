// Operation, modify and set requests on real jobs and printers: each does
// on the scheduler what its callers expect, or fails with a condition.
#include <algorithm>

#include "ipp_test_helpers.h"

using namespace tavelin::test;

// Starts two CUPS servers for the whole program, alpha for nearly all requests and beta as the
// foreign server of the resubmit test. Tests send a request, then read the object back with a
// separate query, so a success code alone is not enough to pass. They share the printers, so a
// test that pauses or disables one has to put it back; later tests expect to find it idle.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}));

namespace {

// Submits `type` on a job or destination of alpha; the result code.
int operate(RequestType type, AttrValue* identification, ObjectClass objectClass, std::string* conditions = nullptr) {
  Request request(type);
  request.target("alpha", identification);
  CC_SetResultClass(request, objectClass);
  int result = CC_SubmitRequest(request);
  // The text is copied here because the request ends with this function.
  if (conditions) *conditions = request.conditions();
  return result;
}

// One attribute of one object of alpha, as text ("<gone>" when the query fails).
std::string read(AttrValue* identification, ObjectClass objectClass, AttributeIdentifier id) {
  Request query(REQUEST_QUERY);
  query.target("alpha", identification);
  CC_SetResultClass(query, objectClass);
  query.request({id});
  // A failure of any kind gives "<gone>", not only a missing object. Tests that expect it
  // therefore rely on the same query working while the object exists.
  if (CC_SubmitRequest(query) != PS_OK) return "<gone>";
  if (CC_GetObjectInstance(query, nullptr, nullptr) != PS_OK) return "<none>";
  return query.value(id);
}

// Gives the text of the state, such as "held", "pending" or "cancelled", or "<gone>" once the job
// can no longer be queried.
std::string jobState(int job) { return read(jobIdentification(job), CLASS_JOB, 248); }
std::string printerState(const char* name) { return read(nameIdentification(name), CLASS_PRINTER, 654); }

TEST(IppOperationsTest, JobOperations) {
  int job = makeHeldJob("alpha", "p1");
  EXPECT_EQ(jobState(job), "held");  // the registry's text of 255
  // Pausing a job that is already held succeeds and changes nothing.
  EXPECT_EQ(operate(REQUEST_PAUSE, jobIdentification(job), CLASS_JOB), PS_OK);
  EXPECT_EQ(jobState(job), "held");
  // The first cancel ends the job but keeps its record, so its state can still be read.
  EXPECT_EQ(operate(REQUEST_CANCEL, jobIdentification(job), CLASS_JOB), PS_OK);
  EXPECT_EQ(jobState(job), "cancelled");
  // A finished job is removed by a second cancel.
  EXPECT_EQ(operate(REQUEST_CANCEL, jobIdentification(job), CLASS_JOB), PS_OK);
  EXPECT_EQ(jobState(job), "<gone>");

  // A delete does in one step what took two cancels above: a held job goes straight to "<gone>".
  int other = makeHeldJob("alpha", "p1");
  EXPECT_EQ(operate(REQUEST_DELETE, jobIdentification(other), CLASS_JOB), PS_OK);
  EXPECT_EQ(jobState(other), "<gone>");
}

TEST(IppOperationsTest, ResumeReleasesAHeldJob) {
  ASSERT_EQ(operate(REQUEST_PAUSE, nameIdentification("pps"), CLASS_PRINTER), PS_OK);  // keeps it from printing
  int job = makeHeldJob("alpha", "pps");
  EXPECT_EQ(operate(REQUEST_RESUME, jobIdentification(job), CLASS_JOB), PS_OK);
  // The job is released but cannot start on the paused printer, which makes "pending" a steady
  // state to check.
  EXPECT_EQ(jobState(job), "pending");
  EXPECT_EQ(operate(REQUEST_RESUME, nameIdentification("pps"), CLASS_PRINTER), PS_OK);
  // The result is ignored, because the resumed printer may have taken or finished the job by now.
  operate(REQUEST_CANCEL, jobIdentification(job), CLASS_JOB);
}

// The job made second must come before the first in the printer's list. Only their relative places
// are compared, since p2 may hold jobs of other tests.
TEST(IppOperationsTest, PromotePutsAJobFirst) {
  int first = makeHeldJob("alpha", "p2", "first");
  int second = makeHeldJob("alpha", "p2", "second");
  std::string conditions;
  ASSERT_EQ(operate(REQUEST_PROMOTE, jobIdentification(second), CLASS_JOB, &conditions), PS_OK) << conditions;
  Request list(REQUEST_LIST);
  list.target("alpha", nameIdentification("p2"));
  CC_SetResultClass(list, CLASS_JOB);
  list.request({1057});
  ASSERT_EQ(CC_SubmitRequest(list), PS_OK);
  auto jobs = list.instances();
  // Gives the place in the list, or the list's size when the job is missing, so a lost second job
  // fails the comparison.
  auto at = [&](int id) { return std::find(jobs.begin(), jobs.end(), "alpha:" + std::to_string(id)) - jobs.begin(); };
  EXPECT_LT(at(second), at(first));
}

TEST(IppOperationsTest, PrinterAndQueueOperations) {
  struct Case {
    RequestType type;
    const char* object;
    ObjectClass objectClass;
    AttributeIdentifier readId;
    const char* readOn;
    const char* expected;
  };
  // The rows depend on their order: each pause or disable is followed by the row that undoes it,
  // so p2 ends idle and enabled. The object acted on and the object read can differ: disabling
  // p2/queue is checked through 869 of p2.
  const Case cases[] = {
      {REQUEST_PAUSE, "p2", CLASS_PRINTER, 654, "p2", "paused"},
      {REQUEST_RESUME, "p2", CLASS_PRINTER, 654, "p2", "idle"},
      {REQUEST_DISABLE, "p2/queue", CLASS_QUEUE, 869, "p2", "false"},
      {REQUEST_ENABLE, "p2/queue", CLASS_QUEUE, 869, "p2", "true"},
      {REQUEST_DISABLE, "p2", CLASS_PRINTER, 869, "p2", "false"},
      {REQUEST_ENABLE, "p2", CLASS_PRINTER, 869, "p2", "true"},
      {REQUEST_DISABLE, "p2/device", CLASS_PRINTER, 869, "p2/device", "false"},
      {REQUEST_ENABLE, "p2/device", CLASS_PRINTER, 869, "p2/device", "true"},
      {REQUEST_PAUSE, "p2/queue", CLASS_QUEUE, 107, "p2/queue", "paused"},
      {REQUEST_RESUME, "p2/queue", CLASS_QUEUE, 107, "p2/queue", "ready"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::to_string(row.type) + " " + row.object);
    std::string conditions;
    EXPECT_EQ(operate(row.type, nameIdentification(row.object), row.objectClass, &conditions), PS_OK) << conditions;
    // The class for the query follows from the name: "p2/queue" is read as a queue, while "p2" and
    // "p2/device" are read as printers.
    ObjectClass readClass = std::string(row.readOn).ends_with("/queue") ? CLASS_QUEUE : CLASS_PRINTER;
    EXPECT_EQ(read(nameIdentification(row.readOn), readClass, row.readId), row.expected);
  }
}

TEST(IppOperationsTest, APauseMessageIsKeptAndAPauseAtJobEndRefused) {
  Request pause(REQUEST_PAUSE);
  pause.target("alpha", nameIdentification("p2"));
  CC_SetResultClass(pause, CLASS_PRINTER);
  // The message travels as an attribute of the pause request and is read back from the printer as
  // 721.
  ASSERT_EQ(DPASetAttributeType(pause, "message", "down for service", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  ASSERT_EQ(CC_SubmitRequest(pause), PS_OK) << pause.conditions();
  EXPECT_EQ(read(nameIdentification("p2"), CLASS_PRINTER, 721), "down for service");
  // The printer has to be idle again before the next request, or the last check could not show
  // that the refused pause left it alone.
  EXPECT_EQ(operate(REQUEST_RESUME, nameIdentification("p2"), CLASS_PRINTER), PS_OK);

  Request atEnd(REQUEST_PAUSE);
  atEnd.target("alpha", nameIdentification("p2"));
  CC_SetResultClass(atEnd, CLASS_PRINTER);
  ASSERT_EQ(DPASetAttributeType(atEnd, "pause-at-job-end", "true", DPA_FORM_VALUE_OID, MODIFY_REPLACE), PS_OK);
  // Pausing at the end of a job is refused with a reason. It is not turned into an immediate
  // pause, which the idle state below confirms.
  EXPECT_EQ(CC_SubmitRequest(atEnd), PS_UNSUPPORTED);
  EXPECT_NE(atEnd.conditions().find("end of its current job"), std::string::npos);
  EXPECT_EQ(printerState("p2"), "idle");
}

// The job ends as "<gone>" and not as "cancelled": cleaning removes the record too.
TEST(IppOperationsTest, CleanRemovesEveryJobOfADestination) {
  int job = makeHeldJob("alpha", "p2");
  std::string conditions;
  EXPECT_EQ(operate(REQUEST_CLEAN, nameIdentification("p2"), CLASS_PRINTER, &conditions), PS_OK) << conditions;
  EXPECT_EQ(jobState(job), "<gone>");
}

TEST(IppOperationsTest, ResubmitMovesWithinItsServerOnly) {
  int job = makeHeldJob("alpha", "p1");
  Request move(REQUEST_RESUBMIT);
  move.target("alpha", jobIdentification(job));
  CC_SetResultClass(move, CLASS_JOB);
  // The new printer is given as attribute 244. The job keeps its number, so the same
  // identification reads it afterwards.
  CC_SetAttributeType(move, CLASS_JOB, 244, simpleName("p2"), nullptr);
  ASSERT_EQ(CC_SubmitRequest(move), PS_OK) << move.conditions();
  EXPECT_EQ(read(jobIdentification(job), CLASS_JOB, 244), "p2");

  // As the windows name it: the printer first, then the job moved.
  Request back(REQUEST_RESUBMIT);
  // Two targets and no 244: the first names the destination and the second the job, so their order
  // matters.
  back.target("alpha", nameIdentification("pps"));
  back.target("alpha", jobIdentification(job));
  CC_SetResultClass(back, CLASS_JOB);
  ASSERT_EQ(CC_SubmitRequest(back), PS_OK) << back.conditions();
  EXPECT_EQ(read(jobIdentification(job), CLASS_JOB, 244), "pps");

  Request away(REQUEST_RESUBMIT);
  away.target("alpha", jobIdentification(job));
  CC_SetResultClass(away, CLASS_JOB);
  // The prefix "beta:" names a printer on the other server. The move is refused before anything
  // changes, so the job is still on pps.
  CC_SetAttributeType(away, CLASS_JOB, 244, simpleName("beta:p1"), nullptr);
  EXPECT_EQ(CC_SubmitRequest(away), PS_UNSUPPORTED);
  EXPECT_NE(away.conditions().find("its own server"), std::string::npos);
  EXPECT_EQ(read(jobIdentification(job), CLASS_JOB, 244), "pps");
}

TEST(IppOperationsTest, InterruptAndShutdownFailWithTheReason) {
  struct Case {
    RequestType type;
    const char* words;
  };
  // Each refusal is checked for its own words, so that one general message for both would fail.
  const Case cases[] = {{REQUEST_INTERRUPT, "cannot interrupt"}, {REQUEST_SHUTDOWN, "cannot shut down"}};
  for (const Case& row : cases) {
    std::string conditions;
    EXPECT_EQ(operate(row.type, nameIdentification("p1"), CLASS_PRINTER, &conditions), PS_UNSUPPORTED);
    EXPECT_NE(conditions.find(row.words), std::string::npos) << conditions;
  }
  std::string conditions;
  // With no identification the pause is aimed at the whole server, which is refused as well.
  EXPECT_EQ(operate(REQUEST_PAUSE, nullptr, CLASS_SERVER, &conditions), PS_UNSUPPORTED);
  EXPECT_NE(conditions.find("server-wide"), std::string::npos) << conditions;
}

// A class is created from the devices of its members, can be queried like a printer, and is
// deleted at the end so that c9 does not turn up in later lists.
TEST(IppOperationsTest, CreateAndDeleteAClass) {
  Request create(REQUEST_CREATE);
  create.target("alpha", nameIdentification("c9"));
  CC_SetResultClass(create, CLASS_PRINTER);
  AttrValue* member = nullptr;
  CC_AVCreateDistNameStringText(testStatus(), &member, "p1/device");
  // The first member is set as the value of 655. CC_AppendValue names no attribute and adds to
  // this one, so it has to follow directly.
  CC_SetAttributeType(create, CLASS_PRINTER, 655, member, nullptr);
  AttrValue* second = nullptr;
  CC_AVCreateDistNameStringText(testStatus(), &second, "p2/device");
  CC_AppendValue(create, second);
  ASSERT_EQ(CC_SubmitRequest(create), PS_OK) << create.conditions();
  EXPECT_EQ(read(nameIdentification("c9"), CLASS_PRINTER, 649), "c9");

  std::string conditions;
  // Without members the request would mean a plain printer. That is refused with a text about the
  // device.
  EXPECT_EQ(operate(REQUEST_CREATE, nameIdentification("p9"), CLASS_PRINTER, &conditions), PS_UNSUPPORTED);
  EXPECT_NE(conditions.find("device"), std::string::npos) << conditions;

  EXPECT_EQ(operate(REQUEST_DELETE, nameIdentification("c9"), CLASS_PRINTER, &conditions), PS_OK) << conditions;
  EXPECT_EQ(read(nameIdentification("c9"), CLASS_PRINTER, 649), "<gone>");
}

TEST(IppOperationsTest, ModifyAJobAndCheckValuesFirst) {
  int job = makeHeldJob("alpha", "p1", "before");
  Request modify(REQUEST_MODIFY);
  modify.target("alpha", jobIdentification(job));
  CC_SetResultClass(modify, CLASS_JOB);
  CC_SetAttributeType(modify, CLASS_JOB, 133, simpleName("after"), nullptr);
  ASSERT_EQ(CC_SubmitRequest(modify), PS_OK) << modify.conditions();
  EXPECT_EQ(read(jobIdentification(job), CLASS_JOB, 133), "after");

  // CUPS would store copies 0; the library checks copies-supported first.
  Request bad(REQUEST_MODIFY);
  bad.target("alpha", jobIdentification(job));
  CC_SetResultClass(bad, CLASS_JOB);
  AttrValue* profile = nullptr;
  // The count is passed by address and the other parts of the profile are null, so copies is the
  // only part given. The 0 is a real value here, not a missing one.
  long copies = 0;
  CC_AVCreateResultsProfile(testStatus(), &profile, nullptr, nullptr, nullptr, &copies, nullptr);
  CC_SetAttributeType(bad, CLASS_JOB, 1059, profile, nullptr);
  EXPECT_EQ(CC_SubmitRequest(bad), PS_SERVER_ERROR);
  EXPECT_NE(bad.conditions().find("copies"), std::string::npos);

  // Releasing through job-hold False, as the windows do.
  Request release(REQUEST_MODIFY);
  release.target("alpha", jobIdentification(job));
  CC_SetResultClass(release, CLASS_JOB);
  AttrValue* no = nullptr;
  CC_AVCreateBoolean(testStatus(), &no, 0);
  CC_SetAttributeType(release, CLASS_JOB, 239, no, nullptr);
  EXPECT_EQ(CC_SubmitRequest(release), PS_OK) << release.conditions();
  // Only "not held" can be checked: p1 is not paused, so the released job may be waiting, printing
  // or finished when it is read.
  EXPECT_NE(jobState(job), "held");
}

TEST(IppOperationsTest, SetPrinterDescriptionAndDefaults) {
  Request set(REQUEST_SET);
  set.target("alpha", nameIdentification("p1"));
  CC_SetResultClass(set, CLASS_PRINTER);
  AttrValue* info = nullptr;
  // The 10 is the length of "Front desk" and must change along with the text.
  CC_AVCreateDescriptor(testStatus(), &info, 5, "Front desk", 10);
  CC_SetAttributeType(set, CLASS_PRINTER, 105, info, nullptr);
  ASSERT_EQ(CC_SubmitRequest(set), PS_OK) << set.conditions();
  EXPECT_EQ(read(nameIdentification("p1"), CLASS_PRINTER, 105), "Front desk");

  Request defaults(REQUEST_SET);
  defaults.target("alpha", nameIdentification("p1/initial-job"));
  CC_SetResultClass(defaults, CLASS_INITIAL_JOB);
  AttrValue* profile = nullptr;
  // Two copies differ from a single one, so the read-back shows that the new default was stored.
  long copies = 2;
  CC_AVCreateResultsProfile(testStatus(), &profile, nullptr, nullptr, nullptr, &copies, nullptr);
  CC_SetAttributeType(defaults, CLASS_INITIAL_JOB, 1059, profile, nullptr);
  ASSERT_EQ(CC_SubmitRequest(defaults), PS_OK) << defaults.conditions();
  Request query(REQUEST_QUERY);
  query.target("alpha", nameIdentification("p1/initial-job"));
  CC_SetResultClass(query, CLASS_INITIAL_JOB);
  ASSERT_EQ(CC_SubmitRequest(query), PS_OK);
  ASSERT_EQ(CC_GetObjectInstance(query, nullptr, nullptr), PS_OK);
  // The profile has several parts, so it is fetched as a value and not as text. From here on this
  // variable hides the function read() in the test.
  AttrValue* read = nullptr;
  ASSERT_EQ(CC_FindAttributeType(query, GROUP_OBJECT, CLASS_ANY, 1059), PS_OK);
  ASSERT_EQ(CC_GetValueIncr(query, &read), PS_OK);
  long* readCopies = nullptr;
  CC_AVGetResultsProfile(testStatus(), read, nullptr, nullptr, nullptr, &readCopies, nullptr);
  // The count comes back through a pointer that stays null when the profile has none, so it is
  // checked before use. Both the count and the value are released below, each with its own call.
  ASSERT_NE(readCopies, nullptr);
  EXPECT_EQ(*readCopies, 2);
  CC_AVFree(readCopies);
  CC_AVDel(testStatus(), read);
}

// After a set or an operation the request holds the object acted on, read
// back with the requested attributes; the preset brief (4101), whose table
// is the caller's, reads it whole.
TEST(IppOperationsTest, SetAndOperationsGiveTheObjectAfterwards) {
  // The pause row leaves pps paused for the resume row after it, so these two must stay in this
  // order. Set and operations are each tried once with named attributes and once with the preset.
  const struct {
    RequestType type;
    const char* object;
    bool briefPreset;
    AttributeIdentifier readId;
    const char* expected;
  } cases[] = {
      {REQUEST_SET, "pps", false, 650, "Room 7"},
      {REQUEST_SET, "pps", true, 650, "Room 7"},
      {REQUEST_PAUSE, "pps", false, 654, "paused"},
      {REQUEST_RESUME, "pps", true, 654, "idle"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.type) + " " + row.object + (row.briefPreset ? " brief" : ""));
    Request request(row.type);
    request.target("alpha", nameIdentification(row.object));
    CC_SetResultClass(request, CLASS_PRINTER);
    if (row.briefPreset) request.request({4101});
    else request.request({649, 654, 650});
    if (row.type == REQUEST_SET) {
      AttrValue* location = nullptr;
      CC_AVCreateText(testStatus(), &location, 5, "Room 7", 6);
      CC_SetAttributeType(request, CLASS_PRINTER, 650, location, nullptr);
    }
    ASSERT_EQ(CC_SubmitRequest(request), PS_OK) << request.conditions();
    // The result is there without a second query: one object, the one acted on, in its new state.
    EXPECT_EQ(request.instances(), std::vector<std::string>{std::string("alpha:") + row.object});
    ASSERT_EQ(CC_GetObjectInstance(request, nullptr, nullptr), PS_OK);
    EXPECT_EQ(request.value(649), row.object);
    EXPECT_EQ(request.value(row.readId), row.expected);
  }
}

// Runs one request as another test account through the helper program.
std::string asUser(const std::string& user, RequestType type, const std::string& object) {
  // The request runs in a process of its own because the user belongs to the process. The
  // environment variable carries the request type as a number, the server and the object, and the
  // helper's printed output is returned for the caller to search.
  ProgramOptions options;
  options.user = user;
  options.setEnv["TAVELIN_TEST_ACTION"] = std::to_string(type) + " alpha " + object;
  ProgramResult result = runProgram({binDir() + "/../tests/printsvc_ipp_user_helper_test"}, options);
  return result.out;
}

TEST(IppOperationsTest, OtherUsersAreRefused) {
  int job = makeHeldJob("alpha", "p1", "roots");
  // alice does not own this job, so the cancel must fail with -61 and the words "not allowed". The
  // state is then read to show that the job was not touched.
  std::string out = asUser("alice", REQUEST_CANCEL, std::to_string(job));
  EXPECT_NE(out.find("result -61"), std::string::npos) << out;
  EXPECT_NE(out.find("not allowed"), std::string::npos) << out;
  EXPECT_EQ(jobState(job), "held");

  out = asUser("bob", REQUEST_PAUSE, "p1");
  EXPECT_NE(out.find("result -61"), std::string::npos) << out;
  // Relies on earlier tests having resumed p1 if they paused it.
  EXPECT_EQ(printerState("p1"), "idle");

  // Her own job she may cancel; carol administers.
  int hers = makeHeldJob("alpha", "p1", "alice-job", "alice");
  out = asUser("alice", REQUEST_CANCEL, std::to_string(hers));
  EXPECT_NE(out.find("result 0"), std::string::npos) << out;
  // This is the job that alice was refused, so the same request on the same object now succeeds
  // only because of who sends it.
  out = asUser("carol", REQUEST_CANCEL, std::to_string(job));
  EXPECT_NE(out.find("result 0"), std::string::npos) << out;
}

}  // namespace
