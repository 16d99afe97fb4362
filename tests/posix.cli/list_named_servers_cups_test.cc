// pdls with several servers named as operands asks them all at once, yet
// reports them in the order of the operands, each exactly as a run that
// names it alone, whatever server is slow and wherever one fails.  Real
// schedulers, each behind a proxy that may delay what passes.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "cli_test_support.h"
#include "fault_proxy.h"

namespace {

using clitest::describe;
using clitest::runCommand;
using tavelin::test::CupsSandbox;
using tavelin::test::FaultProxy;
using tavelin::test::ProgramOptions;
using tavelin::test::ProgramResult;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta", "gamma"}));

const std::vector<std::string> kServers = {"alpha", "beta", "gamma"};
constexpr int kSlowMs = 300;  // each way, for the slow server

class ListNamedServers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& server : kServers)
      for (int job = 0; job < 2; ++job) ASSERT_GT(clitest::makeHeldJob(server, "p1", "on-" + server), 0);
  }

  // The name space: every server behind its proxy, `slow` delayed, and a
  // server "bad" that refuses connections.
  ProgramOptions through(const std::string& slow) {
    std::string servers;
    for (const std::string& server : kServers) {
      auto& proxy = proxies_[server];
      proxy = std::make_unique<FaultProxy>(CupsSandbox::current()->port(server));
      FaultProxy::Faults faults;
      if (server == slow) faults.delayMs[FaultProxy::TO_SERVER] = faults.delayMs[FaultProxy::TO_CLIENT] = kSlowMs;
      proxy->setFaults(faults);
      servers += server + "=127.0.0.1:" + std::to_string(proxy->port()) + ",";
    }
    ProgramOptions options;
    options.setEnv["TAVELIN_SERVERS"] = servers + "bad=127.0.0.1:1";
    return options;
  }

  std::map<std::string, std::unique_ptr<FaultProxy>> proxies_;
};

TEST_F(ListNamedServers, EachServerIsReportedInOperandOrderAsIfNamedAlone) {
  struct Case {
    const char* what;
    std::string slow;
    std::vector<std::string> operands;
  };
  const Case cases[] = {
      {"the first operand slow", "alpha", {"alpha", "beta", "gamma"}},
      {"a later operand slow, out of name-space order", "beta", {"gamma", "beta", "alpha"}},
      {"a refused server between", "gamma", {"gamma", "bad", "alpha", "beta"}},
      {"a server named twice", "alpha", {"alpha", "beta", "alpha"}},
  };
  const std::vector<std::string> options = {"-F", "-r", "job-name current-job-state"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramOptions space = through(c.slow);
    std::string out, err;
    int exitStatus = 0;
    for (const std::string& operand : c.operands) {
      std::vector<std::string> args = options;
      args.push_back(operand);
      const ProgramResult alone = runCommand("pdls", args, space);
      out += alone.out;
      err += alone.err;
      if (exitStatus == 0) exitStatus = alone.exitStatus;
    }
    std::vector<std::string> args = options;
    args.insert(args.end(), c.operands.begin(), c.operands.end());
    const ProgramResult together = runCommand("pdls", args, space);
    EXPECT_EQ(together.out, out) << describe(together);
    EXPECT_EQ(together.err, err) << describe(together);
    EXPECT_EQ(together.exitStatus, exitStatus) << describe(together);
    for (const std::string& operand : c.operands) {
      if (operand == "bad") continue;
      EXPECT_NE(together.out.find("on-" + operand), std::string::npos) << describe(together);
    }
  }
}

}  // namespace
