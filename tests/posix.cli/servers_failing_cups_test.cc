// A list over every server of the name space when servers fail: the
// servers that answer are listed, every one that did not is named on
// standard error with its reason, and the command ends with a failure
// status; a list cut short says that it is incomplete.
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "fault_proxy.h"
#include "sandbox_jobs.h"

namespace {

using clitest::describe;
using clitest::runCommand;
using tavelin::test::CupsSandbox;
using tavelin::test::FaultProxy;
using tavelin::test::ProgramOptions;
using Fault = FaultProxy::Faults::RequestFault;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}));

std::string entry(const std::string& name, int port) { return name + "=127.0.0.1:" + std::to_string(port); }

// The rows of a "pdls -g -r job-name" output that show `name`.
size_t rowsNamed(const std::string& out, const std::string& name) {
  size_t rows = 0;
  for (const std::string& line : clitest::lines(out))
    if (line.rfind(name + " ", 0) == 0 || line == name) ++rows;
  return rows;
}

// The lines of standard error that mention `text`.
size_t errLinesWith(const std::string& err, const std::string& text) {
  size_t count = 0;
  for (const std::string& line : clitest::lines(err))
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

class ServersFailing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_GT(clitest::makeHeldJob("alpha", "p1", "on-alpha"), 0);
    ASSERT_GT(clitest::makeHeldJob("beta", "p1", "on-beta"), 0);
  }
  static int port(const std::string& server) { return CupsSandbox::current()->port(server); }
};

TEST_F(ServersFailing, EveryServerThatDoesNotAnswerIsNamedAfterTheOthersAreListed) {
  struct Case {
    const char* what;
    std::string servers;
    bool stopBeta;
    std::vector<std::string> silent;
  };
  const Case cases[] = {
      {"a port nobody listens on", entry("alpha", port("alpha")) + "," + entry("beta", port("beta")) + ",bad=127.0.0.1:1",
       false, {"bad"}},
      {"a stopped scheduler", entry("alpha", port("alpha")) + "," + entry("beta", port("beta")), true, {"beta"}},
      {"two of three", entry("gone", 1) + "," + entry("alpha", port("alpha")) + ",bad=127.0.0.1:1", false,
       {"gone", "bad"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stopBeta) {
      ASSERT_TRUE(CupsSandbox::current()->stopServer("beta"));
    }
    ProgramOptions options;
    options.setEnv["TAVELIN_SERVERS"] = c.servers;
    const auto result = runCommand("pdls", {"-g", "-r", "job-name"}, options);
    if (c.stopBeta) {
      ASSERT_TRUE(CupsSandbox::current()->startServer("beta"));
    }
    EXPECT_EQ(result.exitStatus, 1) << describe(result);
    EXPECT_EQ(rowsNamed(result.out, "on-alpha"), 1u) << describe(result);
    EXPECT_EQ(rowsNamed(result.out, "on-beta"), c.stopBeta || c.silent.size() > 1 ? 0u : 1u) << describe(result);
    EXPECT_EQ(clitest::lines(result.err).size(), c.silent.size()) << describe(result);
    for (const std::string& server : c.silent) {
      EXPECT_EQ(errLinesWith(result.err, "Cannot list the jobs of " + server +
                                             ": the server does not answer (Connection refused)."),
                1u)
          << describe(result);
    }
  }
}

TEST_F(ServersFailing, AServerThatFailsAfterTwoPagesLeavesAListThatSaysItIsIncomplete) {
  // 1,200 finished jobs on alpha, listed with their copies: an attribute
  // that CUPS reads from the job files, so it caps its answers at 500 jobs
  // and the finished jobs come in pages of 500, 500 and 200.  The third
  // page, the list's last request, is cut.
  const std::vector<int> jobs = tavelin::test::makeHeldJobs("alpha", "p2", 1200, "paged");
  ASSERT_EQ(jobs.size(), 1200u);
  for (int job : jobs) {
    ipp_t* cancel = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(cancel, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 tavelin::test::printerUri("alpha", "p2").c_str());
    ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(cancel, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* answer = tavelin::test::sendIpp("alpha", cancel);
    ASSERT_TRUE(answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_EVENTS_COMPLETE) << cupsLastErrorString();
    ippDelete(answer);
  }
  FaultProxy proxy(port("alpha"));
  ASSERT_GT(proxy.port(), 0);
  ProgramOptions options;
  options.setEnv["TAVELIN_SERVERS"] = entry("alpha", proxy.port()) + "," + entry("beta", port("beta"));
  const auto whole = runCommand("pdls", {"-g", "-r", "job-name job-copies"}, options);
  ASSERT_EQ(whole.exitStatus, 0) << describe(whole);
  ASSERT_EQ(rowsNamed(whole.out, "paged"), 1200u);
  const int requests = proxy.requests();
  FaultProxy::Faults faults;
  faults.requestFault = Fault::CUT;
  faults.atRequest = requests;
  proxy.setFaults(faults);
  const auto result = runCommand("pdls", {"-g", "-r", "job-name job-copies"}, options);
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_EQ(rowsNamed(result.out, "paged"), 1000u) << describe(result);
  EXPECT_EQ(rowsNamed(result.out, "on-alpha"), 1u) << describe(result);
  EXPECT_EQ(rowsNamed(result.out, "on-beta"), 1u) << result.err;
  ASSERT_EQ(clitest::lines(result.err).size(), 1u) << result.err;
  std::printf("%s", result.err.c_str());
  EXPECT_NE(result.err.find("Cannot list the jobs of alpha"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("The list is incomplete: it holds only the 1001 objects that came before."),
            std::string::npos)
      << result.err;
}

}  // namespace
