// The machine's own scheduler with no name-space setting: reached through its
// socket, as libcups reaches it, it goes by the machine's short host name in
// reports, operands and messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Runs pdls, pdq and pdrm with the scheduler's socket path in CUPS_SERVER as their sole pointer to
// a server, and checks that they speak of it by the host name. SetUp works out that name in
// machine_ and makes the empty folder home_; run() then hands home_ to the command as home and
// configuration folder, so a user's own server list has no effect. The tests create and look up
// jobs under the sandbox's name alpha, while the commands address the same jobs through machine_.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

class LocalScheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variables set in run() redirect a user's settings but not this path under /etc, so the
    // tests are skipped on a machine that has it.
    if (std::filesystem::exists("/etc/tavelin/servers"))
      GTEST_SKIP() << "/etc/tavelin/servers names the servers of this machine";
    home_ = std::filesystem::temp_directory_path() / ("spoolcmd-local-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    // Zero-filled and one byte longer than the size passed to gethostname, so the name ends in a
    // NUL even if it is cut short.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    // Keeps the part before the first dot: build7.lab gives build7, and a name without a dot is
    // kept whole.
    machine_.assign(host, std::strcspn(host, "."));
    if (machine_.empty() || machine_ == "(none)") machine_ = "localhost";
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  // A command with no name-space setting at all, libcups pointed at the
  // scheduler's socket.
  tavelin::test::ProgramResult run(const std::string& command, const std::vector<std::string>& args) {
    tavelin::test::ProgramOptions options;
    options.unsetEnv = {"TAVELIN_SERVERS"};
    options.setEnv = {{"CUPS_SERVER", tavelin::test::CupsSandbox::current()->serverDir("alpha") + "/run/cups.sock"},
                      {"XDG_CONFIG_HOME", home_.string()},
                      {"HOME", home_.string()}};
    return runCommand(command, args, options);
  }

  std::filesystem::path home_;
  std::string machine_;
};

TEST_F(LocalScheduler, ReportsAndOperandsUseTheMachineName) {
  const int job = clitest::makeHeldJob("alpha", "p1", "local-report");
  ASSERT_GT(job, 0);
  const std::string jobName = machine_ + ":" + std::to_string(job);
  struct Case {
    const char* command;
    std::vector<std::string> args;
    std::string line;  // a line of standard output
  };
  const Case cases[] = {
      {"pdls", {"-c", "server", "-s", "lines", "-r", "server-name", machine_},
       machine_ + ":" + machine_ + ": server-name = " + machine_},
      {"pdls", {"-s", "lines", "-r", "job-name"}, jobName + ": job-name = local-report"},
      {"pdq", {"-s", "lines", "-r", "job-name", jobName}, jobName + ": job-name = local-report"},
      {"pdls", {"-c", "printer", "-s", "lines", "-r", "printer-name", machine_ + ":p1"},
       machine_ + ":p1: printer-name = p1"},
      {"pdls", {"-c", "printer", "-s", "lines", "-r", "printer-name", machine_}, machine_ + ":pps: printer-name = pps"},
  };
  for (const Case& row : cases) {
    // The inner parentheses build a std::string first; adding two plain character pointers would
    // not compile.
    SCOPED_TRACE(row.command + (" " + row.args.back()));
    const auto result = run(row.command, row.args);
    ASSERT_EQ(result.exitStatus, 0) << describe(result);
    const auto lines = clitest::lines(result.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end()) << describe(result);
    EXPECT_EQ(result.out.find("cups.sock"), std::string::npos) << describe(result);
  }

  const auto cancelled = run("pdrm", {jobName});
  EXPECT_EQ(cancelled.exitStatus, 0) << describe(cancelled);
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-state"})["job-state"], "canceled");
}

TEST_F(LocalScheduler, MessagesNameTheMachine) {
  const auto missing = run("pdls", {machine_ + ":999999"});
  EXPECT_EQ(missing.exitStatus, 1) << describe(missing);
  // With start position 0, rfind can match at the beginning alone, so the error output has to open
  // with the operand on a line of its own, not merely mention it.
  EXPECT_EQ(missing.err.rfind(machine_ + ":999999:\n", 0), 0u) << describe(missing);

  ASSERT_TRUE(tavelin::test::CupsSandbox::current()->stopServer("alpha"));
  const auto away = run("pdls", {"-c", "printer", machine_ + ":p1"});
  // The output in away was captured while the server was down, so restarting ahead of the checks
  // loses nothing and gives later tests their server back.
  ASSERT_TRUE(tavelin::test::CupsSandbox::current()->startServer("alpha"));
  EXPECT_EQ(away.exitStatus, 1) << describe(away);
  EXPECT_NE(away.err.find("Server " + machine_ + ": "), std::string::npos) << describe(away);
  EXPECT_EQ(away.err.find("cups.sock"), std::string::npos) << describe(away);
}

}  // namespace
