// How long spoolcmd takes to report a list of 4,000 jobs, against how long
// the library takes to fetch that list from a private scheduler.  Reports
// must stay linear in the number of objects: the formatting benchmark runs
// over several sizes and states its complexity.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli_private.h"
#include "fixtures.h"
#include "sandbox_jobs.h"
#include "printreq.h"
#include "report_private.h"

namespace {

constexpr int JOB_COUNT = 4000;
constexpr const char* OID_JOB_CLASS = "1.0.10175.1.3.1";

// The list request of "pdls -F" for jobs, submitted once: what the report
// reads.  NULL when the library failed.
RequestHandle fetchJobs() {
  RequestHandle request = nullptr;
  if (DPAOpenRequest(&request, REQUEST_LIST, nullptr) != PS_OK) return nullptr;
  DPASetAttributeType(request, OID_OBJECT_CLASS, OID_JOB_CLASS, DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE);
  FilterHandle everyone = nullptr;
  DPAOpenFilter(request, nullptr, FILTER_AND, &everyone);
  if (CLI__SetReportAttrs(request, REQUEST_LIST) != CLI_SUCCESS || DPASubmitRequest(request) != PS_OK) {
    DPACloseRequest(request);
    return nullptr;
  }
  return request;
}

// Standard output goes to /dev/null while a benchmark writes reports.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, STDOUT_FILENO);
    ::close(devnull);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

void BM_LibraryFetchesJobs(benchmark::State& state) {
  for (auto _ : state) {
    RequestHandle request = fetchJobs();
    if (request == nullptr) {
      state.SkipWithError("the library could not list the jobs");
      return;
    }
    DPACloseRequest(request);
  }
  state.SetItemsProcessed(state.iterations() * JOB_COUNT);
}
BENCHMARK(BM_LibraryFetchesJobs)->Unit(benchmark::kMillisecond);

// The whole report of a fetched list: reading every value off the request,
// widths, formatting and writing.
void BM_ReportOfFetchedJobs(benchmark::State& state) {
  RequestHandle request = fetchJobs();
  if (request == nullptr) {
    state.SkipWithError("the library could not list the jobs");
    return;
  }
  {
    QuietStdout quiet;
    for (auto _ : state) {
      if (CLI__Report(request, REQUEST_LIST, REPORT_KIND_REQUEST_CLASS) != CLI_SUCCESS) {
        state.SkipWithError("the report failed");
        break;
      }
    }
  }
  DPACloseRequest(request);
  state.SetItemsProcessed(state.iterations() * JOB_COUNT);
}
BENCHMARK(BM_ReportOfFetchedJobs)->Unit(benchmark::kMillisecond);

// Formatting alone, over growing lists: linear in the number of rows.
ReportSpec syntheticJobs(int count, int style) {
  ReportSpec spec;
  spec.style = style;
  for (const char* name : {"job-name", "job-title", "current-job-state", "submission-time",
                           "printer-name-requested", "total-job-octets"}) {
    ReportColumn column;
    column.name = name;
    column.key = name;
    column.width = ValueWidth(name);
    spec.columns.push_back(column);
  }
  for (int n = 0; n < count; ++n) {
    ReportRow row;
    row.instance = "alpha:" + std::to_string(n + 1);
    const std::vector<std::string> values[] = {{"report " + std::to_string(n)}, {}, {"held"},
                                               {"2026-12-18 20:00:00"}, {"p1"}, {std::to_string(1000 + n)}};
    for (size_t column = 0; column < std::size(values); ++column) {
      ReportRowCell(row, column);
      for (const std::string& value : values[column]) ReportRowAdd(row, column, value);
    }
    spec.rows.push_back(std::move(row));
  }
  return spec;
}

void BM_FormatColumns(benchmark::State& state) {
  const ReportSpec prototype = syntheticJobs(static_cast<int>(state.range(0)), STYLE_COLUMNS);
  for (auto _ : state) {
    ReportSpec spec = prototype;
    ReportComputeWidths(spec);
    std::string out;
    CLIColRptGen(spec, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormatColumns)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity(benchmark::oN);

void BM_FormatLines(benchmark::State& state) {
  const ReportSpec prototype = syntheticJobs(static_cast<int>(state.range(0)), STYLE_LINES);
  for (auto _ : state) {
    std::string out;
    CLILineRptGen(prototype, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormatLines)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tavelin::test::CupsSandbox sandbox({"alpha"});
  sandbox.SetUp();
  if (tavelin::test::CupsSandbox::current() == nullptr) {
    std::fprintf(stderr, "report_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  if (tavelin::test::makeHeldJobs("alpha", "p1", JOB_COUNT, "report").size() != static_cast<size_t>(JOB_COUNT)) {
    std::fprintf(stderr, "report_bench: could not make %d jobs\n", JOB_COUNT);
    sandbox.TearDown();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sandbox.TearDown();
  return 0;
}
