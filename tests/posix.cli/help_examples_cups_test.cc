// Every example in the commands' help texts (-h) works as printed: each is
// taken from the help itself, run on the sandbox, and its effect checked on
// the scheduler.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Reads the examples out of each command's help with helpExamples, looks up the row of the runs
// table for that command and option, and lets the row's check run the example and compare the
// result with the scheduler. The match is tested both ways: an example without a row fails, and so
// does a row whose example has left the help. The checks share printer p2, which SetUpTestSuite
// stops and gives one held and one pending job, so they count its jobs afresh instead of assuming
// a number.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

const char* const commands[] = {"pdclean",  "pdcreate", "pddelete", "pddisable", "pdenable", "pdinterrupt",
                                "pdls",     "pdmod",    "pdpause",  "pdpromote", "pdq",      "pdresubmit",
                                "pdresume", "pdrm",     "pdset",    "pdshutdown", "spoolcmd"};

// The examples of one command's help: "-LETTER" -> the text in apostrophes
// after "such as" on the option's line.
std::map<std::string, std::string> helpExamples(const std::string& command) {
  // The key is the first dash on the line and the character after it, so the option must come
  // before any other dash. A line such as "-x LIST such as 'copies=2'" gives "-x" -> "copies=2". A
  // second example for the same option would replace the first.
  std::map<std::string, std::string> examples;
  for (const std::string& line : clitest::lines(runCommand(command, {"-h"}).out)) {
    const size_t such = line.find("such as '");
    const size_t dash = line.find('-');
    if (such == std::string::npos || dash == std::string::npos || dash + 1 >= line.size()) continue;
    // 9 is the length of "such as '", so start is the first character inside the apostrophes.
    const size_t start = such + 9, end = line.find('\'', start);
    if (end == std::string::npos) continue;
    examples[line.substr(dash, 2)] = line.substr(start, end - start);
  }
  return examples;
}

std::string jobValue(int job, const std::string& name) { return clitest::jobAttributes("alpha", job, {name})[name]; }

// The job identifiers of a report made with "-g -r job-identifier", whose
// lines name the jobs as alpha:ID.
std::set<int> listedIds(const std::string& out) {
  std::set<int> ids;
  // Headings and blank lines lack the prefix and are skipped. "alpha:" has 6 characters, and stoi
  // stops at the first character that is no digit, so "alpha:12  " gives 12.
  for (const std::string& line : clitest::lines(out))
    if (line.rfind("alpha:", 0) == 0) ids.insert(std::stoi(line.substr(6)));
  return ids;
}

class HelpExamples : public ::testing::Test {
 protected:
  // On p2 (stopped) a held job and a pending one.
  static void SetUpTestSuite() {
    // The printer is stopped before the second job is released. Otherwise that job could print and
    // would no longer be pending when the test looks.
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"});
    held_ = clitest::makeHeldJob("alpha", "p2", "held");
    pending_ = clitest::makeHeldJob("alpha", "p2", "pending");
    tavelin::test::runProgram({"/usr/bin/lp", "-i", std::to_string(pending_), "-H", "resume"});
  }
  // Static because SetUpTestSuite runs without an object. It also lets the checks below use them
  // without capturing anything.
  static int held_, pending_;
};
int HelpExamples::held_ = 0;
int HelpExamples::pending_ = 0;

// How each example is run (its text at EXAMPLE) and what it must do.
struct ExampleRun {
  const char* command;
  const char* option;
  std::function<void(const std::string& example)> check;
};

