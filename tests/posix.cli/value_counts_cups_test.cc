// Attributes that take one value, as pdset, pdmod and spoolcmd change them:
// extra values, an add to a value held and a removal of a value not held
// are refused with a message naming the attribute, and the value stored on
// the scheduler stays; what can be done exactly is done.
#include <gtest/gtest.h>

#include <functional>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

// One step on one object, in order: each starts from what the step before
// left on the server.
struct ChangeStep {
  const char* expression;
  int exitStatus;
  const char* stored;   // the value on the server afterwards
  std::string message;  // part of standard error ("" for none)
};

void runSteps(const char* command, const std::string& operand, const std::vector<ChangeStep>& steps,
              const std::function<std::string()>& stored) {
  for (const ChangeStep& step : steps) {
    SCOPED_TRACE(step.expression);
    const auto result = runCommand(command, {"-x", step.expression, operand});
    EXPECT_EQ(result.exitStatus, step.exitStatus) << describe(result);
    EXPECT_EQ(stored(), step.stored) << describe(result);
    if (!step.message.empty()) {
      EXPECT_NE(result.err.find(step.message), std::string::npos) << describe(result);
    } else {
      EXPECT_EQ(result.err, "");
    }
  }
}

TEST(ValueCounts, APrintersLocationTakesOneValue) {
  const auto location = [] { return clitest::printerAttributes("alpha", "p1", {"printer-location"})["printer-location"]; };
  const std::vector<ChangeStep> steps = {
      {"printer-locations='Room 1B'", 0, "Room 1B", ""},
      {"printer-locations+=more", 1, "Room 1B", "Attribute printer-locations of p1 takes one value."},
      {"printer-locations-=2", 1, "Room 1B", "Attribute printer-locations of p1 does not hold that value."},
      {"printer-locations=Room 2", 1, "Room 1B", "2 values were given: \"Room\", \"2\"."},
      {"printer-locations-='Room 1B'", 0, "", ""},
      {"printer-locations+=more", 0, "more", ""},
  };
  runSteps("pdset", "alpha:p1", steps, location);
  // What is held is read whatever the report asks for.
  const auto result = runCommand("pdset", {"-r", "none", "-x", "printer-locations+=again", "alpha:p1"});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_EQ(location(), "more");
}

TEST(ValueCounts, AJobsNameTakesOneValue) {
  const int job = clitest::makeHeldJob("alpha", "p1", "report");
  ASSERT_GT(job, 0);
  const auto name = [job] { return clitest::jobAttributes("alpha", job, {"job-name"})["job-name"]; };
  const std::vector<ChangeStep> steps = {
      {"job-name=a b c", 1, "report", "3 values were given: \"a\", \"b\", \"c\"."},
      {"job-name=x #c", 1, "report", "2 values were given: \"x\", \"#c\"."},
      {"job-name+=x", 1, "report", "It holds \"report\" and cannot take another"},
      {"job-name-=other", 1, "report", "does not hold that value"},
      {"job-name='a b c'", 0, "a b c", ""},
  };
  runSteps("pdmod", "alpha:" + std::to_string(job), steps, name);
}

TEST(ValueCounts, PrintRefusesExtraValuesAndMakesNoJob) {
  tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"});
  const auto before = clitest::activeJobs("alpha", "p2");
  tavelin::test::ProgramOptions options;
  options.input = "memo\n";
  const auto result = runCommand("spoolcmd", {"-p", "alpha:p2", "-x", "job-name=a b"}, options);
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find("Attribute job-name of p2 takes one value."), std::string::npos) << describe(result);
  EXPECT_EQ(clitest::activeJobs("alpha", "p2"), before);
}

}  // namespace
