// Drag and drop on Xvfb: a drag between two windows of this program with
// real pointer input, and files dropped by a small XDND source that the
// test drives itself, as a desktop file manager would.
#include "fixtures.h"
#include "../dtb/x_test_app.h"

#include "dnd.h"

#include <X11/Xatom.h>
#include <Xm/Form.h>
#include <Xm/Label.h>

#include <cstring>

using namespace tavelin::test;

namespace {

// What the source offers and what the drop site saw.
struct DragCase {
  // Decides whether onConvert fills in a buffer or a file name, and whether startDrag passes its
  // extra argument.
  DtDndProtocol protocol;
  // May hold NUL bytes, so its size counts and not its C string length.
  std::string item;  // buffer bytes or file name
  bool refuse;       // the drop site's callback refuses
};
// Reset before each drag. The coordinates start at -1, so a value of 0 or more shows that the
// transfer callback has set them.
struct Seen {
  int transfers = 0, animations = 0, finishes = 0, converts = 0;
  int protocol = 0;
  std::vector<std::string> items;
  Position x = -1, y = -1;
};

// Shared with the Xt callbacks, which can't capture. A test must set it before the drag starts and
// leave it alone until the drag has finished, as onConvert hands out a pointer into its item.
DragCase currentCase;
Seen seen;
bool dragging = false;
std::string convertedFile;  // storage of the file item while the drag lasts

void onConvert(Widget, XtPointer, XtPointer callData) {
  auto* call = static_cast<DtDndConvertCallbackStruct*>(callData);
  // The callback may be called for other reasons too. Only a request for data is answered and
  // counted.
  if (call->reason != DtCR_DND_CONVERT_DATA) return;
  ++seen.converts;
  if (call->dragData->protocol == DtDND_BUFFER_TRANSFER) {
    // No copy is made here: the pointer refers to the bytes of currentCase.item.
    call->dragData->data.buffers[0].bp = currentCase.item.data();
    call->dragData->data.buffers[0].size = static_cast<int>(currentCase.item.size());
  } else {
    convertedFile = currentCase.item;
    call->dragData->data.files[0] = convertedFile.data();
  }
}

void onFinish(Widget, XtPointer, XtPointer callData) {
  if (static_cast<DtDndDragFinishCallbackStruct*>(callData)->reason == DtCR_DND_DRAG_FINISH)
    ++seen.finishes;
  // Cleared whatever the reason, so that the next motion with button 1 held can start a new drag.
  dragging = false;
}

void onTransfer(Widget, XtPointer, XtPointer callData) {
  auto* call = static_cast<DtDndTransferCallbackStruct*>(callData);
  ++seen.transfers;
  seen.protocol = call->dropData->protocol;
  seen.x = call->x;
  seen.y = call->y;
  for (int i = 0; i < call->dropData->numItems; ++i) {
    if (call->dropData->protocol == DtDND_BUFFER_TRANSFER) {
      const DtDndBuffer& b = call->dropData->data.buffers[i];
      // Built from pointer and size, so that NUL bytes inside or at the end of the buffer survive
      // the comparison with the row's item.
      seen.items.emplace_back(static_cast<const char*>(b.bp), static_cast<size_t>(b.size));
    } else {
      seen.items.emplace_back(call->dropData->data.files[i]);
    }
  }
  // Set after the items were recorded, so a refused drop still counts as one transfer with its
  // data. The status tells the library that the drop failed.
  if (currentCase.refuse) call->status = DtDND_FAILURE;
}

void onAnimate(Widget, XtPointer, XtPointer) { ++seen.animations; }

// Xt callback lists end with an entry of null pointers.
XtCallbackRec convertList[] = {{onConvert, nullptr}, {nullptr, nullptr}};
XtCallbackRec finishList[] = {{onFinish, nullptr}, {nullptr, nullptr}};
XtCallbackRec transferList[] = {{onTransfer, nullptr}, {nullptr, nullptr}};
XtCallbackRec animateList[] = {{onAnimate, nullptr}, {nullptr, nullptr}};

// The rows' drag handler, as the table views have it: button-1 motion
// starts the drag.
void startDrag(Widget w, XtPointer, XEvent* event, Boolean*) {
  // Motion events keep coming while the button is held, and each would otherwise start another
  // drag.
  if (dragging) return;
  dragging = true;
  Arg args[1];
  // Goes only with buffer transfers: the argument count in the call below is 1 for them and 0 for
  // file names.
  XtSetArg(args[0], DtNbufferIsText, True);
  if (!DtDndDragStart(w, event, currentCase.protocol, 1, XmDROP_COPY, convertList, finishList,
                      args, currentCase.protocol == DtDND_BUFFER_TRANSFER ? 1 : 0))
    dragging = false;
}

// The shell is created but not shown. Its children are added first and the caller pops it up
// afterwards.
Widget makeWindow(const char* name, int x, int y) {
  Widget shell = XtVaCreatePopupShell(name, topLevelShellWidgetClass, xTestApp().toplevel, XmNx,
                                      x, XmNy, y, XmNwidth, 200, XmNheight, 120, NULL);
  return shell;
}

class DragDropTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so both tests share these windows. The shells are asked for at x 20
  // to 220 and 500 to 700, from y 400 down, clear of each other and of the 400x300 toplevel at the
  // origin.
  static void SetUpTestSuite() {
    auto& app = xTestApp();
    XtRealizeWidget(app.toplevel);
    sourceShell = makeWindow("sourceWindow", 20, 400);
    targetShell = makeWindow("targetWindow", 500, 400);
    source = XtVaCreateManagedWidget("printerRow", xmLabelWidgetClass, sourceShell, NULL);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, targetShell, NULL);
    target = XtVaCreateManagedWidget("queueRow", xmLabelWidgetClass, form, XmNtopAttachment,
                                     XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, NULL);
    // Sits in the corner opposite the drop site and is not registered, so its centre is a point
    // inside the target window where a drop must be refused.
    elsewhere = XtVaCreateManagedWidget("notADropSite", xmLabelWidgetClass, form,
                                        XmNbottomAttachment, XmATTACH_FORM, XmNrightAttachment,
                                        XmATTACH_FORM, NULL);
    XtAddEventHandler(source, Button1MotionMask, False, startDrag, nullptr);
    // The label, not the shell, is the drop site. It takes both protocols, but only as copies.
    DtDndVaDropRegister(target, DtDND_BUFFER_TRANSFER | DtDND_FILENAME_TRANSFER, XmDROP_COPY,
                        transferList, DtNtextIsBuffer, False, DtNregisterChildren, True,
                        DtNdropAnimateCallback, animateList, NULL);
    XtPopup(sourceShell, XtGrabNone);
    XtPopup(targetShell, XtGrabNone);
    pumpUntil([] { return isViewable(source) && isViewable(target); });
    // Gives events still on their way after mapping time to be handled before the first drag.
    pumpFor(200);
  }
  void SetUp() override { seen = Seen{}; }

  static Widget sourceShell, targetShell, source, target, elsewhere;
  tavelin::test::XdoTool xdo;
};
Widget DragDropTest::sourceShell, DragDropTest::targetShell, DragDropTest::source,
    DragDropTest::target, DragDropTest::elsewhere;

