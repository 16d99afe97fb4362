// Drag sources and drop sites of the GUI library on Xvfb, with the real
// pointer: how far button 1 must move before a drag starts, a press that
// ends without a drag leaving nothing behind for the next, and what the rows'
// drag callback delivers for a job and for a printer.
#include "table_test_support.h"

#include <X11/Shell.h>
#include <Xm/Form.h>
#include <Xm/Label.h>

#include "GuiIcon.h"
#include "gui_dnd.h"

// Lets an xdotool process move the real pointer over two icons registered as drag sources and a
// label registered as drop site, while this program keeps handling events. The recording callbacks
// write what they are told into one shared record, which the tests read once the pointer has come
// to rest. Widgets, sites and object instances are made once for the suite; the record is emptied
// before each test and again for each case in a loop, since reasons left from an earlier drag
// would pass for new ones.
GUI_TEST_GLOBALS

using namespace tavelin::test;

namespace {

// What the client callbacks saw.
struct Seen {
  std::vector<int> dragReasons, dropReasons;
  int registrations = 0;
  int protocol = 0;
  std::vector<std::string> items;
};
// Global because the callbacks are plain functions; a test replaces the whole value to start
// afresh.
Seen seen;

// Notes the reason first and then passes the call on unchanged, so the data delivered comes from
// the library's callback and not from the test.
void recordDrag(Widget widget, DndCallbackReason reason, XtPointer site, XtPointer callData) {
  seen.dragReasons.push_back(reason);
  drag_CB(widget, reason, site, callData);  // the rows' own delivery
}

void recordDrop(Widget, DndCallbackReason reason, XtPointer, XtPointer callData) {
  seen.dropReasons.push_back(reason);
  // The registration call carries no transfer, so it is counted and left before callData is read
  // as a transfer structure.
  if (reason == DND_REGISTER) {
    ++seen.registrations;
    return;
  }
  if (reason != DND_TRANSFER) return;
  auto* call = static_cast<DtDndTransferCallbackStruct*>(callData);
  seen.protocol = call->dropData->protocol;
  for (int i = 0; i < call->dropData->numItems; ++i) {
    if (call->dropData->protocol == DtDND_BUFFER_TRANSFER) {
      // A buffer is copied by its stated size, so a closing NUL stays in the recorded item; a file
      // name below is copied up to its NUL.
      const DtDndBuffer& b = call->dropData->data.buffers[i];
      seen.items.emplace_back(static_cast<const char*>(b.bp), static_cast<size_t>(b.size));
    } else {
      seen.items.emplace_back(call->dropData->data.files[i]);
    }
  }
}

// Looks for the reason anywhere in the record; order and repeats do not matter.
bool contains(const std::vector<int>& reasons, int reason) {
  return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

// Runs xdotool to its end while the program handles its events (a Motif
// drag has its own event loop until the button goes up).
void pointer(std::vector<std::string> steps) {
  // The fixed words go in front, so the first two steps passed in must be the x and y of the
  // starting position.
  steps.insert(steps.begin(), {"xdotool", "mousemove", "--sync"});
  std::vector<char*> argv;
  // The argument pointers refer to the strings in steps, which must not change any more from here
  // on. The list ends with a null as posix_spawnp requires.
  for (auto& step : steps) argv.push_back(step.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  // Polls with WNOHANG between events. A blocking wait would stop this program from answering the
  // drag that xdotool is driving, and the two would wait for each other.
  EXPECT_TRUE(pumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20000)) << "xdotool ended";
  // Events sent by the last steps can still be on their way when the process has ended.
  pumpFor(300);
}

std::string pos(int n) { return std::to_string(n); }

class DragSites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepareTableTest(400, 300);
    // Set before any drag, because the file name a printer drag delivers is expected below HOME.
    // Without a scratch directory HOME stays as it is.
    if (const char* scratch = std::getenv("TEST_TMPDIR")) setenv("HOME", scratch, 1);
    XTestApp& app = xTestApp();
    XtRealizeWidget(app.toplevel);
    shell = XtVaCreatePopupShell("dragWindow", topLevelShellWidgetClass, app.toplevel, XmNx, 40, XmNy, 420, XmNwidth,
                                 520, XmNheight, 200, nullptr);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, nullptr);
    // The owner gives the instance up at once: the static pointers keep both objects for the whole
    // suite, and TearDownTestSuite frees them.
    job = guitest::Instance(API__CreateObjectInstance(*GuiStatus, KIND_JOB, guitest::simpleName("alpha"),
                                                      guitest::jobIdentification("1234"), 0)).release();
    printer = guitest::instance("alpha", "p1").release();
    jobIcon = makeIcon(form, "the job alpha:1234", job, 20);
    printerIcon = makeIcon(form, "the printer alpha:p1", printer, 140);
    target = XtVaCreateManagedWidget("dropHere", xmLabelWidgetClass, form, XmNleftAttachment, XmATTACH_FORM,
                                     XmNleftOffset, 380, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 60, XmNwidth,
                                     100, XmNheight, 60, XmNrecomputeSize, False, nullptr);
    // The job is offered as a buffer and the printer as a file name, so the two icons cover both
    // protocols.
    drag_site_register(jobIcon, recordDrag, DtDND_BUFFER_TRANSFER, XmDROP_COPY, False, False, XmUNSPECIFIED_PIXMAP,
                       XmUNSPECIFIED_PIXMAP, &jobSite);
    drag_site_register(printerIcon, recordDrag, DtDND_FILENAME_TRANSFER, XmDROP_COPY, False, False,
                       XmUNSPECIFIED_PIXMAP, XmUNSPECIFIED_PIXMAP, &printerSite);
    // The target takes both protocols, so either icon can be dropped on it.
    ASSERT_EQ(drop_site_register(target, recordDrop, DtDND_BUFFER_TRANSFER | DtDND_FILENAME_TRANSFER, XmDROP_COPY,
                                 False, False, &dropSite),
              0);
    XtPopup(shell, XtGrabNone);
    // Screen positions are of use to the pointer only once the window is really on the screen.
    ASSERT_TRUE(pumpUntil([] { return isViewable(target); }));
    pumpFor(200);
  }
  static void TearDownTestSuite() {
    // The sites go first, then the widgets, and last the object instances that the icons refer to
    // in their user data.
    GUI_DragSiteFree(jobSite);
    GUI_DragSiteFree(printerSite);
    XtFree(reinterpret_cast<char*>(dropSite));
    XtDestroyWidget(shell);
    API__FreeObjectInstance(*GuiStatus, job);
    API__FreeObjectInstance(*GuiStatus, printer);
  }
  void SetUp() override { seen = Seen{}; }

  static Widget makeIcon(Widget form, const char* text, ObjectInstance* object, int y) {
    XmString label = XmStringCreateLocalized(const_cast<char*>(text));
    Widget icon = XtVaCreateManagedWidget(text, iconWidgetClass, form, XmNlabelString, label, XmNuserData, object,
                                          XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 20, XmNtopAttachment,
                                          XmATTACH_FORM, XmNtopOffset, y, nullptr);
    // Freed while the icon lives on, so the icon has to keep a copy of its own.
    XmStringFree(label);
    return icon;
  }

  static Widget shell, jobIcon, printerIcon, target;
  static ObjectInstance *job, *printer;
  static GuiDragSite *jobSite, *printerSite;
  static GuiDropSite* dropSite;
};
Widget DragSites::shell, DragSites::jobIcon, DragSites::printerIcon, DragSites::target;
ObjectInstance *DragSites::job, *DragSites::printer;
GuiDragSite *DragSites::jobSite, *DragSites::printerSite;
GuiDropSite* DragSites::dropSite;

