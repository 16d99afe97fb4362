// The domain window's jobs list against the library's own load of the same
// jobs, in the same run: 4,000 held jobs of this user on three private
// schedulers, from the start of the load to the last job shown in the
// table, and the process's memory per listed job.  The last line is
// "ratio N", the window's time over the library's.
#include "domain_window_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "gui_filters.h"
#include "gui_list_load.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "window_settings.h"

using namespace tavelin::test;

namespace {

constexpr int kJobsPerServer[] = {1334, 1333, 1333};
const char* const kServers[] = {"alpha", "beta", "gamma"};
constexpr int kJobs = 4000;

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void countObject(void* data, RequestHandle, ObjectInstance* object) {
  ++*static_cast<size_t*>(data);
  API__FreeObjectInstance(nullptr, object);
}

// The library alone: the window's query (the user's jobs), its servers
// asked at once as the window asks them, stepped through with the window's
// count limit and time-out.
double libraryLoad(size_t* loaded) {
  FilterSettings* filter = GUI_CreateFilterSettings(DomainJobFilterMethod, nullptr, 0, DomainJobFilterOwner);
  const auto start = std::chrono::steady_clock::now();
  Query* query = nullptr;
  GUI_classQuerySetup(*GuiStatus, CLASS_JOB, nullptr, nullptr, nullptr, 0, filter, &query);
  PrefetchQueryLoad(query, dtb_app_resource_rec.countLimit, dtb_app_resource_rec.rpcTimeout);
  const ListLoadHandlers handlers{countObject, nullptr, loaded};
  while (ListLoadStep(query, KIND_JOB, dtb_app_resource_rec.countLimit, dtb_app_resource_rec.rpcTimeout,
                      &handlers) == QUERY_SUCCESS) {
  }
  DestroyQuery(&query);
  const double ms = millisecondsSince(start);
  GUI_FreeFilterSettings(*GuiStatus, filter);
  return ms;
}

}  // namespace

int main() {
  std::optional<ScriptFixture> xvfb;
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
    xvfb.emplace(std::string(TAVELIN_FIXTURES_DIR) + "/x-display", std::vector<std::string>{});
    std::string error;
    if (!xvfb->start(&error)) {
      std::fprintf(stderr, "printinfo_domain_load_bench: %s\n", error.c_str());
      return 1;
    }
  }
  CupsSandbox sandbox({kServers[0], kServers[1], kServers[2]});
  sandbox.SetUp();
  if (!CupsSandbox::current()) {
    std::fprintf(stderr, "printinfo_domain_load_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  for (int i = 0; i < 3; ++i)
    if (makeHeldJobs(kServers[i], "p1", kJobsPerServer[i], "bench").size() != static_cast<size_t>(kJobsPerServer[i])) {
      std::fprintf(stderr, "printinfo_domain_load_bench: could not make the jobs\n");
      sandbox.TearDown();
      return 1;
    }

  // The window's first load, for the memory its rows take; then the two
  // loads that are timed.
  const long before = residentKilobytes();
  DtbDomainDomainmainInfo* record = showDomainWindow();
  pumpWorkUntil([&] { return listsLoaded(record); }, 600000);
  pumpWorkFor(200);  // the fetches' arenas are trimmed beside the loop once a load ends
  const long after = residentKilobytes();

  size_t libraryJobs = 0;
  const double library = libraryLoad(&libraryJobs);

  const ObjectKind jobs = KIND_JOB;
  const auto start = std::chrono::steady_clock::now();
  domain_refresh(record, 2, &jobs);
  pumpWorkUntil([&] { return listsLoaded(record); }, 600000);
  const double window = millisecondsSince(start);
  const size_t shown = rowNames(record, 2).size();

  std::printf("library load: %zu jobs in %.1f ms\n", libraryJobs, library);
  std::printf("window load:  %zu jobs shown in %.1f ms\n", shown, window);
  std::printf("memory: %.0f bytes per listed job (the window's growth over its first load)\n",
              shown ? (after - before) * 1024.0 / shown : 0.0);
  std::printf("ratio %.2f\n", library > 0 ? window / library : 0.0);
  sandbox.TearDown();
  return shown == kJobs && libraryJobs == kJobs ? 0 : 1;
}