// Gives the middle of the widget in root window coordinates, which both xdotool and XDND positions
// use. A 200x120 widget at 20,400 gives 120,460.
std::pair<int, int> centre(Widget w) {
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, NULL);
  XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
  return {x, y};
}

TEST_F(DragDropTest, DragBetweenTwoWindows) {
  // The explicit lengths keep the trailing NUL: "3:alpha:lp1" has 11 characters and the NUL makes
  // 12. A plain literal would lose it. The last row has the drop site refuse.
  const DragCase rows[] = {
      {DtDND_BUFFER_TRANSFER, std::string("3:alpha:lp1\0", 12), false},
      {DtDND_FILENAME_TRANSFER, "/home/u/.dt/.Printers/lp1_Print", false},
      {DtDND_BUFFER_TRANSFER, std::string("4:alpha:q1\0", 11), true},
  };
  for (const DragCase& row : rows) {
    SCOPED_TRACE(row.item);
    currentCase = row;
    seen = Seen{};
    auto [sx, sy] = centre(source);
    auto [tx, ty] = centre(target);
    // One xdotool process plays the whole gesture while this program dispatches events. The first
    // small move with the button down starts the drag, the pauses let both windows react, and the
    // last move of 2,1 gives one more motion over the target before the release.
    xdo.start({"mousemove", "--sync", std::to_string(sx), std::to_string(sy), "mousedown", "1",
               "sleep", "0.1", "mousemove", std::to_string(sx + 15), std::to_string(sy + 5),
               "sleep", "0.2", "mousemove", std::to_string((sx + tx) / 2), std::to_string(ty),
               "sleep", "0.2", "mousemove", std::to_string(tx), std::to_string(ty), "sleep",
               "0.3", "mousemove", std::to_string(tx + 2), std::to_string(ty + 1), "sleep", "0.3",
               "mouseup", "1"});
    // The pauses alone add up to 1.1 seconds, so this wait is longer than the default of 5000 ms.
    const bool ended = pumpUntil([] { return seen.finishes > 0; }, 8000);
    tavelin::test::XDisplay::screenshot("dtdnd_after_drag");
    ASSERT_TRUE(ended) << "the drag ended";
    // Comes after the drag has ended, because reap() blocks without dispatching events and the
    // drag needs them.
    xdo.reap();
    pumpFor(100);
    EXPECT_EQ(seen.converts, 1);
    EXPECT_EQ(seen.transfers, 1);
    EXPECT_EQ(seen.protocol, row.protocol);
    EXPECT_EQ(seen.items, std::vector<std::string>{row.item});
    // The animation callback runs only for an accepted drop, though the transfer callback ran in
    // both cases.
    EXPECT_EQ(seen.animations, row.refuse ? 0 : 1);
    EXPECT_GE(seen.x, 0);
  }
}

