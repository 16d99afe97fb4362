// The list load as the windows run it, over three real schedulers: one
// submission per step, answers of at most the count limit, server after
// server; a server that does not answer is reported and skipped.
#include "query_test_support.h"
#include "gui_list_load.h"
#include "gui_operations.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta", "gamma"}));

namespace {

struct Collected {
  std::vector<std::string> objects;
  std::vector<size_t> answerSizes;  // objects per step
  std::vector<std::string> failures;
};

void onObject(void* data, RequestHandle, ObjectInstance* object) {
  static_cast<Collected*>(data)->objects.push_back(instanceText(object));
  API__FreeObjectInstance(testStatus(), object);
}

void onFailure(void* data, RequestHandle request, int status) {
  AttrValue* server = nullptr;
  CC_GetRequestServer(request, &server);
  static_cast<Collected*>(data)->failures.push_back(valueText(server) + " " + std::to_string(status) + " " +
                                                    conditionsOf(request));
  CC_AVDel(testStatus(), server);
}

// Loads the job list of every server to its end; the steps it took.
int loadJobs(Collected& collected, long countLimit) {
  Query* query = nullptr;
  const AttributeIdentifier attributes[] = {133, 1057};
  EXPECT_EQ(GUI_classQuerySetup(testStatus(), CLASS_JOB, nullptr, nullptr, attributes, 2, nullptr, &query),
            QUERY_SUCCESS);
  OwnedQuery owned(query);
  const ListLoadHandlers handlers{onObject, onFailure, &collected};
  int steps = 0;
  for (;;) {
    const size_t before = collected.objects.size();
    const int result = ListLoadStep(query, KIND_JOB, countLimit, 30, &handlers);
    if (result == QUERY_NOTHING_TO_SUBMIT) break;
    EXPECT_EQ(result, QUERY_SUCCESS);
    collected.answerSizes.push_back(collected.objects.size() - before);
    if (++steps > 10000) break;
  }
  return steps;
}

TEST(QueryListLoadTest, TwoThousandJobsOnThreeServersArriveCompleteAndInOrder) {
  std::vector<std::string> expected;
  const std::pair<const char*, int> made[] = {{"alpha", 700}, {"beta", 650}, {"gamma", 650}};
  for (const auto& [server, count] : made)
    for (int id : makeHeldJobs(server, "p1", count, "load")) expected.push_back(std::string(server) + ":" +
                                                                                 std::to_string(id));
  ASSERT_EQ(expected.size(), 2000u);

  Collected collected;
  const int steps = loadJobs(collected, 10);
  EXPECT_TRUE(collected.failures.empty()) << ::testing::PrintToString(collected.failures);
  EXPECT_EQ(collected.objects, expected);
  for (size_t size : collected.answerSizes) EXPECT_LE(size, 10u);
  // 200 full answers, and each server's closing answer.
  EXPECT_EQ(steps, 203);
}

TEST(QueryListLoadTest, AServerThatDoesNotAnswerIsReportedAndSkipped) {
  Collected before;
  loadJobs(before, 100);
  ASSERT_TRUE(CupsSandbox::current()->stopServer("beta"));
  Collected collected;
  loadJobs(collected, 100);
  ASSERT_TRUE(CupsSandbox::current()->startServer("beta"));
  ASSERT_EQ(collected.failures.size(), 1u);
  EXPECT_EQ(collected.failures[0].rfind("beta ", 0), 0u) << collected.failures[0];
  EXPECT_NE(collected.failures[0].find("does not answer"), std::string::npos) << collected.failures[0];
  // Every job of alpha and gamma arrived, none of beta's.
  std::vector<std::string> others;
  for (const std::string& object : before.objects)
    if (object.rfind("beta:", 0) != 0) others.push_back(object);
  EXPECT_EQ(collected.objects, others);
}

}  // namespace
