// The request flow of spoolcmd run as processes under its installed names:
// version, help, bad options, missing and surplus operands, unknown names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Starts the program under its installed names with runCommand, and under made-up names with
// runAs, and checks exit status, output and error text. The statuses tell the outcomes apart: 24
// for a bad option, 7 for a missing operand, 2 for a surplus one and 119 for an unknown program
// name. The sandbox provides the real job that the promote test needs to show that nothing was
// sent.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

const char* const allCommands[] = {"pdclean", "pdcreate", "pddelete",  "pddisable",  "pdenable", "pdinterrupt",
                                   "pdls",    "pdmod",    "pdpause",   "pdpromote",  "pdq",      "pdresubmit",
                                   "pdresume", "pdrm",    "pdset",     "pdshutdown", "spoolcmd"};

TEST(FlowProcess, VersionIsExactlyTheSameUnderEveryName) {
  for (const char* name : allCommands) {
    const auto result = runCommand(name, {"-V"});
    EXPECT_EQ(result.exitStatus, 0) << name << "\n" << describe(result);
    EXPECT_EQ(result.out, "1.2-06\n") << name;
    EXPECT_EQ(result.err, "") << name;
  }
}

// On their own, -Z and a -c without its argument each make pdls exit with 24, as the table below
// shows. Status 0 here therefore means that -V ends the reading of options.
TEST(FlowProcess, VersionIgnoresTheOptionsAfterIt) {
  const auto result = runCommand("pdls", {"-V", "-Z", "-c"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(result.out, "1.2-06\n");
}

// The letter is both the text looked for in the message and the end of the test's name, so a
// command and letter may appear together in one row only.
struct BadOptionCase {
  const char* command;
  std::vector<std::string> args;
  const char* letter;
};

const BadOptionCase badOptionCases[] = {
    {"pdls", {"-Z"}, "Z"},
    {"pdrm", {"-c", "job", "alpha:1"}, "c"},   // cancel has no -c
    {"pdls", {"-c"}, "c"},                     // its argument is missing
    {"spoolcmd", {"-F", "file"}, "F"},         // print has no -F
    {"pdpromote", {"-j", "alpha:1"}, "j"},     // only pause has -j
};

class BadOption : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(BadOption, ExitsWith24AndNamesTheLetter) {
  const auto& param = GetParam();
  const auto result = runCommand(param.command, param.args);
  EXPECT_EQ(result.exitStatus, 24) << describe(result);
  EXPECT_EQ(result.out, "");
  // Our own line (beside getopt's) names the letter.
  const std::string ours = result.err.substr(result.err.find('\n') + 1);
  // If the error text has no newline, find gives npos, and npos + 1 wraps round to 0, so the whole
  // text is searched.
  EXPECT_NE(ours.find(param.letter), std::string::npos) << describe(result);
}

INSTANTIATE_TEST_SUITE_P(Letters, BadOption, ::testing::ValuesIn(badOptionCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.command) + "_" + caseInfo.param.letter; });

TEST(FlowProcess, CommandsThatNeedAnOperandExitWith7) {
  for (const char* name : {"pdrm", "pdpause", "pdresume", "pdmod", "pdset", "pdpromote", "pdresubmit"}) {
    const auto result = runCommand(name, {});
    EXPECT_EQ(result.exitStatus, 7) << name << "\n" << describe(result);
    EXPECT_EQ(result.out, "") << name;
    EXPECT_NE(result.err, "") << name;
  }
}

TEST(FlowProcess, PromoteWithTwoOperandsSendsNothingAndExitsWith2) {
  const int job = clitest::makeHeldJob("alpha", "p1", "promote me");
  ASSERT_GT(job, 0);
  // The priority is compared with its earlier value rather than a fixed number, so the test does
  // not depend on the scheduler's default.
  const std::string before = clitest::jobAttributes("alpha", job, {"job-priority"})["job-priority"];
  // The surplus operand differs from the first, so finding it in the message shows which one was
  // refused: job 5 gives "alpha:1005".
  const std::string second = "alpha:" + std::to_string(job + 1000);
  const auto result = runCommand("pdpromote", {"alpha:" + std::to_string(job), second});
  EXPECT_EQ(result.exitStatus, 2) << describe(result);
  EXPECT_NE(result.err.find(second), std::string::npos) << describe(result);
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-priority"})["job-priority"], before);
}

// Runs the program through a link of the given path under a private folder.
tavelin::test::ProgramResult runAs(const std::string& relativePath, const std::vector<std::string>& args) {
  // The process id keeps test programs that run at the same time out of each other's folder.
  const std::filesystem::path top = std::filesystem::temp_directory_path() /
                                    ("spoolcmd-names-" + std::to_string(::getpid()));
  // The path must be relative, since joining an absolute one would replace top and put the link
  // outside the private folder.
  const std::filesystem::path link = top / relativePath;
  std::filesystem::create_directories(link.parent_path());
  // create_symlink fails if the name exists, so a link left by an interrupted run goes first.
  // Removing a missing one is no error.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(tavelin::test::binDir() + "/spoolcmd", link);
  // The link's full path is the first argument, so the program sees the name under test with its
  // folders in front.
  std::vector<std::string> argv{link.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  auto result = tavelin::test::runProgram(argv);
  // The link has to last until the program has ended, so the folder is removed after the run.
  std::filesystem::remove_all(top);
  return result;
}

TEST(FlowProcess, UnknownProgramNamesExitWith119AndWriteNothing) {
  // Under a known name -V prints the version, so silence here shows that the name is checked
  // before the options. The second path has pdls in a folder only, and "pdl" is one letter short.
  for (const char* path : {"lp", "opt/pdls/bin/foo", "pdl"}) {
    const auto result = runAs(path, {"-V"});
    EXPECT_EQ(result.exitStatus, 119) << path << "\n" << describe(result);
    EXPECT_EQ(result.out, "") << path;
    EXPECT_EQ(result.err, "") << path;
  }
}

TEST(FlowProcess, NamesChooseTheirCommand) {
  // The help of each command is its own: a name acts as the command whose
  // help it prints.
  const struct {
    const char* path;
    const char* command;
  } cases[] = {{"usr/bin/PDLS", "pdls"},
               {"bin/my-pdpromote", "pdpromote"},
               {"bin/pdresubmit", "pdresubmit"},
               {"bin/pdresume", "pdresume"},
               {"bin/pdq-pdls", "pdls"}};
  for (const auto& c : cases) {
    const auto expected = runCommand(c.command, {"-h"});
    const auto result = runAs(c.path, {"-h"});
    EXPECT_EQ(result.exitStatus, 0) << c.path << "\n" << describe(result);
    EXPECT_FALSE(result.out.empty()) << c.path;
    EXPECT_EQ(result.out, expected.out) << c.path;
  }
  // If these two helps were equal, the comparison above could not tell pdresume from pdresubmit,
  // whose names begin alike.
  EXPECT_NE(runCommand("pdresume", {"-h"}).out, runCommand("pdresubmit", {"-h"}).out);
}

}  // namespace
