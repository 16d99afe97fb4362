// The domain window's lists over remote servers: three schedulers, each
// behind a proxy that delays what passes, are all asked at once; every job
// of every server reaches the table in answers of the count limit, and a
// load that waits on a server gone silent still ends at once on Escape.
#include "domain_window_fixture.h"

#include <algorithm>
#include <map>
#include <memory>

#include "fault_proxy.h"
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

TEST(DomainRemoteLists, EscapeEndsALoadThatWaitsOnASilentServerAtOnce) {
  DtbDomainDomainmainInfo* record = remoteWindow();
  setDelays({{"alpha", 5}, {"beta", 5}, {"gamma", 5}});
  FaultProxy::Faults blackHole;
  blackHole.blackHole = true;
  proxies()["beta"]->setFaults(blackHole);
  proxies()["beta"]->dropConnections();
  commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(XtWindow(record->domainmain))});
  domain_refresh(record, 2, &kJobKind);
  // alpha's jobs come; then the load waits on beta, which says nothing.
  ASSERT_TRUE(pumpWorkUntil([&] { return rowsNamed(record, kJobs, "on-alpha") == kJobsPerServer; }, 20000));
  pumpWorkFor(300);
  ASSERT_FALSE(listsLoaded(record)) << "the load did not wait on beta";
  commandOutput({"xdotool", "key", "Escape"});
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 3000)) << "Escape did not end the load at once";
  EXPECT_EQ(rowNames(record, kJobs).size(), size_t{kJobsPerServer});  // alpha's; what arrived stays
  EXPECT_EQ(linesMentioning(record, "beta"), 0) << messageText(record);  // stopped, not failed

  // beta answers again: nothing of the stopped load is left over.
  setDelays({{"alpha", 5}, {"beta", 5}, {"gamma", 5}});
  domain_refresh(record, 2, &kJobKind);
  ASSERT_TRUE(pumpWorkUntil([&] { return listsLoaded(record); }, 60000));
  EXPECT_EQ(rowNames(record, kJobs).size(), 3u * kJobsPerServer);
  EXPECT_TRUE(toolkitWarnings().empty());
}
