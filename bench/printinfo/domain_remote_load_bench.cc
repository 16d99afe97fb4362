// The domain window's jobs list over remote servers: eight private
// schedulers of 250 held jobs each, every one behind a proxy that holds
// each direction 10 ms (a 20 ms round trip).  The window loads the jobs of
// all eight, and of each server alone (a name space of that one server),
// each in a process of its own; the figures are the medians of ROUNDS
// loads from the start of the load to the last job shown, and the longest
// single call of the load's work procedure over all of them; the time
// spent in the work procedure (waits for answers, rows added) tells it
// from the table's layout and drawing.  The last
// line is the ratio of all eight over the slowest single server.
#include "domain_window_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>
#include <string>
#include <vector>

#include "../remote_servers.h"
#include "spoolview.h"

using namespace tavelin::test;

namespace {

constexpr int ROUNDS = 5;
constexpr int SERVERS = 8;
constexpr int JOBS_PER_SERVER = 250;
constexpr int DELAY_MS = 10;
constexpr int kJobsTab = 2;
constexpr int COUNT_LIMIT = 10;  // the program's default

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// ---- one window (this program run with --window N) ----------------------------------
double longestCall = 0;
double callsTotal = 0;  // of the last load

// The window's own work procedure, timed call by call.
Boolean timedWorkProc(XtPointer data) {
  const auto start = std::chrono::steady_clock::now();
  const Boolean done = DomainWorkProc(data);
  const double ms = millisecondsSince(start);
  longestCall = std::max(longestCall, ms);
  callsTotal += ms;
  return done;
}

// Loads the jobs list ROUNDS times; prints "ms ms ... longest N shown N".
int windowLoads(size_t expected) {
  DtbDomainDomainmainInfo* record = showDomainWindow(COUNT_LIMIT);
  if (!pumpWorkUntil([&] { return listsLoaded(record); }, 600000)) return 1;
  const ObjectKind jobs = KIND_JOB;
  std::vector<double> times;
  size_t shown = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    const auto start = std::chrono::steady_clock::now();
    callsTotal = 0;
    domain_refresh(record, 2, &jobs);
    if (ObjListPointer* list = domain_listState(record, kJobsTab); list && list->workProc) {
      XtRemoveWorkProc(list->workProc);
      list->workProc = XtAppAddWorkProc(XtWidgetToApplicationContext(record->domainmain), timedWorkProc,
                                        reinterpret_cast<XtPointer>(static_cast<long>(kJobsTab)));
    }
    if (!pumpWorkUntil([&] { return listsLoaded(record); }, 600000)) return 1;
    times.push_back(millisecondsSince(start));
    shown = rowNames(record, kJobsTab).size();
  }
  for (double ms : times) std::printf("%.1f ", ms);
  std::printf("longest %.1f calls %.1f shown %zu\n", longestCall, callsTotal, shown);
  return shown == expected ? 0 : 1;
}

// ---- the runs -------------------------------------------------------------------------
struct Loads {
  std::vector<double> ms;
  double longest = 0;
  double calls = 0;  // the work procedure's time in the last load
  size_t shown = 0;
  bool failed = false;
};

Loads runWindow(const std::string& self, const std::string& servers, size_t expected) {
  ProgramOptions options;
  options.setEnv["TAVELIN_SERVERS"] = servers;
  options.timeoutSeconds = 600;
  ProgramResult result = runProgram({self, "--window", std::to_string(expected)}, options);
  Loads loads;
  const char* text = result.out.c_str();
  char* end = nullptr;
  for (double ms = std::strtod(text, &end); end != text; ms = std::strtod(text, &end)) {
    loads.ms.push_back(ms);
    text = end;
  }
  std::sscanf(text, " longest %lf calls %lf shown %zu", &loads.longest, &loads.calls, &loads.shown);
  loads.failed = result.exitStatus != 0 || loads.ms.empty();
  if (loads.failed)
    std::fprintf(stderr, "domain_remote_load_bench: the window over %s failed (%d): %s\n", servers.c_str(),
                 result.exitStatus, result.err.c_str());
  return loads;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<ScriptFixture> xvfb;
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    xvfb.emplace(std::string(TAVELIN_FIXTURES_DIR) + "/x-display", std::vector<std::string>{});
    std::string error;
    if (!xvfb->start(&error)) {
      std::fprintf(stderr, "printinfo_domain_remote_load_bench: %s\n", error.c_str());
      return 1;
    }
  }
  if (argc == 3 && std::strcmp(argv[1], "--window") == 0) return windowLoads(std::strtoul(argv[2], nullptr, 10));

  std::vector<std::string> names;
  for (int i = 1; i <= SERVERS; ++i) names.push_back(std::string(1, 'r').append(std::to_string(i)));
  CupsSandbox sandbox(names);
  sandbox.SetUp();
  if (!CupsSandbox::current()) {
    std::fprintf(stderr, "printinfo_domain_remote_load_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  tavelin::bench::RemoteServers remote;
  if (!remote.make(names, JOBS_PER_SERVER, DELAY_MS)) {
    sandbox.TearDown();
    return 1;
  }
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  const std::string self(path, length > 0 ? static_cast<size_t>(length) : 0);

  const Loads every = runWindow(self, remote.throughProxies, SERVERS * JOBS_PER_SERVER);
  std::vector<Loads> single;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string one;
    tavelin::bench::addServerEntry(one, names[i], remote.proxies[i]->port());
    single.push_back(runWindow(self, one, JOBS_PER_SERVER));
  }
  sandbox.TearDown();

  std::printf("spoolview's jobs list, count limit %d: %d servers of %d jobs, a %d ms round trip\n",
              COUNT_LIMIT, SERVERS, JOBS_PER_SERVER, 2 * DELAY_MS);
  size_t slowest = 0;
  bool failed = every.failed;
  double longest = every.longest;
  for (size_t i = 0; i < single.size(); ++i) {
    std::printf("  %-4s alone     median %7.1f ms of %zu loads, %zu jobs shown, %.1f ms in the work procedure\n",
                names[i].c_str(), median(single[i].ms), single[i].ms.size(), single[i].shown, single[i].calls);
    if (median(single[i].ms) > median(single[slowest].ms)) slowest = i;
    failed = failed || single[i].failed;
    longest = std::max(longest, single[i].longest);
  }
  std::printf("  all %d servers median %7.1f ms of %zu loads, %zu jobs shown, %.1f ms in the work procedure\n",
              SERVERS, median(every.ms), every.ms.size(), every.shown, every.calls);
  std::printf("longest single call of the work procedure: %.1f ms (all %d servers: %.1f ms)\n", longest, SERVERS,
              every.longest);
  std::printf("ratio window over %d servers/slowest single server (%s): %.2f\n", SERVERS, names[slowest].c_str(),
              median(single[slowest].ms) > 0 ? median(every.ms) / median(single[slowest].ms) : 0.0);
  return failed ? 1 : 0;
}
