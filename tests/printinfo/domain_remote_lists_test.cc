// The domain and printer windows' lists over remote servers: three
// schedulers, each behind a proxy that delays what passes, are all asked
// at once; every job of every server reaches the table in answers of the
// count limit, a server that answers first is shown first whatever its
// place, the window answers its input while a slow server is still
// awaited, and a load that waits on a server gone silent still ends at
// once on Escape or when its window closes.
#include "printer_window_fixture.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "TabSet.h"
#include "fault_proxy.h"
#include "gui_registry.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta", "gamma"}));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

constexpr int kPrinters = 1;
constexpr int kJobs = 2;
constexpr int kJobsPerServer = 40;
const char* const kServers[] = {"alpha", "beta", "gamma"};

std::map<std::string, std::unique_ptr<FaultProxy>>& proxies() {
  static std::map<std::string, std::unique_ptr<FaultProxy>> made;
  return made;
}

// Each server held back by its own delay (ms each way).
void setDelays(const std::map<std::string, int>& delays) {
  for (auto& [name, proxy] : proxies()) {
    FaultProxy::Faults faults;
    faults.delayMs[FaultProxy::TO_SERVER] = faults.delayMs[FaultProxy::TO_CLIENT] = delays.at(name);
    faults.maxConnections = 10000;
    proxy->setFaults(faults);
  }
}

// The window over the three proxied servers, built once, its first load done.
DtbDomainDomainmainInfo* remoteWindow() {
  static DtbDomainDomainmainInfo* record = [] {
    std::string servers;
    for (const char* name : kServers) {
      EXPECT_EQ(makeHeldJobs(name, "p1", kJobsPerServer, std::string("on-") + name).size(), size_t{kJobsPerServer});
      auto proxy = std::make_unique<FaultProxy>(CupsSandbox::current()->port(name));
      if (!servers.empty()) servers += ',';
      servers += std::string(name) + "=127.0.0.1:" + std::to_string(proxy->port());
      proxies()[name] = std::move(proxy);
    }
    setDelays({{"alpha", 10}, {"beta", 10}, {"gamma", 10}});
    // Read by the window's first load.
    setenv("TAVELIN_SERVERS", servers.c_str(), 1);
    DtbDomainDomainmainInfo* shown = showDomainWindow(10);
    EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(shown); }, 60000));
    return shown;
  }();
  return record;
}

size_t rowsNamed(DtbDomainDomainmainInfo* record, int tab, const std::string& name) {
  auto rows = rowNames(record, tab);
  return static_cast<size_t>(std::count(rows.begin(), rows.end(), name));
}

// True once every job of each named server is a row of the jobs list.
bool everyJobShown(DtbDomainDomainmainInfo* record, std::initializer_list<const char*> servers) {
  for (const char* server : servers)
    if (rowsNamed(record, kJobs, std::string("on-") + server) != kJobsPerServer) return false;
  return true;
}

const ObjectKind kJobKind = KIND_JOB;

}  // namespace

