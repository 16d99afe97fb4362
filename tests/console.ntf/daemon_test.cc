// spoolnote's start-up and end: it detaches at once, fails with its text
// and status 1 without a session bus, and ends with 0 on SIGTERM only.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "fixtures.h"
#include "notice_sender.h"
#include "spoolnote_daemon.h"

namespace tavelin::test {
namespace {

// Starts spoolnote as a real detached process and checks its state through /proc, its exit status
// and its error text. Most tests first wait until the daemon answers a probe, then send a signal
// and read the exit status. The tests of a lost or missing bus give the daemon its own environment
// instead, so the shared session bus plays no part in them.
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

// With an error code argument a failed read gives an empty path instead of an exception, so the
// caller's comparison fails with a readable message.
std::string procLink(pid_t pid, const char* name) {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/" + name, error).string();
}

// The search for the value starts at index 6, just past "Umask:", so "Umask:\t0000" gives "0000".
// A process that is gone or a missing line gives "?", which equals no mask.
std::string umaskOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6));
  return "?";
}

TEST(Daemon, TheCommandReturnsAtOnceWhileTheDaemonRunsInANewSessionInRoot) {
  SpoolnoteDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.start(&error)) << error;
  EXPECT_EQ(daemon.commandStatus(), 0);
  pid_t pid = daemon.daemonPid();
  auto stat = readProcessStat(pid);
  ASSERT_TRUE(stat.has_value());
  // An ended process that nobody has reaped still has its stat entry, so finding the entry does
  // not prove that the daemon runs.
  EXPECT_NE(stat->state, 'Z') << "the daemon has ended: " << daemon.errors();
  EXPECT_EQ(stat->session, pid) << "not the leader of a session of its own";
  EXPECT_EQ(stat->group, pid);
  EXPECT_EQ(stat->terminal, 0) << "has a controlling terminal";
  EXPECT_EQ(procLink(pid, "cwd"), "/");
  EXPECT_EQ(umaskOf(pid), "0000");
}

TEST(Daemon, ASessionBusThatEndsEndsItWithAWord) {
  // A bus of this test alone, ended under the daemon.
  ProgramResult started = runProgram({"/usr/bin/dbus-daemon", "--session", "--fork", "--nopidfile",
                                      "--print-address=1", "--print-pid=1"});
  ASSERT_EQ(started.exitStatus, 0) << started.err;
  std::istringstream lines(started.out);
  std::string address;
  pid_t busPid = 0;
  lines >> address >> busPid;
  ASSERT_GT(busPid, 0) << started.out;
  SpoolnoteDaemon daemon(SpoolnoteOptions{{{"DBUS_SESSION_BUS_ADDRESS", address}}, {}});
  std::string error;
  ASSERT_TRUE(daemon.start(&error)) << error;
  // A bus that ended before the daemon had joined would test a failed start, which NoBusTest
  // expects with another text.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // joined and waiting
  ASSERT_EQ(kill(busPid, SIGTERM), 0);
  EXPECT_EQ(daemon.waitForExit(5000), std::optional<int>(1)) << daemon.errors();
  EXPECT_EQ(daemon.errors(), "The session bus connection ended, exitting.\n");
}

TEST(Daemon, SigtermEndsItWithStatusZero) {
  NoticeSender sender;
  SpoolnoteDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.start(&error)) << error;
  // The answered probe shows that start-up is over, so the status below is that of a daemon at
  // work.
  ASSERT_TRUE(daemon.waitUntilListening(sendVia(sender)));
  ASSERT_EQ(kill(daemon.daemonPid(), SIGTERM), 0);
  EXPECT_EQ(daemon.waitForExit(5000), std::optional<int>(0));
  EXPECT_EQ(daemon.errors(), "");
}

class OtherSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(OtherSignalTest, KeepsItsDefaultAction) {
  NoticeSender sender;
  SpoolnoteDaemon daemon;
  std::string error;
  ASSERT_TRUE(daemon.start(&error)) << error;
  ASSERT_TRUE(daemon.waitUntilListening(sendVia(sender)));
  ASSERT_EQ(kill(daemon.daemonPid(), GetParam()), 0);
  // Death by a signal is reported as 128 plus its number: SIGINT is 2, so 130 is expected. A
  // handler that exited normally with 0 would fail here.
  EXPECT_EQ(daemon.waitForExit(5000), std::optional<int>(128 + GetParam()));
}

// sigabbrev_np gives the name without its prefix, such as HUP, which is valid as a test name.
INSTANTIATE_TEST_SUITE_P(Signals, OtherSignalTest, ::testing::Values(SIGHUP, SIGINT, SIGUSR1, SIGPIPE),
                         [](const auto& row) { return std::string(sigabbrev_np(row.param)); });

struct NoBusCase {
  const char* name;
  const char* busAddress;  // nullptr: unset
};

class NoBusTest : public ::testing::TestWithParam<NoBusCase> {};

TEST_P(NoBusTest, TheDaemonWritesTheFailureAndExitsWithOne) {
  std::filesystem::path runtimeDir =
      std::filesystem::temp_directory_path() / ("spoolnote-runtime-" + std::to_string(getpid()));
  std::filesystem::create_directories(runtimeDir);
  SpoolnoteOptions options;
  // Without an address, D-Bus clients may look for a socket named bus in the runtime directory. An
  // empty directory keeps the user's real bus from being found.
  options.setEnv["XDG_RUNTIME_DIR"] = runtimeDir.string();
  if (GetParam().busAddress != nullptr)
    options.setEnv["DBUS_SESSION_BUS_ADDRESS"] = GetParam().busAddress;
  else
    options.unsetEnv.push_back("DBUS_SESSION_BUS_ADDRESS");
  SpoolnoteDaemon daemon(options);
  std::string error;
  ASSERT_TRUE(daemon.start(&error)) << error;
  // The command returns before the daemon's failure is known, so a missing bus shows only in the
  // daemon's own exit status and error text.
  EXPECT_EQ(daemon.commandStatus(), 0) << "the command itself has nothing to fail";
  EXPECT_EQ(daemon.waitForExit(10000), std::optional<int>(1));
  EXPECT_EQ(daemon.errors(), "tt_open failed, exitting.\n");
  EXPECT_EQ(daemon.console(), "");
  std::filesystem::remove_all(runtimeDir);
}

INSTANTIATE_TEST_SUITE_P(Addresses, NoBusTest,
                         ::testing::Values(NoBusCase{"NoAddressAndNoRuntimeSocket", nullptr},
                                           NoBusCase{"AddressOfAMissingBus", "unix:path=/nonexistent/tavelin/bus"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tavelin::test
