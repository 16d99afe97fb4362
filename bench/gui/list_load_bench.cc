// How the time of a full job-list load grows with the number of jobs: the
// stepwise load of the list windows (count limit 100) against one private
// scheduler per size, holding 500, 1,000, 2,000 and 4,000 held jobs.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "../../tests/gui/query_test_support.h"
#include "gui_list_load.h"

namespace {

// Measures full job-list loads against CUPS schedulers that main starts and fills before any
// benchmark runs. Each benchmark argument finds its scheduler through the name serverFor builds,
// so an Arg needs a matching entry in this table. The handlers share one counter, which decides
// whether a load counts as complete.
constexpr int kSizes[] = {500, 1000, 2000, 4000};

std::string serverFor(int jobs) { return "s" + std::to_string(jobs); }

// Counts through the pointer given as the handlers' last member, and frees each object so that
// objects don't pile up during a load.
void countObject(void* data, RequestHandle, ObjectInstance* object) {
  ++*static_cast<size_t*>(data);
  API__FreeObjectInstance(nullptr, object);
}

void reportFailure(void*, RequestHandle request, int status) {
  std::fprintf(stderr, "list_load_bench: a server failed (%d): %s\n", status,
               tavelin::test::conditionsOf(request).c_str());
}

void BM_FullJobListLoad(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  tavelin::test::OwnedInstance server(
      tavelin::test::namedInstance(serverFor(jobs), serverFor(jobs), KIND_SERVER));
  const AttributeIdentifier attributes[] = {133, 248, 134, 1057};
  for (auto _ : state) {
    // A new query per iteration makes every load start from the first job; its setup and
    // destruction are timed too.
    Query* query = nullptr;
    GUI_classQuerySetup(nullptr, CLASS_JOB, server.get(), nullptr, attributes, 4, nullptr, &query);
    size_t loaded = 0;
    const ListLoadHandlers handlers{countObject, reportFailure, &loaded};
    // Any status but QUERY_SUCCESS ends the loop, the end of the list and a failure alike; the
    // count below tells them apart. With 500 jobs, 400 loaded is an error.
    while (ListLoadStep(query, KIND_JOB, 100, 30, &handlers) == QUERY_SUCCESS) {
    }
    DestroyQuery(&query);
    if (loaded != static_cast<size_t>(jobs)) state.SkipWithError("the load did not bring every job");
  }
  state.SetComplexityN(jobs);
  state.counters["jobs"] = jobs;
}
BENCHMARK(BM_FullJobListLoad)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> names;
  for (int size : kSizes) names.push_back(serverFor(size));
  tavelin::test::CupsSandbox sandbox(names);
  sandbox.SetUp();
  // SetUp returns no status here, so a null current() is the sign of failure.
  if (tavelin::test::CupsSandbox::current() == nullptr) {
    std::fprintf(stderr, "list_load_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  for (int size : kSizes)
    if (tavelin::test::makeHeldJobs(serverFor(size), "p1", size, "bench").size() != static_cast<size_t>(size)) {
      std::fprintf(stderr, "list_load_bench: could not make %d jobs\n", size);
      sandbox.TearDown();
      return 1;
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sandbox.TearDown();
  return 0;
}
