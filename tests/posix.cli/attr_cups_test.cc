// What a user writes with -x and -X reaches the scheduler: pdmod renames a
// real job and changes its settings, and an attribute file found through
// PDPATH sets its attributes.
#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace {

namespace fs = std::filesystem;
using clitest::describe;
using clitest::jobAttributes;
using clitest::runCommand;
using clitest::makeHeldJob;

// Each test makes a held job on a sandboxed scheduler, runs pdmod against it as a program of its
// own, and then asks the scheduler over IPP what the job holds now. Both the exit status and the
// job are checked, so a command that reports success without sending anything still fails. The
// sandbox is registered during static initialisation because googletest must know its environments
// before the tests run; googletest then owns the object and deletes it.
const auto* const sandbox = ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

// Job 7 becomes "alpha:7", the form pdmod takes on its command line and also repeats in its error
// messages.
std::string operand(int job) { return "alpha:" + std::to_string(job); }

TEST(PdmodExpression, RenamesARealJob) {
  const int job = makeHeldJob("alpha", "p1", "original");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdmod", {"-x", "job-name=report", operand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(jobAttributes("alpha", job, {"job-name"})["job-name"], "report");
}

TEST(PdmodExpression, ChangesSidesNumberUpAndMedia) {
  const int job = makeHeldJob("alpha", "pps", "settings");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdmod", {"-x", "sides=1 number-up=2 default-medium=iso-a5-white", operand(job)});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  // The scheduler answers in IPP keywords, not in the words given to -x: "sides=1" comes back as
  // "one-sided" and "iso-a5-white" as "iso_a5_148x210mm".
  auto values = jobAttributes("alpha", job, {"sides", "number-up", "media"});
  EXPECT_EQ(values["sides"], "one-sided");
  EXPECT_EQ(values["number-up"], "2");
  EXPECT_EQ(values["media"], "iso_a5_148x210mm");
}

TEST(PdmodExpression, AValueThePrinterRefusesChangesNothingAndSaysWhy) {
  const int job = makeHeldJob("alpha", "pps", "refused");
  ASSERT_GT(job, 0);
  // The acceptable item stands first on purpose: if pdmod applied items one by one, the job would
  // already be called "changed" when number-up=3 is refused.
  const auto result = runCommand("pdmod", {"-x", "job-name=changed number-up=3", operand(job)});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find(operand(job)), std::string::npos) << describe(result);
  EXPECT_NE(result.err.find("number-up"), std::string::npos) << describe(result);
  auto values = jobAttributes("alpha", job, {"job-name", "number-up"});
  EXPECT_EQ(values["job-name"], "refused");
  // An empty text means the answer lacks the attribute. A failed query would give the same, so the
  // job-name check before it also proves that the query worked.
  EXPECT_EQ(values["number-up"], "");
}

TEST(PdmodExpression, ASyntaxErrorSendsNothing) {
  const int job = makeHeldJob("alpha", "p1", "untouched");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdmod", {"-x", "job-name='unclosed", operand(job)});
  // The difference is 16, the exit status for a value whose quote is never closed.
  EXPECT_EQ(result.exitStatus, 0x7d - 0x6d) << describe(result);
  EXPECT_EQ(jobAttributes("alpha", job, {"job-name"})["job-name"], "untouched");
}

// A folder of attribute files for one test.
class AttrFileOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/attr-cups-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // pdmod starts.
  void write(const std::string& name, const std::string& content) { std::ofstream(folder_ / name) << content; }
  tavelin::test::ProgramOptions withPdpath() const {
    tavelin::test::ProgramOptions options;
    // The first entry does not exist, so each test using these options also checks that the search
    // goes on to the next folder.
    options.setEnv["PDPATH"] = "/nonexistent:" + folder_.string();
    return options;
  }
  fs::path folder_;
};

TEST_F(AttrFileOnServer, AFileFoundThroughPdpathSetsItsAttributes) {
  write("report.attrs", "# settings of the weekly report\n\njob-name=weekly\nnumber-up=4\n");
  const int job = makeHeldJob("alpha", "pps", "from-file");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdmod", {"-X", "report.attrs", operand(job)}, withPdpath());
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  auto values = jobAttributes("alpha", job, {"job-name", "number-up"});
  EXPECT_EQ(values["job-name"], "weekly");
  EXPECT_EQ(values["number-up"], "4");
}

TEST_F(AttrFileOnServer, AFileThatNamesItselfEndsWithAClearError) {
  write("one", "attribute-file=two\n");
  // The item job-name=never is read before the loop back to "one" is noticed. That the job keeps
  // its name "looped" shows that nothing collected up to the error is sent.
  write("two", "job-name=never\nattribute-file=one\n");
  const int job = makeHeldJob("alpha", "p1", "looped");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdmod", {"-X", "one", operand(job)}, withPdpath());
  // The difference is 25, the exit status for a file that leads back to itself.
  EXPECT_EQ(result.exitStatus, 0x7d - 0x64) << describe(result);
  EXPECT_NE(result.err.find("names itself"), std::string::npos) << describe(result);
  EXPECT_EQ(jobAttributes("alpha", job, {"job-name"})["job-name"], "looped");
}

TEST_F(AttrFileOnServer, AMissingFileIsReported) {
  const int job = makeHeldJob("alpha", "p1", "no-file");
  ASSERT_GT(job, 0);
  const auto result = runCommand("pdmod", {"-X", "nowhere.attrs", operand(job)}, withPdpath());
  EXPECT_EQ(result.exitStatus, 5) << describe(result);
  EXPECT_NE(result.err.find("not found"), std::string::npos) << describe(result);
}

}  // namespace
