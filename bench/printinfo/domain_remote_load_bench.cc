// The domain window's jobs list over remote servers: eight private
// schedulers of 250 held jobs each, every one behind a proxy that holds
// each direction 10 ms (a 20 ms round trip).  The window loads the jobs of
// all eight, and of each server alone (a name space of that one server),
// each in a process of its own; the figures are the medians of ROUNDS
// loads from the start of the load to the last job shown, and the longest
// single call of the load's work procedure over all of them.  The time
// spent in the work procedure tells it from the table's layout and
// drawing; of it, the time outside the table's AddNodesToTable and
// ShowAddedTableRows (timed through the link below) is what held the main
// loop besides making rows: waits for answers and the load's own work.  The last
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
#include "gui_list_load.h"
#include "gui_table.h"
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
double longestBesidesRows = 0;  // of one call, over every load
double callsTotal = 0;          // of the last load
double rowsTotal = 0;           // of the last load
double rowsOfCall = 0;

}  // namespace

// The table's own AddNodesToTable and ShowAddedTableRows, timed: the link
// sends the window's calls here (-Wl,--wrap).
void realAddNodesToTable(StatusList, Widget, RequestHandle, ObjectKind) __asm__(
    "__real__Z15AddNodesToTableP16StatusListRecordP10_WidgetRecP12PrintRequesti");
void realShowAddedTableRows(Widget) __asm__("__real__Z18ShowAddedTableRowsP10_WidgetRec");
extern "C" void __wrap__Z15AddNodesToTableP16StatusListRecordP10_WidgetRecP12PrintRequesti(
    StatusList status, Widget table, RequestHandle request, ObjectKind kind) {
  const auto start = std::chrono::steady_clock::now();
  realAddNodesToTable(status, table, request, kind);
  rowsOfCall += millisecondsSince(start);
}
extern "C" void __wrap__Z18ShowAddedTableRowsP10_WidgetRec(Widget table) {
  const auto start = std::chrono::steady_clock::now();
  realShowAddedTableRows(table);
  rowsOfCall += millisecondsSince(start);
}

namespace {

// The window's own work procedure, timed call by call.
Boolean timedWorkProc(XtPointer data) {
  rowsOfCall = 0;
  const auto start = std::chrono::steady_clock::now();
  const Boolean done = DomainWorkProc(data);
  const double ms = millisecondsSince(start);
  longestCall = std::max(longestCall, ms);
  longestBesidesRows = std::max(longestBesidesRows, ms - rowsOfCall);
  if (getenv("WF_TRACE") && ms - rowsOfCall > 2) fprintf(stderr, "C %.2f rows %.2f\n", ms, rowsOfCall);
  callsTotal += ms;
  rowsTotal += rowsOfCall;
  return done;
}

// Loads the jobs list ROUNDS times; prints "ms ms ... longest N besides N
// calls N rows N shown N".
int windowLoads(size_t expected) {
  DtbDomainDomainmainInfo* record = showDomainWindow(COUNT_LIMIT);
  if (!pumpWorkUntil([&] { return listsLoaded(record); }, 600000)) return 1;
  const ObjectKind jobs = KIND_JOB;
  std::vector<double> times;
  size_t shown = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    const auto start = std::chrono::steady_clock::now();
    callsTotal = rowsTotal = 0;
    domain_refresh(record, 2, &jobs);
    if (ObjListPointer* list = domain_listState(record, kJobsTab); list && list->workProc) {
      ListLoadStop(&list->workProc);
      ListLoadStart(record->domainmain, timedWorkProc, reinterpret_cast<XtPointer>(static_cast<long>(kJobsTab)),
                    &list->workProc);
    }
    if (!pumpWorkUntil([&] { return listsLoaded(record); }, 600000)) return 1;
    times.push_back(millisecondsSince(start));
    shown = rowNames(record, kJobsTab).size();
  }
  for (double ms : times) std::printf("%.1f ", ms);
  std::printf("longest %.2f besides %.2f calls %.1f rows %.1f shown %zu\n", longestCall, longestBesidesRows,
              callsTotal, rowsTotal, shown);
  return shown == expected ? 0 : 1;
}

// ---- the runs -------------------------------------------------------------------------
struct Loads {
  std::vector<double> ms;
  double longest = 0;
  double besidesRows = 0;  // the longest call's time outside making rows
  double calls = 0;        // the work procedure's time in the last load
  double rows = 0;         // of it, making rows
  size_t shown = 0;
  bool failed = false;
};

Loads runWindow(const std::string& self, const std::string& servers, size_t expected) {
  ProgramOptions options;
  options.setEnv["TAVELIN_SERVERS"] = servers;
  options.timeoutSeconds = 600;
  ProgramResult result = runProgram({self, "--window", std::to_string(expected)}, options);
  Loads loads;
  if (getenv("WF_TRACE")) { FILE* f = fopen("/tmp/winfetch-trace.txt", "a"); fprintf(f, "== %s\n%s", servers.c_str(), result.err.c_str()); fclose(f); }
  const char* text = result.out.c_str();
  char* end = nullptr;
  for (double ms = std::strtod(text, &end); end != text; ms = std::strtod(text, &end)) {
    loads.ms.push_back(ms);
    text = end;
  }
  std::sscanf(text, " longest %lf besides %lf calls %lf rows %lf shown %zu", &loads.longest, &loads.besidesRows,
              &loads.calls, &loads.rows, &loads.shown);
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
  double besidesRows = every.besidesRows;
  auto report = [](const std::string& what, const Loads& loads) {
    std::printf("  %-14s median %7.1f ms (min %.1f) of %zu loads, %zu jobs shown, %.1f ms in the work procedure, "
                "%.1f ms of it besides making rows\n",
                what.c_str(), median(loads.ms), loads.ms.empty() ? 0.0 : *std::min_element(loads.ms.begin(), loads.ms.end()),
                loads.ms.size(), loads.shown, loads.calls, loads.calls - loads.rows);
  };
  for (size_t i = 0; i < single.size(); ++i) {
    report(names[i] + " alone", single[i]);
    if (median(single[i].ms) > median(single[slowest].ms)) slowest = i;
    failed = failed || single[i].failed;
    longest = std::max(longest, single[i].longest);
    besidesRows = std::max(besidesRows, single[i].besidesRows);
  }
  report("all " + std::to_string(SERVERS) + " servers", every);
  std::printf("longest single call of the work procedure: %.2f ms (all %d servers: %.2f ms)\n", longest, SERVERS,
              every.longest);
  std::printf("longest time a call held the main loop besides making rows: %.2f ms (all %d servers: %.2f ms)\n",
              besidesRows, SERVERS, every.besidesRows);
  std::printf("ratio window over %d servers/slowest single server (%s): %.2f\n", SERVERS, names[slowest].c_str(),
              median(single[slowest].ms) > 0 ? median(every.ms) / median(single[slowest].ms) : 0.0);
  return failed ? 1 : 0;
}
