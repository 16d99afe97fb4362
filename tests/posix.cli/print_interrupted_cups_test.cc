// A print from standard input that is interrupted during its upload leaves
// nothing behind in the temporary folder, whatever signal ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_test_support.h"
#include "fault_proxy.h"

namespace {

using tavelin::test::CupsSandbox;
using tavelin::test::FaultProxy;

// Kills spoolcmd halfway through an upload, once per signal, and checks that its TMPDIR is empty
// afterwards. The child reaches the scheduler through a slowed proxy, whose byte count tells the
// parent when to send the signal and later proves that the upload was still unfinished.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

TEST(PrintInterrupted, NoTemporaryFileOutlivesTheProcess) {
  namespace fs = std::filesystem;
  const fs::path scratch = fs::path(::testing::TempDir()) / ("interrupted." + std::to_string(getpid()));
  const std::string input = (fs::path(::testing::TempDir()) / "interrupted-input").string();
  std::ofstream(input) << std::string(8 * 1024 * 1024, 'x');
  const std::string spoolcmd = tavelin::test::binDir() + "/spoolcmd";
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // 8 MB at 1 MB/s: the signal comes in the middle of the upload.
    FaultProxy proxy(CupsSandbox::current()->port("alpha"));
    FaultProxy::Faults faults;
    faults.bytesPerSecond[FaultProxy::TO_SERVER] = 1024 * 1024;
    proxy.setFaults(faults);
    const std::string servers = "alpha=127.0.0.1:" + std::to_string(proxy.port());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv("TAVELIN_SERVERS", servers.c_str(), 1);
      setenv("TMPDIR", scratch.c_str(), 1);
      FILE* in = std::freopen(input.c_str(), "r", stdin);
      FILE* out = std::freopen("/dev/null", "w", stdout);
      // _exit keeps the forked copy from running the test program's exit handlers; 126 and 127 are
      // ordinary exits, so WIFSIGNALED below reports them as failures.
      if (in == nullptr || out == nullptr) _exit(126);
      execl(spoolcmd.c_str(), "spoolcmd", "-p", "alpha:p1", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Polls for at most 100 * 50 ms = 5 s. At 1 MB/s the first megabyte takes about a second,
    // which leaves some 7 MB to send when the signal comes.
    for (int waited = 0; waited < 100 && proxy.forwarded(FaultProxy::TO_SERVER) < 1024 * 1024; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(proxy.forwarded(FaultProxy::TO_SERVER), 1024 * 1024) << "the upload did not start";
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    // The child must die of the signal itself; a handler that cleans up and then calls exit would
    // fail here.
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_LT(proxy.forwarded(FaultProxy::TO_SERVER), 8 * 1024 * 1024) << "the upload ended before the signal";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch)) left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
  }
  fs::remove_all(scratch);
}

}  // namespace
