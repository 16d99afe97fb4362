// Table view speed on Xvfb with the jobs of a private scheduler: one answer
// of 10 jobs added to a details view that already holds 0 to 1,990 rows
// (its time should not grow with the table), and sorting and switching the
// view of 250 to 2,000 rows.  Each time includes the X server's work (the
// step ends with a round trip).
// The fixtures (GoogleTest) first: Xlib's None and Bool macros would break them.
#include "fixtures.h"

#include "gui_motif.h"

#include <X11/IntrinsicP.h>
#include <X11/Shell.h>
#include <Xm/Form.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "desktop.h"
#include "dtb.h"
#include "gui_list_load.h"
#include "gui_table.h"
#include "gui_values.h"
#include "sandbox_jobs.h"

StatusList* GuiStatus = STF_CreateList(0);
nl_catd Gui_msg_catd = reinterpret_cast<nl_catd>(-1);

namespace {

constexpr int kJobs = 2000;
const char* const kServer = "bench";

struct BenchApp {
  XtAppContext context = nullptr;
  Widget toplevel = nullptr;
  Widget form = nullptr;
};

BenchApp& app() {
  static BenchApp state = [] {
    BenchApp s;
    static int argc = 1;
    static char name[] = "tablebench";
    static char* argv[] = {name, nullptr};
    static String fallbacks[] = {const_cast<char*>("*fontList: fixed"), nullptr};
    s.toplevel = XtOpenApplication(&s.context, "Tablebench", nullptr, 0, &argc, argv, fallbacks,
                                   applicationShellWidgetClass, nullptr, 0);
    XtVaSetValues(s.toplevel, XmNwidth, 900, XmNheight, 700, nullptr);
    dtb_save_toplevel_widget(s.toplevel);
    s.form = XtVaCreateManagedWidget("form", xmFormWidgetClass, s.toplevel, nullptr);
    XtRealizeWidget(s.toplevel);
    return s;
  }();
  return state;
}

void roundTrip() {
  Display* display = XtDisplay(app().toplevel);
  XSync(display, False);
  while (XtAppPending(app().context) & XtIMXEvent) XtAppProcessEvent(app().context, XtIMXEvent);
}

StatusList status() { return *GuiStatus; }

// A details-view table and the job query whose answers of `limit` jobs it
// receives one at a time, as the list windows add them.
class Scene {
 public:
  explicit Scene(SortKey key = SORT_NAME, ViewMode view = VIEW_DETAILS) {
    table_ = create_Table_View(app().form);
    list_ = GUI_CreateObjListPointer(nullptr, view, key, nullptr);
    recreate_Table_View(status(), table_, list_, KIND_JOB, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    GUI_classQuerySetup(status(), CLASS_JOB, nullptr, nullptr, nullptr, 0, nullptr, &query_);
    roundTrip();
  }
  ~Scene() {
    XtDestroyWidget(XtParent(XtParent(table_)));
    roundTrip();
    DestroyQuery(&query_);
    GUI_FreeObjListPointer(status(), list_);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Submits the next answer of at most `limit` jobs; its request, or NULL
  // when the list is complete.
  RequestHandle nextAnswer(long limit) {
    RequestHandle request = nullptr;
    ListLoadHandlers handlers{[](void* data, RequestHandle r, ObjectInstance* object) {
                                *static_cast<RequestHandle*>(data) = r;
                                API__FreeObjectInstance(nullptr, object);
                              },
                              nullptr, &request};
    if (ListLoadStep(query_, KIND_JOB, limit, 30, &handlers) != QUERY_SUCCESS) return nullptr;
    return request;
  }
  // Adds answers of 100 until the table holds `rows` jobs.
  void fill(int rows) {
    for (int held = 0; held < rows; held += 100)
      if (RequestHandle request = nextAnswer(std::min(100, rows - held)))
        AddNodesToTable(status(), table_, request, KIND_JOB);
    ShowAddedTableRows(table_);
    roundTrip();
  }
  Widget table() const { return table_; }

 private:
  Widget table_ = nullptr;
  ObjListPointer* list_ = nullptr;
  Query* query_ = nullptr;
};

// One answer of 10 jobs into a details view that holds `range(1)` rows,
// sorted by `range(0)`: by name (1) the new rows fall anywhere among the
// others, by order (3) held jobs, which have no position, come last.
void BM_AnswerOfTenIntoDetailsView(benchmark::State& state) {
  const SortKey key = static_cast<SortKey>(state.range(0));
  const int rows = static_cast<int>(state.range(1));
  Scene scene(key);
  scene.fill(rows);
  for (auto _ : state) {
    state.PauseTiming();
    RequestHandle answer = scene.nextAnswer(10);
    state.ResumeTiming();
    if (!answer) {
      state.SkipWithError("the scheduler ran out of jobs");
      break;
    }
    AddNodesToTable(status(), scene.table(), answer, KIND_JOB);
    ShowAddedTableRows(scene.table());  // shown at once, as if it were the last
    roundTrip();
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_AnswerOfTenIntoDetailsView)
    ->ArgsProduct({{SORT_NAME, SORT_ORDER}, {10, 500, 1000, 1500, 1940}})
    ->Iterations(6)->Unit(benchmark::kMillisecond);

// The whole list of 2,000 jobs in answers of 10, as a window receives it:
// the mean time of the first and of the last ten answers (the last one
// with the showing of the rows still held back, as at the end of a load).
void BM_TwoThousandJobsInAnswersOfTen(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene(static_cast<SortKey>(state.range(0)));
    std::vector<double> times;
    while (RequestHandle answer = scene.nextAnswer(10)) {
      const auto start = std::chrono::steady_clock::now();
      AddNodesToTable(status(), scene.table(), answer, KIND_JOB);
      roundTrip();
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const auto start = std::chrono::steady_clock::now();
    ShowAddedTableRows(scene.table());
    roundTrip();
    if (!times.empty())
      times.back() += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (times.size() < 20) {
      state.SkipWithError("too few answers");
      break;
    }
    double first = 0, last = 0;
    for (size_t i = 0; i < 10; ++i) {
      first += times[i] / 10;
      last += times[times.size() - 1 - i] / 10;
    }
    // How far down the rows' windows reach: X places them at 16-bit coordinates.
    Position lowest = 0;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(scene.table(), XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i) lowest = std::max(lowest, children[i]->core.y);
    state.counters["lowest_row_y"] = lowest;
    state.counters["table_height"] = scene.table()->core.height;
    // The height the rows take, which the table's scroll bar spans.
    Widget bar = nullptr;
    int extent = 0;
    XtVaGetValues(XtParent(XtParent(scene.table())), XmNverticalScrollBar, &bar, nullptr);
    if (bar) XtVaGetValues(bar, XmNmaximum, &extent, nullptr);
    state.counters["scrolled_height"] = extent;
    state.counters["answers"] = static_cast<double>(times.size());
    state.counters["first10_ms"] = first;
    state.counters["last10_ms"] = last;
  }
}
BENCHMARK(BM_TwoThousandJobsInAnswersOfTen)->Arg(SORT_NAME)->Arg(SORT_ORDER)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Sorting the rows by name, then by status (both orders differ, so every
// sort moves rows).
void BM_SortRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Scene scene;
  scene.fill(rows);
  SortKey key = SORT_STATUS;
  for (auto _ : state) {
    key = key == SORT_NAME ? SORT_STATUS : SORT_NAME;
    TableSort(scene.table(), key, nullptr);
    roundTrip();
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_SortRows)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Switching a table through the three views.
void BM_SwitchView(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Scene scene;
  scene.fill(rows);
  const ViewMode views[] = {VIEW_ICONS, VIEW_TREE, VIEW_DETAILS};
  int next = 0;
  for (auto _ : state) {
    SetTableView(scene.table(), views[next]);
    next = (next + 1) % 3;
    roundTrip();
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_SwitchView)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A private X server unless one is given.
  std::optional<tavelin::test::ScriptFixture> xvfb;
  const char* given = std::getenv("DISPLAY");
  if (!given || !*given || std::getenv("TAVELIN_BENCH_OWN_DISPLAY")) {
    xvfb.emplace(std::string(TAVELIN_FIXTURES_DIR) + "/x-display", std::vector<std::string>{});
    std::string error;
    if (!xvfb->start(&error)) {
      std::fprintf(stderr, "gui_table_view_bench: %s\n", error.c_str());
      return 1;
    }
  }
  tavelin::test::CupsSandbox sandbox({kServer});
  sandbox.SetUp();
  if (!tavelin::test::CupsSandbox::current()) {
    std::fprintf(stderr, "gui_table_view_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  // Jobs of 2,000 different names in an order unlike their ids.
  for (int i = 0; i < kJobs; ++i) {
    char title[32];
    std::snprintf(title, sizeof title, "job-%04d", (i * 7919) % kJobs);
    if (!tavelin::test::makeHeldJob(kServer, "p1", title)) {
      std::fprintf(stderr, "gui_table_view_bench: could not make job %d\n", i);
      sandbox.TearDown();
      return 1;
    }
  }
  setenv("TAVELIN_PIXMAP_PATH", TAVELIN_PIXMAP_DIR, 1);
  _DtEnvControl(DT_ENV_SET);
  app();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sandbox.TearDown();
  return 0;
}
