// Drag and drop in spoolview with the real pointer, checked on the servers:
// a job dragged from a printer window onto another printer of its server
// moves there; one dragged onto a printer of another server is refused with
// the library's message and stays; files dropped on a printer, from a Motif
// file source and from a file manager speaking XDND, print there.
#include "printer_window_fixture.h"

#include <Xm/Label.h>
#include <Xm/MessageB.h>
#include <cups/cups.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TabSet.h"
#include "desktop.h"
#include "dialog_warnings.h"
#include "dnd.h"
#include "gui_dnd.h"
#include "gui_operations.h"
#include "printer.h"
#include "printer_private.h"
#include "printvalue.h"
#include "sandbox_jobs.h"
#include "spoolview.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}, false));
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

namespace {

constexpr int kPrinters = 1;

// ---- the servers --------------------------------------------------------------

// The names of every job (done or not) of a printer.
std::vector<std::string> jobNames(const std::string& server, const std::string& printer) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(server, printer).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-name");
  ipp_t* answer = sendIpp(server, request);
  std::vector<std::string> names;
  for (ipp_attribute_t* a = answer ? ippFirstAttribute(answer) : nullptr; a; a = ippNextAttribute(answer))
    if (ippGetName(a) && std::string(ippGetName(a)) == "job-name") names.emplace_back(ippGetString(a, 0, nullptr));
  ippDelete(answer);
  return names;
}

