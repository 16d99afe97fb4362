// Drops on a queue row against a real CUPS scheduler: a physical printer
// whose queue the service refuses to change is reported in the warning and
// stays disabled; jobs, files and unreadable buffers are no drop for a
// queue.
#include "table_test_support.h"

#include <Xm/Label.h>
#include <Xm/MessageB.h>

#include "gui_dnd.h"
#include "sandbox_jobs.h"

// Calls the queue row's drop callback directly with a hand-built transfer structure, then checks
// the outcome in three places: the status written into that structure, the warning dialog, and the
// scheduler's own answers to IPP queries. The fixture owns the queue instance and a label that
// points to it through XmNuserData, which is how the callback learns its target. Server state
// outlasts a test, so a case that gets a printer disabled has to enable it again before the next
// one.
GUI_TEST_GLOBALS

using namespace tavelin::test;

// Registered during static initialisation, so the scheduler is set up before the first test;
// googletest owns the object.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}));

namespace {

// Asks one destination for one attribute. The caller owns the answer, which may be null, and frees
// it with ippDelete.
ipp_t* printerAttributes(const std::string& destination, const char* attribute) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printerUri("alpha", destination).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute);
  return sendIpp("alpha", request);
}

std::vector<std::string> classMembers(const std::string& name) {
  ipp_t* answer = printerAttributes(name, "member-names");
  std::vector<std::string> members;
  // The names belong to the answer, so they are copied before it is deleted. No answer or no such
  // attribute gives an empty list.
  if (ipp_attribute_t* a = answer ? ippFindAttribute(answer, "member-names", IPP_TAG_NAME) : nullptr)
    for (int i = 0; i < ippGetCount(a); ++i) members.emplace_back(ippGetString(a, i, nullptr));
  ippDelete(answer);
  return members;
}

bool stopped(const std::string& printer) {
  ipp_t* answer = printerAttributes(printer, "printer-state");
  ipp_attribute_t* a = answer ? ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM) : nullptr;
  // A query without an answer counts as not stopped: true proves the state, false does not.
  const bool result = a && ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
  ippDelete(answer);
  return result;
}

void restart(const std::string& printer) {
  // Without -h the command would talk to the default server instead of the sandbox's port.
  const std::string host = "127.0.0.1:" + std::to_string(CupsSandbox::current()->port("alpha"));
  EXPECT_EQ(runProgram({"/usr/sbin/cupsenable", "-h", host, printer}).exitStatus, 0);
}

Widget shownWarning() {
  Widget box = XtNameToWidget(xTestApp().toplevel, "*message");
  // A dialog can exist in the widget tree without being on the screen, so its shell, the box's
  // parent, must be viewable too.
  return box && XtIsManaged(box) && isViewable(XtParent(box)) ? box : nullptr;
}

std::string warningText() {
  Widget box = shownWarning();
  if (!box) return "";
  XmString text = nullptr;
  XtVaGetValues(box, XmNmessageString, &text, nullptr);
  std::string result = xmStringText(text);
  if (text) XmStringFree(text);
  return result;
}

// A queue row's label: the queue instance as its XmNuserData.
class QueueDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    prepareTableTest(400, 300);
    XtRealizeWidget(xTestApp().toplevel);
    queue = guitest::instance("alpha", "c1/queue", KIND_QUEUE);
    row = XtVaCreateManagedWidget("queueRow", xmLabelWidgetClass, xTestApp().toplevel, XmNuserData, queue.get(),
                                  nullptr);
    pumpFor(100);
  }
  void TearDown() override {
    if (Widget box = shownWarning()) XtDestroyWidget(XtParent(box));
    XtDestroyWidget(row);
    pumpFor(100);
  }

  // queueDrop_CB with one dropped item as the desktop hands it over.
  DtDndStatus drop(DtDndProtocol protocol, std::string item) {
    // The item is taken by value because the structures want writable pointers; this copy lives
    // until the callback has returned.
    DtDndContext context{};
    context.protocol = protocol;
    context.numItems = 1;
    char* file = item.data();
    DtDndBuffer buffer{item.data(), static_cast<int>(item.size()), nullptr};
    if (protocol == DtDND_FILENAME_TRANSFER) context.data.files = &file;
    else context.data.buffers = &buffer;
    DtDndTransferCallbackStruct call{};
    call.reason = DtCR_DND_TRANSFER_DATA;
    call.dropData = &context;
    // Starts as success, so a failure seen by the caller was written by the callback.
    call.status = DtDND_SUCCESS;
    queueDrop_CB(row, DND_TRANSFER, nullptr, &call);
    pumpFor(200);
    return call.status;
  }

  guitest::Instance queue;
  Widget row = nullptr;
};

