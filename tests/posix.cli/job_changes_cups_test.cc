// What pdrm and pdmod do to a job on the scheduler, checked with the
// scheduler's own answers: cancelling with and without a retention period,
// and the changes a job that has not printed takes.
#include <gtest/gtest.h>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

std::string jobOperand(int id) { return "alpha:" + std::to_string(id); }

std::string jobState(int id) { return clitest::jobAttributes("alpha", id, {"job-state"})["job-state"]; }

// Cancel: a period of 0 leaves nothing of the job, none leaves it in the
// history, any other period is refused and the job stays as it was.
struct CancelCase {
  const char* name;
  std::vector<std::string> options;
  int exitStatus;
  const char* state;  // "" when the server no longer knows the job
};

TEST(JobChanges, CancelKeepsOrPurgesTheJobAsThePeriodSays) {
  const CancelCase cases[] = {
      {"no_period", {}, 0, "canceled"},
      {"period_zero_purges", {"-r", "0"}, 0, ""},
      {"other_period_refused", {"-r", "300"}, 1, "pending-held"},
  };
  for (const CancelCase& c : cases) {
    const int job = clitest::makeHeldJob("alpha", "p1", c.name);
    ASSERT_GT(job, 0) << c.name;
    std::vector<std::string> args = c.options;
    args.push_back(jobOperand(job));
    const auto result = runCommand("pdrm", args);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.name << "\n" << describe(result);
    EXPECT_EQ(jobState(job), c.state) << c.name;
  }
}

// pdrm of something that is no job: the message says that no such job
// exists and how jobs are named, and nothing on the server changes.
struct NoJobCase {
  std::string operand;
  std::string detail;
};

TEST(JobChanges, CancelOfSomethingThatIsNoJobSaysHowJobsAreNamed) {
  const int job = clitest::makeHeldJob("alpha", "p1", "stays");
  ASSERT_GT(job, 0);
  const NoJobCase cases[] = {
      {"alpha:p1-" + std::to_string(job),
       "Jobs are named server:id: the job that CUPS calls p1-" + std::to_string(job) + " is alpha:" +
           std::to_string(job) + "."},
      {"alpha:p1", "Jobs are named server:id, with the number the server gave the job (such as alpha:12)."},
      {"alpha:nosuch", "Jobs are named server:id"},
  };
  for (const NoJobCase& c : cases) {
    const auto result = runCommand("pdrm", {c.operand});
    EXPECT_EQ(result.exitStatus, 1) << c.operand << "\n" << describe(result);
    const std::string name = c.operand.substr(c.operand.find(':') + 1);
    EXPECT_NE(result.err.find("There is no job \"" + name + "\"."), std::string::npos) << describe(result);
    EXPECT_NE(result.err.find(c.detail), std::string::npos) << describe(result);
  }
  EXPECT_EQ(jobState(job), "pending-held");
}

}  // namespace
