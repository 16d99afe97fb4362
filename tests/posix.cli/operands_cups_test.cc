// Operands and documents against a real scheduler: the print command's files
// and standard input become the documents of one job, in order; objects are
// named as users write them; a failing operand is reported by name.
#include <gtest/gtest.h>


#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Runs the commands against one sandbox server and judges them by the scheduler's state
// afterwards, not just by exit status and messages. The printing tests go through printsDocuments,
// which sends files and standard input to the stopped printer p2 and reads back the spooled
// documents of the job that appeared. The other tests put held jobs on p1, name them as operands,
// and then ask the server for each job's state or printer. Jobs left by one test are still there
// for the next, so the checks compare with a list taken beforehand or use the ids of their own
// jobs.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

class Operands : public ::testing::Test {
 protected:
  // p2 is stopped, so that printed jobs stay with their documents.
  static void SetUpTestSuite() { tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"}); }

  std::string file(const std::string& name, const std::string& content) { return folder_.file(name, content); }

  // Prints with the given operands and standard input; the new job's
  // documents, or a failure that says what happened.
  ::testing::AssertionResult printsDocuments(const std::vector<std::string>& operands, const std::string& input,
                                             const std::vector<std::string>& expected) {
    // Earlier tests leave their jobs on p2, so the new job can be told only by comparing the lists
    // from before and after the command.
    const auto before = clitest::activeJobs("alpha", "p2");
    std::vector<std::string> args{"-p", "alpha:p2"};
    args.insert(args.end(), operands.begin(), operands.end());
    tavelin::test::ProgramOptions options;
    options.input = input;
    const auto result = runCommand("spoolcmd", args, options);
    if (result.exitStatus != 0) return ::testing::AssertionFailure() << describe(result);
    const auto after = clitest::activeJobs("alpha", "p2");
    // Exactly one more job is required: with three files, one job per file would add three and
    // fail here. The last entry of the list is then taken as the new job.
    if (after.size() != before.size() + 1) return ::testing::AssertionFailure() << "no new job\n" << describe(result);
    const auto documents = clitest::spooledDocuments("alpha", after.back());
    // Comparing whole vectors checks the number of documents, their contents and their order at
    // once.
    if (documents != expected) {
      auto failure = ::testing::AssertionFailure() << "documents of job " << after.back() << ":";
      for (const auto& d : documents) failure << " [" << d << "]";
      return failure;
    }
    return ::testing::AssertionSuccess();
  }

  // GoogleTest builds a new fixture object for each test, so file names such as "a" can be used
  // again without meeting another test's files.
  clitest::ScratchFolder folder_{"spoolcmd-operands"};
};

TEST_F(Operands, PrintsOneFile) { EXPECT_TRUE(printsDocuments({file("one", "first file\n")}, "", {"first file\n"})); }

TEST_F(Operands, PrintsSeveralFilesAsTheDocumentsOfOneJobInOrder) {
  EXPECT_TRUE(printsDocuments({file("a", "A\n"), file("b", "B\n"), file("c", "C\n")}, "", {"A\n", "B\n", "C\n"}));
}

TEST_F(Operands, PrintsStandardInputWithoutOperands) {
  EXPECT_TRUE(printsDocuments({}, "from standard input\n", {"from standard input\n"}));
}

TEST_F(Operands, DashIsStandardInputAmongFiles) {
  // The dash stands between two files, so standard input read first or last would give a different
  // order and fail.
  EXPECT_TRUE(printsDocuments({file("a", "A\n"), "-", file("b", "B\n")}, "middle\n", {"A\n", "middle\n", "B\n"}));
}

TEST_F(Operands, StandardInputLongerThanOneBlock) {
  // 70000 bytes is more than 64 KiB (65536), so input cut off at that size would not equal the
  // expected document.
  const std::string big(70000, 'x');
  EXPECT_TRUE(printsDocuments({"-"}, big, {big}));
}

TEST_F(Operands, AFileThatCannotBeReadIsNamedAndNoJobIsMade) {
  const auto before = clitest::activeJobs("alpha", "p2");
  // The path lies in the test's own folder, where no file of this name is created.
  const std::string missing = (folder_.path() / "no-such-file").string();
  const auto result = runCommand("spoolcmd", {"-p", "alpha:p2", missing});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find("no-such-file"), std::string::npos) << describe(result);
  EXPECT_EQ(clitest::activeJobs("alpha", "p2"), before);
}

TEST_F(Operands, CancelOfThreeOperandsReportsTheUnknownOneAndCancelsTheOthers) {
  const int first = clitest::makeHeldJob("alpha", "p1", "first");
  const int last = clitest::makeHeldJob("alpha", "p1", "last");
  ASSERT_GT(first, 0);
  ASSERT_GT(last, 0);
  // An id far above the newest job, for example 5012 when last is 12, so that no job has it.
  const std::string unknown = "alpha:" + std::to_string(last + 5000);
  // The unknown job stands in the middle: stopping at the failure would leave last held, and
  // undoing the work would leave first held.
  const auto result =
      runCommand("pdrm", {"alpha:" + std::to_string(first), unknown, "alpha:" + std::to_string(last)});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find(unknown), std::string::npos) << describe(result);
  for (const int job : {first, last})
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-state"})["job-state"], "canceled") << job;
}

TEST_F(Operands, AJobIdAloneNamesAJobWhenThereIsOneServer) {
  const int job = clitest::makeHeldJob("alpha", "p1", "by id");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdrm", {std::to_string(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-state"})["job-state"], "canceled");
}

TEST_F(Operands, ResubmitTakesTheTargetPrinterFirst) {
  const int job = clitest::makeHeldJob("alpha", "p1", "move me");
  ASSERT_GT(job, 0);
  // Both operands have the form server:object, so their position alone tells the target from the
  // job.
  const auto result = runCommand("pdresubmit", {"alpha:p2", "alpha:" + std::to_string(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  // The job keeps its id when it moves, so it is looked up by the same number and its printer URI
  // shows where it went.
  const std::string uri = clitest::jobAttributes("alpha", job, {"job-printer-uri"})["job-printer-uri"];
  EXPECT_NE(uri.find("/printers/p2"), std::string::npos) << uri;
}

TEST_F(Operands, AnObjectThatDoesNotExistIsNamedInTheMessage) {
  const auto result = runCommand("pdpause", {"-c", "printer", "alpha:nosuch"});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find("nosuch"), std::string::npos) << describe(result);
}

}  // namespace
