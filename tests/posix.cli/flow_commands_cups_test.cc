// Every command of the table under its own name against a real scheduler:
// what it does to the objects it names, or the plain refusal where CUPS
// cannot do it, and its exit status.
#include <gtest/gtest.h>

#include <functional>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Runs each command as a process against a sandboxed scheduler called alpha, then reads the
// attributes of the printer or job back to see what really changed. Creating the environment in a
// static initialiser registers it before any test runs, and googletest takes ownership of the
// pointer. The tests share the printers p1, p2 and pps, so one that stops or closes a printer has
// to put it back before it ends.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

std::string jobState(int id) { return clitest::jobAttributes("alpha", id, {"job-state"})["job-state"]; }

std::string printerValue(const std::string& printer, const std::string& name) {
  return clitest::printerAttributes("alpha", printer, {name})[name];
}

// Jobs are named server:id, so job 12 gives "alpha:12".
std::string jobOperand(int id) { return "alpha:" + std::to_string(id); }

// Commands that switch a printer one way and back.
struct SwitchCase {
  const char* command;
  const char* printer;
  const char* attribute;
  const char* expected;
};

// The order of the rows matters: each pair switches a printer off and then on, so that p1 ends
// idle and p2 accepting again. With the pairs reversed, the "idle" check would pass on an
// untouched printer, and p1 would stay stopped for the later tests.
const SwitchCase switchCases[] = {
    {"pdpause", "p1", "printer-state", "stopped"},
    {"pdresume", "p1", "printer-state", "idle"},
    {"pddisable", "p2", "printer-is-accepting-jobs", "false"},
    {"pdenable", "p2", "printer-is-accepting-jobs", "true"},
};

TEST(Commands, SwitchPrinters) {
  for (const SwitchCase& c : switchCases) {
    const auto result = runCommand(c.command, {"-c", "printer", std::string("alpha:") + c.printer});
    EXPECT_EQ(result.exitStatus, 0) << c.command << "\n" << describe(result);
    EXPECT_EQ(printerValue(c.printer, c.attribute), c.expected) << c.command;
  }
}

TEST(Commands, SetAPrintersLocation) {
  // The apostrophes hold the blank inside one value and do not reach the printer. The command's
  // attribute is printer-locations, but the scheduler reports printer-location.
  const auto result = runCommand("pdset", {"-c", "printer", "-x", "printer-locations='Room 42'", "alpha:p1"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(printerValue("p1", "printer-location"), "Room 42");
}

TEST(Commands, PauseResumeModifyAndCancelAJob) {
  const int job = clitest::makeHeldJob("alpha", "p2", "to change");
  ASSERT_GT(job, 0);
  auto result = runCommand("pdmod", {"-x", "job-name=changed", jobOperand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-name"})["job-name"], "changed");

  runCommand("pdpause", {"-c", "printer", "alpha:p2"});  // so that the job stays once released
  result = runCommand("pdresume", {jobOperand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(jobState(job), "pending");
  // Without -c the operand is a job, so this holds the job and leaves the printer alone.
  result = runCommand("pdpause", {jobOperand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(jobState(job), "pending-held");
  result = runCommand("pdrm", {jobOperand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(jobState(job), "canceled");
  // Releases p2 for the other tests. The one fatal check comes before the pause, so a failed
  // EXPECT cannot skip this line.
  runCommand("pdresume", {"-c", "printer", "alpha:p2"});
}

TEST(Commands, PromoteAJob) {
  const int job = clitest::makeHeldJob("alpha", "p1", "promote me");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdpromote", {jobOperand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  // 100 is the highest job priority that IPP allows.
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-priority"})["job-priority"], "100");
}

TEST(Commands, CleanAPrinter) {
  const int first = clitest::makeHeldJob("alpha", "pps", "one");
  // With two jobs, a clean that cancels just one of them fails the test.
  const int second = clitest::makeHeldJob("alpha", "pps", "two");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const auto result = runCommand("pdclean", {"-c", "printer", "alpha:pps"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_TRUE(clitest::activeJobs("alpha", "pps").empty());
}

TEST(Commands, CreateAndDeleteAClass) {
  auto result = runCommand("pdcreate", {"-c", "printer", "-x", "printer-associated-printers=p1/device p2/device",
                                        "alpha:c9"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  // The "/device" part of each associated printer is dropped: p1/device becomes the member p1.
  EXPECT_EQ(printerValue("c9", "member-names"), "p1,p2");
  result = runCommand("pddelete", {"-c", "printer", "alpha:c9"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  // A deleted class has no attributes to report, so its name reads as empty.
  EXPECT_EQ(printerValue("c9", "printer-name"), "");
}

// What CUPS cannot do is refused in words, with exit status 1.
TEST(Commands, InterruptAndShutdownAreRefusedInPlainWords) {
  for (const auto& [command, operand] : {std::pair{"pdinterrupt", "alpha:p1"}, std::pair{"pdshutdown", "alpha"}}) {
    const auto result = runCommand(command, {operand});
    EXPECT_EQ(result.exitStatus, 1) << command << "\n" << describe(result);
    EXPECT_NE(result.err.find(operand), std::string::npos) << describe(result);
    EXPECT_NE(result.err.find("CUPS"), std::string::npos) << describe(result);
  }
}

}  // namespace
