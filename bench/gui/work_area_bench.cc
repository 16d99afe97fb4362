// WorkArea speed with 250 to 4,000 icons on Xvfb: the icon grid, the tree
// view's rows under an opened node and list rows with columns are laid out
// again, and every icon and line is redrawn.  Each time includes the X
// server's work (the loop ends with a round trip).
// Runs on $DISPLAY, or on a private Xvfb that it starts and stops itself.
// The fixtures (GoogleTest) first: Xlib's None and Bool macros would break them.
#include "fixtures.h"

#include <X11/IntrinsicP.h>
#include <X11/Shell.h>
#include <X11/xpm.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiIcon.h"
#include "WorkArea.h"

namespace {

struct BenchDisplay {
  XtAppContext context = nullptr;
  Display* display = nullptr;
  Pixmap picture = None, mask = None;
};

BenchDisplay& app() {
  static BenchDisplay state = [] {
    BenchDisplay s;
    XtToolkitInitialize();
    s.context = XtCreateApplicationContext();
    int argc = 0;
    s.display = XtOpenDisplay(s.context, nullptr, "bench", "Bench", nullptr, 0, &argc, nullptr);
    if (!s.display) return s;
    std::vector<std::string> lines = {"16 16 2 1", ". c None", "x c #303030"};
    for (int y = 0; y < 16; ++y) lines.push_back(y % 4 == 0 ? "................" : "..xxxxxxxxxxxx..");
    std::vector<char*> data;
    for (auto& line : lines) data.push_back(line.data());
    XpmCreatePixmapFromData(s.display, DefaultRootWindow(s.display), data.data(), &s.picture, &s.mask,
                            nullptr);
    return s;
  }();
  return state;
}

void handlePendingEvents() {
  Display* d = app().display;
  XSync(d, False);
  while (XtAppPending(app().context) & XtIMXEvent) XtAppProcessEvent(app().context, XtIMXEvent);
}

enum class Shape { Grid, Tree, List };

// A realized shell holding one WorkArea of count icons in the given shape.
class Scene {
 public:
  Scene(Shape shape, int count) {
    BenchDisplay& a = app();
    shell_ = XtVaAppCreateShell("bench", "Bench", applicationShellWidgetClass, a.display, XmNwidth, 900,
                                XmNheight, 700, XmNallowShellResize, True, nullptr);
    Arg args[] = {{XmNwidth, 900}, {XmNheight, 700}, {XmNisList, shape == Shape::List}};
    area_ = GuiCreateWorkArea(shell_, const_cast<String>("area"), args, 3);
    GuiWorkAreaDisableRedisplay(area_);
    Widget parent = nullptr;
    if (shape == Shape::Tree) parent = icon("server", nullptr, true, GuiPIXMAP_LEFT);
    for (int i = 0; i < count; ++i) {
      const std::string name = "printer-" + std::to_string(i);
      if (shape == Shape::Grid) {
        icon(name, nullptr, false, GuiPIXMAP_TOP);
      } else if (shape == Shape::Tree) {
        icon(name, parent, false, GuiPIXMAP_LEFT);
      } else {
        Widget row = icon(name, nullptr, false, GuiPIXMAP_LEFT);
        XtVaSetValues(row, XmNorientation, XmHORIZONTAL, nullptr);
        icon("idle", row, false, GuiPIXMAP_LEFT);
      }
    }
    XtManageChild(area_);
    XtRealizeWidget(shell_);
    GuiWorkAreaEnableRedisplay(area_);
    handlePendingEvents();
  }
  ~Scene() {
    XtDestroyWidget(shell_);
    handlePendingEvents();
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Widget area() const { return area_; }
  const std::vector<Widget>& icons() const { return icons_; }

 private:
  Widget icon(const std::string& name, Widget superNode, bool opened, int placement) {
    XmString label = XmStringCreateLocalized(const_cast<char*>(name.c_str()));
    Widget w = XtVaCreateManagedWidget("icon", iconWidgetClass, area_, XmNlabelPixmap, app().picture,
                                       XmNiconMask, app().mask, XmNlabelString, label, XmNsuperNode,
                                       superNode, XmNisOpened, opened, XmNpixmapPlacement, placement,
                                       nullptr);
    XmStringFree(label);
    icons_.push_back(w);
    return w;
  }

  Widget shell_ = nullptr;
  Widget area_ = nullptr;
  std::vector<Widget> icons_;
};

// The whole layout again: a new horizontal space moves every icon.
void layoutBenchmark(benchmark::State& state, Shape shape) {
  if (!app().display) {
    state.SkipWithError("no X display");
    return;
  }
  Scene scene(shape, static_cast<int>(state.range(0)));
  Dimension space = 5;
  for (auto _ : state) {
    space = space == 5 ? 6 : 5;
    XtVaSetValues(scene.area(), XmNhorizontalSpace, space, nullptr);
    XSync(app().display, False);
  }
  handlePendingEvents();
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every icon and the connecting lines drawn again (the expose methods of the
// whole area), as after the area was covered and uncovered.
void exposeBenchmark(benchmark::State& state, Shape shape) {
  if (!app().display) {
    state.SkipWithError("no X display");
    return;
  }
  Scene scene(shape, static_cast<int>(state.range(0)));
  Widget area = scene.area();
  for (auto _ : state) {
    XClearWindow(app().display, XtWindow(area));
    XtClass(area)->core_class.expose(area, nullptr, nullptr);
    for (Widget icon : scene.icons()) {
      XClearWindow(app().display, XtWindow(icon));
      XtClass(icon)->core_class.expose(icon, nullptr, nullptr);
    }
    XSync(app().display, False);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GridLayout(benchmark::State& state) { layoutBenchmark(state, Shape::Grid); }
void BM_TreeLayout(benchmark::State& state) { layoutBenchmark(state, Shape::Tree); }
void BM_ListLayout(benchmark::State& state) { layoutBenchmark(state, Shape::List); }
void BM_GridExpose(benchmark::State& state) { exposeBenchmark(state, Shape::Grid); }
void BM_TreeExpose(benchmark::State& state) { exposeBenchmark(state, Shape::Tree); }

#define ICON_COUNTS ->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
BENCHMARK(BM_GridLayout) ICON_COUNTS;
BENCHMARK(BM_TreeLayout) ICON_COUNTS;
BENCHMARK(BM_ListLayout) ICON_COUNTS;
BENCHMARK(BM_GridExpose) ICON_COUNTS;
BENCHMARK(BM_TreeExpose) ICON_COUNTS;

}  // namespace

int main(int argc, char** argv) {
  // A private X server unless one is given.
  std::optional<tavelin::test::ScriptFixture> xvfb;
  const char* given = std::getenv("DISPLAY");
  if (!given || !*given || std::getenv("TAVELIN_BENCH_OWN_DISPLAY")) {
    xvfb.emplace(std::string(TAVELIN_FIXTURES_DIR) + "/x-display", std::vector<std::string>{});
    std::string error;
    if (!xvfb->start(&error)) {
      fprintf(stderr, "gui_work_area_bench: %s\n", error.c_str());
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