TEST(DomainRemoteLists, EveryServerAtItsOwnSpeedFillsItsRows) {
  DtbDomainDomainmainInfo* record = remoteWindow();
  struct Case {
    const char* what;
    std::map<std::string, int> delays;
  };
  const Case cases[] = {
      {"the first server slowest", {{"alpha", 40}, {"beta", 5}, {"gamma", 15}}},
      {"the last server slowest", {{"alpha", 5}, {"beta", 15}, {"gamma", 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setDelays(c.delays);
    domain_refresh(record, 2, nullptr);
    ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 60000));
    for (const char* name : kServers)
      EXPECT_EQ(rowsNamed(record, kJobs, std::string("on-") + name), size_t{kJobsPerServer}) << name;
    EXPECT_EQ(rowNames(record, kJobs).size(), 3u * kJobsPerServer);
    EXPECT_EQ(rowsNamed(record, kPrinters, "p1"), 3u);
    EXPECT_EQ(messageText(record), "");
  }
  EXPECT_TRUE(toolkitWarnings().empty());
  XDisplay::screenshot("spoolview-domain-remote-printers");
}

namespace {

// When the event loop last handed on a key press, whichever widget it went to.
std::chrono::steady_clock::time_point keyHandled;
XtEventDispatchProc nextKeyDispatcher = nullptr;
Boolean noteKey(XEvent* event) {
  keyHandled = std::chrono::steady_clock::now();
  return nextKeyDispatcher(event);
}

double cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

TEST(DomainRemoteLists, LaterServersShowWhileASlowFirstOneIsAwaitedAndTheWindowAnswersInput) {
  DtbDomainDomainmainInfo* record = remoteWindow();
  Display* display = XtDisplay(record->domainmain);
  nextKeyDispatcher = XtSetEventDispatcher(display, KeyPress, noteKey);
  commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(XtWindow(record->domainmain))});
  // alpha, first in the name space, answers after a second at the least.
  setDelays({{"alpha", 500}, {"beta", 5}, {"gamma", 5}});
  domain_refresh(record, 2, &kJobKind);
  ASSERT_TRUE(pumpWorkUntil([&] { return everyJobShown(record, {"beta", "gamma"}); }, 5000));
  ASSERT_EQ(rowsNamed(record, kJobs, "on-alpha"), 0u) << "alpha answered too soon for the test to tell";
  clickAt(record->tabs, 118, -12);  // a real click on "Submitted Jobs" meanwhile
  EXPECT_EQ(TabGetActiveTab(record->tabs), 2);
  EXPECT_EQ(rowsNamed(record, kJobs, "on-alpha"), 0u);
  XDisplay::screenshot("spoolview-domain-remote-slow-first-server");

  // The load waits on alpha: real key presses are handled at once, and the
  // wait takes no CPU to speak of.
  const double cpuBefore = cpuMilliseconds();
  const auto waitStarted = std::chrono::steady_clock::now();
  std::vector<double> latencies;
  for (int press = 0; press < 5 && !rowsNamed(record, kJobs, "on-alpha"); ++press) {
    keyHandled = {};
    commandOutput({"xdotool", "key", "shift"});
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpWorkUntil([&] { return keyHandled.time_since_epoch().count() != 0; }, 2000));
    latencies.push_back(std::chrono::duration<double, std::milli>(keyHandled - sent).count());
  }
  const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStarted).count();
  const double cpu = cpuMilliseconds() - cpuBefore;
  ASSERT_FALSE(latencies.empty());
  EXPECT_FALSE(listsLoaded(record)) << "alpha answered while the keys were pressed";
  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_LT(sorted[sorted.size() / 2], 5.0) << "the event loop was held (median of the presses, ms)";
  for (double latency : latencies) EXPECT_LT(latency, 40.0);
  EXPECT_LT(cpu, waited / 2) << "the load kept the CPU busy while it waited";

  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 20000));
  EXPECT_EQ(rowsNamed(record, kJobs, "on-alpha"), size_t{kJobsPerServer});
  EXPECT_EQ(rowNames(record, kJobs).size(), 3u * kJobsPerServer);
  EXPECT_EQ(messageText(record), "");
  XtSetEventDispatcher(display, KeyPress, nextKeyDispatcher);
  clickAt(record->tabs, 35, -12);
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST(DomainRemoteLists, EscapeEndsALoadThatWaitsOnASilentServerAtOnce) {
  DtbDomainDomainmainInfo* record = remoteWindow();
  setDelays({{"alpha", 5}, {"beta", 5}, {"gamma", 5}});
  FaultProxy::Faults blackHole;
  blackHole.blackHole = true;
  proxies()["beta"]->setFaults(blackHole);
  proxies()["beta"]->dropConnections();
  commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(XtWindow(record->domainmain))});
  domain_refresh(record, 2, &kJobKind);
  // alpha's and gamma's jobs come; the load waits on beta, which says nothing.
  ASSERT_TRUE(pumpWorkUntil([&] { return everyJobShown(record, {"alpha", "gamma"}); }, 20000));
  pumpWorkFor(300);
  ASSERT_FALSE(listsLoaded(record)) << "the load did not wait on beta";
  commandOutput({"xdotool", "key", "Escape"});
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 3000)) << "Escape did not end the load at once";
  EXPECT_EQ(rowNames(record, kJobs).size(), 2u * kJobsPerServer);  // what arrived stays
  EXPECT_EQ(rowsNamed(record, kJobs, "on-beta"), 0u);
  EXPECT_EQ(linesMentioning(record, "beta"), 0) << messageText(record);  // stopped, not failed

  // beta answers again: nothing of the stopped load is left over.
  setDelays({{"alpha", 5}, {"beta", 5}, {"gamma", 5}});
  domain_refresh(record, 2, &kJobKind);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 60000));
  EXPECT_EQ(rowNames(record, kJobs).size(), 3u * kJobsPerServer);
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST(DomainRemoteLists, APrinterWindowsLoadThatWaitsOnASilentServerEndsOnEscapeOrClose) {
  DtbDomainDomainmainInfo* domain = remoteWindow();
  setDelays({{"alpha", 5}, {"beta", 5}, {"gamma", 5}});
  struct Case {
    const char* what;
    bool close;  // the window closes; else Escape is pressed
  };
  const Case cases[] = {{"Escape", false}, {"the window closed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DtbPrinterPrintermainInfo* record = openPrinter("beta", "p1");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }, 20000));
    EXPECT_EQ(rowNames(printer_jobTable(record)).size(), size_t{kJobsPerServer});
    FaultProxy::Faults blackHole;
    blackHole.blackHole = true;
    proxies()["beta"]->setFaults(blackHole);
    proxies()["beta"]->dropConnections();
    printer_getJobs(record->jobs_controlpane, record);
    pumpWorkFor(300);
    ASSERT_FALSE(jobsLoaded(record)) << "the load did not wait on beta";
    const auto stopped = std::chrono::steady_clock::now();
    if (c.close) {
      const int open = ActiveCount();
      closePrinter(record);
      EXPECT_EQ(ActiveCount(), open - 1);
      pumpWorkFor(300);  // nothing of the load is left to run
    } else {
      commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(XtWindow(record->printermain))});
      commandOutput({"xdotool", "key", "Escape"});
      EXPECT_TRUE(pumpWorkUntil([&] { return jobsLoaded(record); }, 3000)) << "Escape did not end the load";
      EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(2));
      closePrinter(record);
    }
    setDelays({{"alpha", 5}, {"beta", 5}, {"gamma", 5}});
  }
  EXPECT_TRUE(listsLoaded(domain));
  EXPECT_TRUE(toolkitWarnings().empty());
}