TEST_F(DragSites, TheDropSiteAskedItsCallbackAtRegistration) {
  // Counted in SetUpTestSuite, before this test's reset: ask again.
  Widget extra = XtVaCreateManagedWidget("extra", xmLabelWidgetClass, XtParent(target), nullptr);
  GuiDropSite* site = nullptr;
  ASSERT_EQ(drop_site_register(extra, recordDrop, DtDND_BUFFER_TRANSFER, XmDROP_COPY, False, False, &site), 0);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(seen.registrations, 1);
  EXPECT_EQ(site->protocols, DtDND_BUFFER_TRANSFER);
  // Starts as a non-null value, so the null found afterwards must have been written by the failed
  // registration.
  GuiDropSite* none = reinterpret_cast<GuiDropSite*>(1);
  EXPECT_EQ(drop_site_register(extra, nullptr, DtDND_BUFFER_TRANSFER, XmDROP_COPY, False, False, &none), -1);
  EXPECT_EQ(none, nullptr);
  XtDestroyWidget(extra);
  XtFree(reinterpret_cast<char*>(site));
}

TEST_F(DragSites, ADragStartsOnceThePointerHasMovedThirtyFivePixels) {
  // The axes count separately: (-34, 34) is about 48 pixels away in a straight line, yet neither
  // axis reaches 35 and no drag starts.
  struct Case {
    int dx, dy;
    bool starts;
  } cases[] = {{34, 0, false}, {0, 34, false}, {-34, 34, false}, {35, 0, true}, {0, 35, true}, {0, -35, true}};
  for (const Case& row : cases) {
    SCOPED_TRACE(std::to_string(row.dx) + "," + std::to_string(row.dy));
    seen = Seen{};
    // With dx 34 the pointer goes from x over x + 1 to x + 35. That is 35 from the press but 34
    // from the starting point, so this case also shows which of the two is measured.
    const auto [x, y] = screenPoint(jobIcon);
    // The first motion sets the starting point; the drag measures from it.
    pointer({pos(x), pos(y), "mousedown", "1", "sleep", "0.1", "mousemove", pos(x + 1), pos(y), "sleep", "0.1",
             "mousemove", pos(x + 1 + row.dx), pos(y + row.dy), "sleep", "0.3", "mouseup", "1"});
    EXPECT_EQ(contains(seen.dragReasons, DND_DRAG_START), row.starts);
    EXPECT_EQ(contains(seen.dragReasons, DND_DRAG_FINISH), row.starts) << "a started drag finishes";
  }
}