TEST_F(QueueDrop, ARefusedChangeIsShownAndLeavesThePrinterDisabled) {
  // The print service sets no device's queue on CUPS: the refusal comes
  // with its message, and the device that was taken out of service for the
  // change stays out of it.
  struct Case {
    const char* queue;
    const char* device;
    const char* printer;
  } cases[] = {{"c1/queue", "pps/device", "pps"}, {"p2/queue", "p1/device", "p1"}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.queue);
    queue = guitest::instance("alpha", item.queue, KIND_QUEUE);
    // The label holds a bare pointer, so it must be set again as soon as queue holds another
    // instance.
    XtVaSetValues(row, XmNuserData, queue.get(), nullptr);
    const auto members = classMembers("c1");
    // A printer already stopped here would make the later check for a stopped one meaningless.
    ASSERT_FALSE(stopped(item.printer));
    std::string buffer = std::string("3:alpha:") + item.device;
    // The closing NUL is part of the buffer and of its size: "3:alpha:pps/device" is 18
    // characters, handed over as 19 bytes.
    buffer.push_back('\0');
    EXPECT_EQ(drop(DtDND_BUFFER_TRANSFER, buffer), DtDND_FAILURE);
    ASSERT_TRUE(pumpUntil([] { return shownWarning() != nullptr; }));
    Widget box = shownWarning();
    XDisplay::screenshot("gui-dnd-reassociate-failed");
    XmString title = nullptr;
    XtVaGetValues(box, XmNdialogTitle, &title, nullptr);
    EXPECT_EQ(xmStringText(title), "Change Associated Queue Failed");
    if (title) XmStringFree(title);
    EXPECT_NE(warningText().find(std::string("alpha:") + item.device), std::string::npos) << warningText();
    EXPECT_NE(XtNameToWidget(box, "action2"), nullptr) << "Continue";
    EXPECT_TRUE(stopped(item.printer));
    EXPECT_EQ(classMembers("c1"), members);
    // The old dialog must be gone before the next case, or shownWarning would find it in place of
    // the new one.
    XtDestroyWidget(XtParent(box));
    pumpFor(100);
    restart(item.printer);
  }
}

TEST_F(QueueDrop, JobsFilesAndUnreadableBuffersAreNoDropForAQueue) {
  const auto before = classMembers("c1");
  struct Case {
    const char* name;
    DtDndProtocol protocol;
    // Built with explicit lengths to keep the closing NUL: "4:alpha:1" is 9 characters, so the
    // length given is 10.
    std::string item;
  } cases[] = {
      {"a job", DtDND_BUFFER_TRANSFER, std::string("4:alpha:1\0", 10)},
      {"a logical printer", DtDND_BUFFER_TRANSFER, std::string("2:alpha:p2\0", 11)},
      {"no object", DtDND_BUFFER_TRANSFER, std::string("3:alpha\0", 8)},
      {"a file", DtDND_FILENAME_TRANSFER, "/etc/hostname"},
  };
  for (const Case& item : cases) EXPECT_EQ(drop(item.protocol, item.item), DtDND_FAILURE) << item.name;
  EXPECT_EQ(classMembers("c1"), before);
  // Unlike a change the service refuses, a drop of the wrong kind fails silently, without a
  // dialog.
  EXPECT_EQ(shownWarning(), nullptr);
}

}  // namespace