// A small XDND source on its own connection, as a file manager is.
class XdndSource {
 public:
  // Owns the XdndSelection before any message is sent, so that the target can ask for the data.
  // XSync makes sure the server has handled this before requests arrive over the program's other
  // connection.
  XdndSource() : d_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 10, 10, 0, 0, 0);
    XSetSelectionOwner(d_, atom("XdndSelection"), window_, CurrentTime);
    XSync(d_, False);
  }
  ~XdndSource() {
    XDestroyWindow(d_, window_);
    XCloseDisplay(d_);
  }
  Atom atom(const char* name) { return XInternAtom(d_, name, False); }
  // The first data word is the source window in each message, as XDND requires, and the caller
  // fills in the other four. The flush is needed because this connection is not served by the Xt
  // loop.
  void send(Window target, const char* type, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = atom(type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(window_);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d_, target, False, NoEventMask, &e);
    XFlush(d_);
  }
  // Answers selection requests with the uri-list; returns the next XDND
  // message of type (or an empty event).
  XClientMessageEvent await(const char* type, const std::string& uriList) {
    XClientMessageEvent result{};
    // pumpUntil dispatches the program's own events between two calls of this function, so source
    // and drop site can talk to each other in a single thread. Messages of other types are read
    // and dropped, and a timeout leaves the result zeroed.
    pumpUntil([&] {
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        // The target may ask for the data before it sends the awaited message, and would get no
        // answer if this loop didn't give one.
        if (e.type == SelectionRequest) answer(e.xselectionrequest, uriList);
        if (e.type == ClientMessage && e.xclient.message_type == atom(type)) {
          result = e.xclient;
          return true;
        }
      }
      return false;
    });
    return result;
  }
  bool isAware(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The order of the conditions matters: data is read only after the call succeeded and returned
    // one item. The property must name XDND version 3 or later.
    bool aware = XGetWindowProperty(d_, w, atom("XdndAware"), 0, 1, False, XA_ATOM, &type,
                                    &format, &count, &after, &data) == Success &&
                 count == 1 && *reinterpret_cast<Atom*>(data) >= 3;
    if (data) XFree(data);
    return aware;
  }

 private:
  void answer(const XSelectionRequestEvent& r, const std::string& uriList) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    // None tells the requestor that the conversion failed. It stays so for all targets but
    // text/uri-list, for which the property is set once the data is in place.
    reply.xselection.property = None;
    if (r.target == atom("text/uri-list")) {
      XChangeProperty(d_, r.requestor, r.property, r.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(uriList.data()),
                      static_cast<int>(uriList.size()));
      reply.xselection.property = r.property;
    }
    XSendEvent(d_, r.requestor, False, NoEventMask, &reply);
    XFlush(d_);
  }
  Display* d_;
  Window window_;
};