TEST_F(HelpExamples, EachExampleWorksAsPrinted) {
  ASSERT_GT(held_, 0);
  ASSERT_EQ(jobValue(pending_, "job-state"), "pending");
  const clitest::ScratchFolder folder("spoolcmd-help");
  const std::string document = folder.file("report.txt", "report\n");
  // The order of the rows does not matter: the loop below follows the commands and their options.
  const ExampleRun runs[] = {
      {"pdmod", "-x",
       [](const std::string& example) {
         // A job of its own, since renaming one of the shared jobs would break the pdq row, which
         // expects the name "held".
         const int job = clitest::makeHeldJob("alpha", "p1", "to change");
         const auto result = runCommand("pdmod", {"-x", example, "alpha:" + std::to_string(job)});
         EXPECT_EQ(result.exitStatus, 0) << describe(result);
         EXPECT_EQ(jobValue(job, "job-name"), "report");
         EXPECT_EQ(jobValue(job, "copies"), "2");
       }},
      {"spoolcmd", "-x",
       [&](const std::string& example) {
         const auto before = clitest::activeJobs("alpha", "p2");
         const auto result = runCommand("spoolcmd", {"-p", "alpha:p2", "-x", example, document});
         EXPECT_EQ(result.exitStatus, 0) << describe(result);
         // p2 is stopped, so the new job stays active and the count grows by exactly one. The
         // checks below take the last job of the list as the new one.
         const auto after = clitest::activeJobs("alpha", "p2");
         ASSERT_EQ(after.size(), before.size() + 1) << describe(result);
         EXPECT_EQ(jobValue(after.back(), "job-name"), "report");
         EXPECT_EQ(jobValue(after.back(), "copies"), "2");
       }},
      {"pdset", "-x",
       [](const std::string& example) {
         const auto result = runCommand("pdset", {"-x", example, "alpha:p1"});
         EXPECT_EQ(result.exitStatus, 0) << describe(result);
         EXPECT_EQ(clitest::printerAttributes("alpha", "p1", {"printer-location"})["printer-location"], "Lab");
       }},
      {"pdls", "-x",
       [](const std::string& example) {
         const auto result = runCommand("pdls", {"-x", example, "alpha:p2"});
         EXPECT_EQ(result.exitStatus, 0) << describe(result);
         EXPECT_EQ(clitest::lines(result.out).at(0), "job-name  current-job-state  ") << describe(result);
         // Two heading lines, one line for each active job, and the empty piece after the last
         // newline: two jobs give 5.
         EXPECT_EQ(clitest::lines(result.out).size(), 2 + clitest::activeJobs("alpha", "p2").size() + 1)
             << describe(result);
       }},
      {"pdq", "-x",
       [](const std::string& example) {
         const auto result = runCommand("pdq", {"-x", example, "alpha:" + std::to_string(held_)});
         EXPECT_EQ(result.exitStatus, 0) << describe(result);
         // Each column is as wide as its heading plus two blanks, so "held" is padded to the 8
         // characters of job-name. The state that CUPS calls pending-held is shown as held.
         EXPECT_EQ(clitest::lines(result.out),
                   (std::vector<std::string>{"job-name  current-job-state  ", "--------  -----------------  ",
                                             "held      held               ", ""}))
             << describe(result);
       }},
      {"pdls", "-f",
       [](const std::string& example) {
         const auto result = runCommand("pdls", {"-f", example, "-g", "-r", "job-identifier", "alpha:p2"});
         EXPECT_EQ(result.exitStatus, 0) << describe(result);
         std::set<int> pending;
         for (int id : clitest::activeJobs("alpha", "p2"))
           if (jobValue(id, "job-state") == "pending") pending.insert(id);
         EXPECT_EQ(listedIds(result.out), pending) << describe(result);
         // Without this, two empty sets would count as equal and a filter that matches nothing
         // would pass.
         EXPECT_EQ(pending.count(pending_), 1u);
       }},
  };
  std::set<std::string> run;
  for (const char* command : commands) {
    for (const auto& [option, example] : helpExamples(command)) {
      const std::string key = std::string(command) + " " + option;
      SCOPED_TRACE(key + " '" + example + "'");
      const ExampleRun* found = nullptr;
      for (const ExampleRun& candidate : runs)
        if (candidate.command + std::string(" ") + candidate.option == key) found = &candidate;
      ASSERT_NE(found, nullptr) << "an example of the help that no row of this test runs";
      // A failed ASSERT inside a check leaves only that check, so the loop still goes on to the
      // other examples.
      found->check(example);
      run.insert(key);
    }
  }
  for (const ExampleRun& candidate : runs)
    EXPECT_EQ(run.count(candidate.command + std::string(" ") + candidate.option), 1u)
        << candidate.command << " " << candidate.option << ": no longer in the help";
}

}  // namespace
