// Operands in a name space of two servers: "server:object" picks the
// server, a bare job id is ambiguous, and each operand is its own request.
#include <gtest/gtest.h>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Starts two sandbox servers and checks how operands are matched to them. Reports are compared as
// text, while the refused cancel is also checked against the state the job still has on its
// server. The jobs are made on beta, the second server, so a command that simply took the first
// one would not pass.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha", "beta"}));

TEST(TwoServers, EachServerOperandIsReportedOnItsOwn) {
  const auto result = runCommand("pdls", {"-g", "-c", "server", "alpha", "beta"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  const auto lines = clitest::lines(result.out);
  ASSERT_EQ(lines.size(), 4u) << result.out;
  EXPECT_EQ(lines[0].rfind("alpha ", 0), 0u) << result.out;
  EXPECT_EQ(lines[2].rfind("beta ", 0), 0u) << result.out;
}

TEST(TwoServers, TheServerPartChoosesTheServer) {
  const int job = clitest::makeHeldJob("beta", "p1", "on beta");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdq", {"-g", "-r", "job-name", "beta:" + std::to_string(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(result.out, "\"on beta\"  \n\n");
}

TEST(TwoServers, ABareJobIdIsRefusedByName) {
  const int job = clitest::makeHeldJob("beta", "p1", "which server");
  ASSERT_GT(job, 0);
  const std::string operand = std::to_string(job);
  const auto result = runCommand("pdrm", {operand});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find(operand), std::string::npos) << describe(result);
  // An error message is not enough: the job must still be held, which shows that the refused
  // command did not cancel it.
  EXPECT_EQ(clitest::jobAttributes("beta", job, {"job-state"})["job-state"], "pending-held");
}

}  // namespace