TEST_F(DragDropTest, FilesDroppedFromAFileManager) {
  XdndSource fileManager;
  const Window window = XtWindow(targetShell);
  // Registering the label must have marked its shell, as XDND sources look for the property on the
  // toplevel window.
  ASSERT_TRUE(fileManager.isAware(window));
  // In the first row %20 must come back as a space. In the second the position is accepted, since
  // the pointer is over the drop site, but the list holds no local file, so the drop fails without
  // a transfer.
  struct Row {
    const char* name;
    Widget over;
    std::string list;
    bool accepted;
    std::vector<std::string> files;
  } rows[] = {
      {"two_files", target, "file:///tmp/my%20report.ps\r\nfile:///tmp/notes.txt\r\n", true,
       {"/tmp/my report.ps", "/tmp/notes.txt"}},
      {"only_foreign_uris", target, "http://example.org/x.ps\r\n", true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    seen = Seen{};
    // Clears the refusal that the last row of the other test leaves behind, which would make
    // onTransfer fail these drops.
    currentCase = DragCase{DtDND_FILENAME_TRANSFER, "", false};
    // The top byte holds the protocol version, here 5. Bit 0 stays clear because the offered types
    // fit into the message's three slots.
    fileManager.send(window, "XdndEnter", 5L << 24, static_cast<long>(fileManager.atom("text/uri-list")),
                     static_cast<long>(fileManager.atom("text/plain")), None);
    auto [x, y] = centre(row.over);
    // XDND packs the root position into one word, x in the upper 16 bits and y in the lower:
    // 600,410 becomes 600 * 65536 + 410 = 39322010.
    fileManager.send(window, "XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                     static_cast<long>(fileManager.atom("XdndActionCopy")));
    XClientMessageEvent status = fileManager.await("XdndStatus", row.list);
    // A wait that timed out would leave 0 here, so this also shows that the status really came,
    // and from the target's window.
    EXPECT_EQ(static_cast<Window>(status.data.l[0]), window);
    EXPECT_EQ((status.data.l[1] & 1) != 0, row.accepted);
    fileManager.send(window, "XdndDrop", 0, CurrentTime, 0, 0);
    XClientMessageEvent finished = fileManager.await("XdndFinished", row.list);
    const bool delivered = !row.files.empty();
    // Bit 0 of XdndFinished tells the source whether the drop succeeded.
    EXPECT_EQ((finished.data.l[1] & 1) != 0, delivered);
    EXPECT_EQ(seen.transfers, delivered ? 1 : 0);
    EXPECT_EQ(seen.items, row.files);
    if (delivered) {
      EXPECT_EQ(seen.protocol, DtDND_FILENAME_TRANSFER);
    }
  }

  // Over the window but off the drop site: refused, and the drop fails.
  seen = Seen{};
  fileManager.send(window, "XdndEnter", 5L << 24, static_cast<long>(fileManager.atom("text/uri-list")), None, None);
  auto [x, y] = centre(elsewhere);
  fileManager.send(window, "XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                   static_cast<long>(fileManager.atom("XdndActionCopy")));
  XClientMessageEvent status = fileManager.await("XdndStatus", "");
  EXPECT_EQ(status.data.l[1] & 1, 0);
  // The drop is sent in spite of the refusal, to check that the target still answers it and calls
  // no transfer callback.
  fileManager.send(window, "XdndDrop", 0, CurrentTime, 0, 0);
  XClientMessageEvent finished = fileManager.await("XdndFinished", "");
  EXPECT_EQ(finished.data.l[1] & 1, 0);
  EXPECT_EQ(seen.transfers, 0);
}

}  // namespace