TEST_F(DragSites, APressWithoutADragLeavesNoStartingPointForTheNext) {
  const auto [x, y] = screenPoint(jobIcon);
  ASSERT_GT(widthOf(jobIcon), 80) << "both presses land on the icon";
  // 30 pixels, then the button goes up: no drag.
  pointer({pos(x - 15), pos(y), "mousedown", "1", "sleep", "0.1", "mousemove", pos(x - 14), pos(y), "sleep", "0.1",
           "mousemove", pos(x + 15), pos(y), "sleep", "0.2", "mouseup", "1"});
  // Had the first press started a drag, the second would prove nothing, so the test ends here in
  // that case.
  ASSERT_FALSE(contains(seen.dragReasons, DND_DRAG_START));
  // A new press where the last one ended, moved 20 pixels on: 49 from the
  // first motion of the first press, but only 20 from its own.
  pointer({pos(x + 16), pos(y), "mousedown", "1", "sleep", "0.1", "mousemove", pos(x + 15), pos(y + 1), "sleep",
           "0.1", "mousemove", pos(x + 35), pos(y + 1), "sleep", "0.2", "mouseup", "1"});
  EXPECT_FALSE(contains(seen.dragReasons, DND_DRAG_START));
}

TEST_F(DragSites, TheRowsDragCallbackDeliversTheObject) {
  struct Case {
    Widget* source;
    // The job's text is 12 characters plus the closing NUL, hence 13. The printer's path is put
    // together when the test runs, after the suite has set HOME.
    int protocol;
    std::string item;
  } cases[] = {
      {&jobIcon, DtDND_BUFFER_TRANSFER, std::string("4:alpha:1234\0", 13)},
      {&printerIcon, DtDND_FILENAME_TRANSFER, std::string(std::getenv("HOME")) + "/.dt/.Printers/p1_Print"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.item);
    seen = Seen{};
    const auto [x, y] = screenPoint(*row.source);
    const auto [tx, ty] = screenPoint(target);
    // The pauses before the button goes up add up to 1.3 seconds, so a picture after 0.9 falls
    // into the drag.
    afterMs(900, [] { XDisplay::screenshot("gui-dnd-dragging"); });
    // The step from x + 2 to x + 50 covers 48 pixels and passes the threshold of 35. The pointer
    // then stops halfway, just left of the target's point and on it, so that motion is seen over
    // the drop site before the release.
    pointer({pos(x), pos(y), "mousedown", "1", "sleep", "0.1", "mousemove", pos(x + 2), pos(y), "sleep", "0.1",
             "mousemove", pos(x + 50), pos(y + 5), "sleep", "0.2", "mousemove", pos((x + tx) / 2), pos(ty), "sleep",
             "0.3", "mousemove", pos(tx - 2), pos(ty), "sleep", "0.3", "mousemove", pos(tx), pos(ty), "sleep", "0.3",
             "mouseup", "1"});
    // The remaining checks read what the finished drag left in the record.
    ASSERT_TRUE(pumpUntil([] { return contains(seen.dragReasons, DND_DRAG_FINISH); }, 5000));
    EXPECT_TRUE(contains(seen.dragReasons, DND_CONVERT));
    EXPECT_EQ(seen.protocol, row.protocol);
    EXPECT_EQ(seen.items, std::vector<std::string>{row.item});
    EXPECT_TRUE(contains(seen.dropReasons, DND_DROP_ANIMATE)) << "a taken drop is animated";
  }
  EXPECT_TRUE(toolkitWarnings().empty());
}

}  // namespace