bool printerHasJob(const std::string& server, const std::string& printer, const std::string& name) {
  const auto names = jobNames(server, printer);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// ---- programs beside the test -------------------------------------------------

// A program that runs while the test goes on pumping its own events.
class Background {
 public:
  explicit Background(std::vector<std::string> argv) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
  }
  ~Background() {
    if (running()) kill(pid_, SIGKILL);
    if (pid_ > 0 && !reaped_) waitpid(pid_, nullptr, 0);
    if (out_ >= 0) close(out_);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  bool running() {
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
  }
  // What it wrote so far.
  const std::string& output() {
    pollfd p{out_, POLLIN, 0};
    char buffer[256];
    while (out_ >= 0 && poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      output_.append(buffer, static_cast<size_t>(n));
    }
    return output_;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string output_;
};

// xdotool run to its end while the window goes on handling its events.
void pointerSteps(std::vector<std::string> steps) {
  steps.insert(steps.begin(), "xdotool");
  Background xdo(steps);
  EXPECT_TRUE(pumpWorkUntil([&] { return !xdo.running(); }, 20000)) << "xdotool ended";
}

std::pair<int, int> centreOf(Widget w) {
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
  XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
  return {x, y};
}

std::string pos(int n) { return std::to_string(n); }

// A drag with button 1 from one point to another in steps, as a hand does,
// in one run of xdotool: a Motif drag runs its own event loop until the
// button goes up, so the screenshot half way is taken from a timer.
void dragWithPointer(std::pair<int, int> from, std::pair<int, int> to, const std::string& screenshot) {
  const auto [fx, fy] = from;
  const auto [tx, ty] = to;
  const int mx = (fx + tx) / 2, my = (fy + ty) / 2;
  afterMs(1500, [screenshot] { XDisplay::screenshot(screenshot + "-during"); });
  pointerSteps({"mousemove", "--sync", pos(fx), pos(fy), "sleep", "0.1", "mousedown", "1", "sleep", "0.1",
                "mousemove", pos(fx + 4), pos(fy + 2), "sleep", "0.1", "mousemove", pos(fx + 20), pos(fy + 8),
                "sleep", "0.1", "mousemove", pos(fx + 45), pos(fy + 15), "sleep", "0.2", "mousemove",
                pos((fx + mx) / 2), pos((fy + my) / 2), "sleep", "0.2", "mousemove", pos(mx), pos(my), "sleep",
                "1.2", "mousemove", pos((mx + tx) / 2), pos((my + ty) / 2), "sleep", "0.2", "mousemove",
                pos(tx - 3), pos(ty - 1), "sleep", "0.3", "mousemove", pos(tx), pos(ty), "sleep", "0.3", "mouseup",
                "1"});
  pumpWorkFor(500);
  XDisplay::screenshot(screenshot + "-after");
}

// ---- the windows --------------------------------------------------------------

std::string valueText(const AttrValue* value) {
  char* text = nullptr;
  if (value) GUI_DPAToText(*GuiStatus, value, &text);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// The label of the printer row of server:name in the Printers tab.
Widget printerRow(DtbDomainDomainmainInfo* record, const std::string& server, const std::string& name) {
  Widget table = tableOf(record, kPrinters);
  TableListEntry* entry = nullptr;
  if (table) XtVaGetValues(XtParent(table), XmNuserData, &entry, nullptr);
  for (; entry; entry = entry->next) {
    const ObjectInstance* object = entry->object;
    if (object && entry->kind == KIND_LOGICAL_PRINTER && valueText(object->server) == server &&
        valueText(object->identification) == name)
      return TableEntryLabel(entry);
  }
  return nullptr;
}

// The domain window with its printers loaded, and what drops need: the
// suite's actions, spoolsend on the PATH, printing without its window.
DtbDomainDomainmainInfo* domainWindow() {
  static bool prepared = [] {
    const std::string bin = binDir();
    const std::string build = std::filesystem::path(bin).parent_path().string();
    setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
    setenv("NLSPATH", (build + "/share/tavelin/nls/default/%N").c_str(), 1);
    setenv("TAVELIN_ACTION_PATH", SYSTEM_TYPES_DIR, 1);
    setenv("DTPRINTSILENT", "True", 1);
    unsetenv("PDPRINTER");
    unsetenv("LPDEST");
    return true;
  }();
  (void)prepared;
  DtbDomainDomainmainInfo* record = showDomainWindow();
  EXPECT_TRUE(pumpWorkUntil([&] {
    return listsLoaded(record) && printerRow(record, "alpha", "p2") && printerRow(record, "beta", "p2");
  }));
  pumpWorkFor(500);  // the printers' action files are written
  DtDbLoad();        // and known to the desktop
  return record;
}

// The printer window of a printer on its jobs tab, beside the domain window.
DtbPrinterPrintermainInfo* printerWindowOnJobs(const std::string& server, const std::string& name) {
  DtbPrinterPrintermainInfo* record = openPrinter(server, name);
  if (!record) return nullptr;
  XtVaSetValues(record->printermain, XmNx, 600, XmNy, 0, nullptr);
  XMoveWindow(XtDisplay(record->printermain), XtWindow(record->printermain), 600, 0);
  pumpWorkFor(300);
  clickTab(record, PRINTER_TAB_JOBS);
  return record;
}

// The shown warning of a failed drop, or NULL.
Widget shownFailure() {
  Widget box = XtNameToWidget(xTestApp().toplevel, "*message");
  return box && XtIsManaged(box) && isViewable(XtParent(box)) ? box : nullptr;
}

std::string compoundText(Widget w, const char* resource) {
  XmString s = nullptr;
  XtVaGetValues(w, resource, &s, nullptr);
  std::string text = xmStringText(s);
  if (s) XmStringFree(s);
  return text;
}

std::string scratchFile(const std::string& name, const std::string& text) {
  static const std::string folder = freshHome("drop-files");
  const std::string path = folder + "/" + name;
  std::ofstream(path) << text;
  return path;
}

}  // namespace

namespace {

// A held job of alpha's p1 dragged with the pointer from p1's window onto
// the printer row of server:p2; its id.
int dragJobOnto(DtbDomainDomainmainInfo* domain, const std::string& title, const std::string& server) {
  const int id = makeHeldJob("alpha", "p1", title);
  EXPECT_GT(id, 0);
  DtbPrinterPrintermainInfo* window = printerWindowOnJobs("alpha", "p1");
  EXPECT_NE(window, nullptr);
  if (!window) return id;
  EXPECT_TRUE(pumpWorkUntil([&] { return jobRow(window, "alpha", id) != nullptr; }));
  pumpWorkFor(300);
  Widget job = jobRow(window, "alpha", id);
  Widget target = printerRow(domain, server, "p2");
  EXPECT_NE(job, nullptr);
  EXPECT_NE(target, nullptr);
  if (job && target) dragWithPointer(centreOf(job), centreOf(target), "spoolview-drag-job-" + server);
  closePrinter(window);
  return id;
}

}  // namespace

TEST(DragAndDrop, AJobDraggedOntoAnotherPrinterOfItsServerMovesThere) {
  DtbDomainDomainmainInfo* domain = domainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(domain->domainmain));
  const int id = dragJobOnto(domain, "dragged", "alpha");
  EXPECT_TRUE(pumpWorkUntil([&] { return jobPrinterUri("alpha", "p1", id).ends_with("/printers/p2"); }, 10000))
      << jobPrinterUri("alpha", "p1", id);
  EXPECT_EQ(shownFailure(), nullptr);
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(DragAndDrop, AJobDraggedOntoAPrinterOfAnotherServerIsRefusedAndStays) {
  DtbDomainDomainmainInfo* domain = domainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(domain->domainmain));
  const int id = dragJobOnto(domain, "staying", "beta");
  ASSERT_TRUE(pumpWorkUntil([] { return shownFailure() != nullptr; }, 10000));
  Widget box = shownFailure();
  XDisplay::screenshot("spoolview-drag-refused");
  EXPECT_EQ(compoundText(box, XmNdialogTitle), "Resumbit Failed");
  EXPECT_NE(compoundText(box, XmNmessageString).find("can only be moved to a printer of its own server"),
            std::string::npos)
      << compoundText(box, XmNmessageString);
  EXPECT_TRUE(jobPrinterUri("alpha", "p1", id).ends_with("/printers/p1")) << jobPrinterUri("alpha", "p1", id);
  EXPECT_FALSE(printerHasJob("beta", "p2", "staying"));
  clickWidget(XtNameToWidget(box, "action2"));  // "Continue"
  EXPECT_TRUE(pumpWorkUntil([] { return shownFailure() == nullptr; }, 5000));
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

namespace {

// A Motif file source of another program's kind: a label that drags its
// files with the desktop's drag and drop.
struct FileSource {
  Widget shell = nullptr, label = nullptr;
  std::vector<std::string> files;
  std::vector<char*> delivered;
  bool dragging = false, finished = false;
};
FileSource fileSource;

void fileSourceConvert(Widget, XtPointer, XtPointer callData) {
  auto* call = static_cast<DtDndConvertCallbackStruct*>(callData);
  if (call->reason != DtCR_DND_CONVERT_DATA) return;
  for (size_t i = 0; i < fileSource.files.size(); ++i) {
    fileSource.delivered.push_back(XtNewString(fileSource.files[i].c_str()));
    call->dragData->data.files[i] = fileSource.delivered.back();
  }
}

void fileSourceFinish(Widget, XtPointer, XtPointer) {
  for (char* file : fileSource.delivered) XtFree(file);
  fileSource.delivered.clear();
  fileSource.dragging = false;
  fileSource.finished = true;
}

XtCallbackRec fileSourceConverts[] = {{fileSourceConvert, nullptr}, {nullptr, nullptr}};
XtCallbackRec fileSourceFinishes[] = {{fileSourceFinish, nullptr}, {nullptr, nullptr}};

void fileSourceMotion(Widget w, XtPointer, XEvent* event, Boolean*) {
  if (fileSource.dragging) return;
  fileSource.dragging = true;
  if (!DtDndDragStart(w, event, DtDND_FILENAME_TRANSFER, static_cast<int>(fileSource.files.size()), XmDROP_COPY,
                      fileSourceConverts, fileSourceFinishes, nullptr, 0))
    fileSource.dragging = false;
}

Widget fileSourceLabel() {
  if (!fileSource.shell) {
    fileSource.shell = XtVaCreatePopupShell("fileSource", topLevelShellWidgetClass, xTestApp().toplevel, XmNx, 700,
                                            XmNy, 600, XmNwidth, 160, XmNheight, 60, nullptr);
    fileSource.label = XtVaCreateManagedWidget("files", xmLabelWidgetClass, fileSource.shell, nullptr);
    XtAddEventHandler(fileSource.label, Button1MotionMask, False, fileSourceMotion, nullptr);
    XtPopup(fileSource.shell, XtGrabNone);
    pumpWorkUntil([] { return isViewable(fileSource.label); });
  }
  return fileSource.label;
}

}  // namespace

TEST(DragAndDrop, FilesDraggedOntoAPrinterPrintThere) {
  DtbDomainDomainmainInfo* domain = domainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(domain->domainmain));
  // Both servers have a p2, and the desktop's actions know a printer by its
  // name alone: alpha's p2 prints each file, beta's refuses them rather
  // than let them reach alpha's.
  struct Row {
    const char* server;
    std::vector<std::string> names;
    bool printed;
  } rows[] = {
      {"alpha", {"motif-one.txt", "motif-two.txt"}, true},
      {"beta", {"motif-beta.txt"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.server);
    fileSource.files.clear();
    for (const std::string& name : row.names) fileSource.files.push_back(scratchFile(name, "dropped " + name + "\n"));
    fileSource.finished = false;
    Widget target = printerRow(domain, row.server, "p2");
    ASSERT_NE(target, nullptr);
    dragWithPointer(centreOf(fileSourceLabel()), centreOf(target), std::string("spoolview-drop-files-") + row.server);
    EXPECT_TRUE(pumpWorkUntil([] { return fileSource.finished; }, 10000));
    if (row.printed) {
      for (const std::string& name : row.names)
        EXPECT_TRUE(pumpWorkUntil([&] { return printerHasJob(row.server, "p2", name); }, 20000))
            << name << " among " << ::testing::PrintToString(jobNames(row.server, "p2"));
    } else {
      pumpWorkFor(3000);
    }
    for (const std::string server : {"alpha", "beta"}) {
      for (const std::string printer : {"p1", "p2", "pps", "c1"}) {
        if (row.printed && server == row.server && printer == "p2") continue;
        for (const std::string& name : row.names)
          EXPECT_FALSE(printerHasJob(server, printer, name)) << server << ":" << printer << " " << name;
      }
    }
  }
  EXPECT_EQ(shownFailure(), nullptr);
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(DragAndDrop, APrinterDroppedOnAPrinterPrintsNothing) {
  DtbDomainDomainmainInfo* domain = domainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(domain->domainmain));
  // A printer travels as its printer file: on another printer, or on
  // itself, that file is no document to print.
  struct Row {
    const char* from;
    const char* to;
  } rows[] = {{"p1", "p2"}, {"p2", "p2"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " on " + row.to);
    Widget source = printerRow(domain, "alpha", row.from);
    Widget target = printerRow(domain, "alpha", row.to);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // Onto itself the drag goes away and comes back.
    dragWithPointer(centreOf(source), centreOf(target), std::string("spoolview-drag-printer-") + row.from);
    pumpWorkFor(3000);
    EXPECT_FALSE(printerHasJob("alpha", row.to, std::string(row.from) + "_Print"));
  }
  EXPECT_EQ(shownFailure(), nullptr);
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(DragAndDrop, AFileDroppedByAFileManagerOverXdndPrintsThere) {
  DtbDomainDomainmainInfo* domain = domainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(domain->domainmain));
  Widget target = printerRow(domain, "alpha", "p1");
  ASSERT_NE(target, nullptr);
  const std::string file = scratchFile("from-file-manager.txt", "dropped from a file manager\n");
  Background fileManager({XDND_FILE_SOURCE, "700", "700", file});
  ASSERT_TRUE(pumpWorkUntil([&] { return fileManager.output().find("ready") != std::string::npos; }, 10000));
  pumpWorkFor(200);

  dragWithPointer({760, 730}, centreOf(target), "spoolview-xdnd-drop");
  EXPECT_TRUE(pumpWorkUntil([&] { return !fileManager.running(); }, 10000));
  EXPECT_NE(fileManager.output().find("finished accepted"), std::string::npos) << fileManager.output();
  EXPECT_TRUE(pumpWorkUntil([&] { return printerHasJob("alpha", "p1", "from-file-manager.txt"); }, 20000))
      << "alpha:p1 has " << jobNames("alpha", "p1").size() << " jobs";
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(DragAndDrop, AFileManagerDropOutsideThePrintersIsNotAccepted) {
  DtbDomainDomainmainInfo* domain = domainWindow();
  Widget target = printerRow(domain, "alpha", "p1");
  ASSERT_NE(target, nullptr);
  const auto before = jobNames("alpha", "p1").size();
  const std::string file = scratchFile("not printed.txt", "not printed\n");
  Background fileManager({XDND_FILE_SOURCE, "700", "700", file});
  ASSERT_TRUE(pumpWorkUntil([&] { return fileManager.output().find("ready") != std::string::npos; }, 10000));
  pumpWorkFor(200);
  // The message area of the domain window takes no files.
  dragWithPointer({760, 730}, centreOf(domain->messageArea_textpane), "spoolview-xdnd-no-site");
  EXPECT_TRUE(pumpWorkUntil([&] { return !fileManager.running(); }, 10000));
  EXPECT_NE(fileManager.output().find("not accepted"), std::string::npos) << fileManager.output();
  pumpWorkFor(1000);
  EXPECT_EQ(jobNames("alpha", "p1").size(), before);
}
