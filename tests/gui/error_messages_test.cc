// Messages made from the conditions of real failed requests: the dialog
// text, the modal answer, the time-stamped line of a message area, and the
// "Communication Failure" dialog of a list query whose server is down.
#include "table_test_support.h"

#include <X11/Shell.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>

#include <algorithm>
#include <cctype>

#include "gui_messages.h"
#include "gui_operations.h"

// Produces failures on a real server, by pausing a printer it does not have or by stopping it, and
// follows them into strings, a line of a text field and modal dialogs. Reading a condition takes
// it from its request, so each display needs a freshly failed request, and the request is closed
// by whoever asked for it. A modal call returns only when it is answered; the tests therefore set
// timers first, which read the dialog and click its button from inside that call.
GUI_TEST_GLOBALS

using namespace tavelin::test;

// Two servers, so that one can be stopped while the other still answers.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "omega"}));

namespace {

DtbMessageData errorRecord;
// The message functions get this as a callback to fill the record. The flag keeps the strings from
// being created again when the shared record is used by a later test.
int errorRecordInitialize(DtbMessageData* record) {
  if (record->initialized) return 0;
  record->type = DTB_MESSAGE_ERROR;
  record->title = XmStringCreateLocalized(const_cast<char*>("Operation Failed"));
  // The only button with a label, so the one answer a user can give is the first action.
  record->action1_label = XmStringCreateLocalized(const_cast<char*>("OK"));
  record->initialized = True;
  return 0;
}

class ErrorMessagesTest : public XFormTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because it supplies the form that the text area is created in.
    XFormTest::SetUp();
    collectToolkitWarnings();
    // Warnings from an earlier test must not be charged to this one.
    toolkitWarnings().clear();
    dtb_save_toplevel_widget(xTestApp().toplevel);
    area = XtVaCreateWidget("messages", xmTextWidgetClass, form, XmNeditMode, XmMULTI_LINE_EDIT, nullptr);
  }
  // A pause of a printer that the server does not have: a request with a condition.
  RequestHandle failedPause() {
    // The instance is needed just for the call and goes at the end of the function; the request
    // stays open, and the caller has to close it.
    OwnedInstance missing(namedInstance("alpha", "nosuch", KIND_LOGICAL_PRINTER));
    RequestHandle request = nullptr;
    EXPECT_NE(GUI_Op(testStatus(), missing.get(), REQUEST_PAUSE, &request), PS_OK);
    return request;
  }
  std::string areaText() const {
    // The text is a copy allocated by Motif, to be given back with XtFree.
    char* text = XmTextGetString(area);
    std::string result = text;
    XtFree(text);
    return result;
  }
  static Widget shownBox() {
    Widget box = XtNameToWidget(xTestApp().toplevel, "*message");
    // Null unless the box is managed and its shell is on the screen; a dialog that was taken down
    // can still be in the tree.
    return box && XtIsManaged(box) && isViewable(XtParent(box)) ? box : nullptr;
  }
  static std::string boxText(Widget box) {
    XmString text = nullptr;
    XtVaGetValues(box, XmNmessageString, &text, nullptr);
    return xmStringText(text);
  }
  Widget area = nullptr;
};

TEST_F(ErrorMessagesTest, AConditionBecomesObjectMessageAndDetail) {
  RequestHandle request = failedPause();
  char *object = nullptr, *message = nullptr, *detail = nullptr;
  ASSERT_EQ(GUI_CreateErrorMessage(request, &object, &message, &detail), PS_OK);
  ASSERT_NE(object, nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_STREQ(object, "alpha:nosuch") << "server and object joined by a colon";
  // A leftover "%s" would mean that the object's name was never filled into the message.
  EXPECT_EQ(std::string(message).find("%s"), std::string::npos) << message;
  const std::string shownDetail = detail ? detail : "";
  // The three strings belong to the caller and come from malloc, so they are released with free
  // and not XtFree.
  std::free(object);
  std::free(message);
  std::free(detail);
  // The condition is taken: the next call finds none and makes nothing.
  EXPECT_EQ(GUI_CreateErrorMessage(request, &object, &message, &detail), PS_END);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(message, nullptr);
  CC_CloseRequest(&request);

  // The same condition as one line of a message area, twice: two lines.
  for (int i = 0; i < 2; ++i) {
    // Each round needs a failure of its own, since displaying the first one used its condition up.
    request = failedPause();
    GUI_DisplayErrorInField(area, request);
    CC_CloseRequest(&request);
  }
  const std::string lines = areaText();
  // "hh:mm:ss alpha:nosuch - text"
  auto isLine = [](const std::string& line) {
    const std::string after = " alpha:nosuch - ";
    // The time takes 8 characters and the fixed middle part 16, so a line needs at least 25 to
    // have some text after the dash.
    if (line.size() <= 8 + after.size() || line.compare(8, after.size(), after) != 0) return false;
    for (int i : {0, 1, 3, 4, 6, 7})
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    return line[2] == ':' && line[5] == ':';
  };
  const size_t newline = lines.find('\n');
  ASSERT_NE(newline, std::string::npos) << lines;
  EXPECT_TRUE(isLine(lines.substr(0, newline))) << lines;
  EXPECT_TRUE(isLine(lines.substr(newline + 1))) << lines;
  // When the condition has a detail, the line shows that after the dash.
  if (!shownDetail.empty()) {
    EXPECT_NE(lines.find(" - " + shownDetail), std::string::npos) << lines;
  }
}

TEST_F(ErrorMessagesTest, ARequestWithoutConditionsShowsNothing) {
  OwnedInstance p1(namedInstance("alpha", "p1", KIND_LOGICAL_PRINTER));
  RequestHandle request = nullptr;
  ASSERT_EQ(GUI_Op(testStatus(), p1.get(), REQUEST_ENABLE, &request), PS_OK);
  // Text set beforehand tells an untouched area from one that was cleared.
  XmTextSetString(area, const_cast<char*>("earlier line"));
  GUI_DisplayErrorInField(area, request);
  EXPECT_EQ(areaText(), "earlier line");
  GUI_DisplayErrors(form, request, errorRecordInitialize, &errorRecord);
  pumpFor(100);
  EXPECT_EQ(shownBox(), nullptr);
  // With nothing to show, the modal call must return 0 at once; no timer is set here that could
  // answer a dialog.
  EXPECT_EQ(GUI_DisplayModalErrors(form, request, errorRecordInitialize, &errorRecord), 0);
  CC_CloseRequest(&request);
}

TEST_F(ErrorMessagesTest, TheDialogShowsObjectMessageAndDetailOnTheirLines) {
  show();
  RequestHandle request = failedPause();
  // What the dialog will show, read from a second, equal failure.
  RequestHandle twin = failedPause();
  char *object = nullptr, *message = nullptr, *detail = nullptr;
  ASSERT_EQ(GUI_CreateErrorMessage(twin, &object, &message, &detail), PS_OK);
  std::string expected = std::string(object) + ":\n" + message + (detail ? std::string("\n") + detail : "");
  std::free(object);
  std::free(message);
  std::free(detail);
  CC_CloseRequest(&twin);

  // Set before the modal call, which does not return until the button is clicked. The timer below
  // is registered later but fires 10 ms earlier, so the text is read while the dialog is still up.
  afterMs(100, [this] {
    Widget box = shownBox();
    if (!box) return;
    XDisplay::screenshot("error_message_dialog");
    xdo.click(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON));
  });
  std::string shown;
  int lines = 0;
  afterMs(90, [&shown, &lines] {
    if (Widget box = shownBox()) {
      shown = boxText(box);
      XmString text = nullptr;
      XtVaGetValues(box, XmNmessageString, &text, nullptr);
      lines = XmStringLineCount(text);
    }
  });
  EXPECT_EQ(GUI_DisplayModalErrors(form, request, errorRecordInitialize, &errorRecord), DTB_ANSWER_ACTION1);
  xdo.reap();
  // The text's lines come back joined: compare them without the breaks.
  EXPECT_EQ(lines, std::count(expected.begin(), expected.end(), '\n') + 1);
  expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
  EXPECT_EQ(shown, expected);
  CC_CloseRequest(&request);
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(ErrorMessagesTest, AListQueryWithAServerDownShowsTheCommunicationFailure) {
  show();
  ASSERT_TRUE(CupsSandbox::current()->stopServer("omega"));
  Query* query = nullptr;
  // The submission fails as a whole, yet a query object comes back; it carries the failure to the
  // dialog and must be freed.
  EXPECT_EQ(GUI_classQuery(testStatus(), CLASS_JOB, nullptr, nullptr, nullptr, 0, nullptr, &query),
            QUERY_SUBMIT_FAILED);
  OwnedQuery owned(query);
  ASSERT_NE(query, nullptr);
  struct Seen {
    std::string title, text;
    // Each flag starts as the opposite of what is expected, so the checks fail if the timer never
    // found the dialog.
    bool continueShown = false, helpShown = false, cancelShown = true, okShown = true;
  } seen;
  afterMs(100, [&] {
    Widget box = shownBox();
    if (!box) return;
    XmString title = nullptr;
    XtVaGetValues(XtParent(box), XmNdialogTitle, &title, nullptr);
    char* shellTitle = nullptr;
    XtVaGetValues(XtParent(box), XmNtitle, &shellTitle, nullptr);
    seen.title = shellTitle ? shellTitle : "";
    seen.text = boxText(box);
    // Looked up by name because this button is an added child and none of the standard ones that
    // XmMessageBoxGetChild returns.
    Widget next = XtNameToWidget(box, "action2");
    seen.continueShown = next && XtIsManaged(next);
    seen.helpShown = XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
    seen.cancelShown = XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
    seen.okShown = XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON));
    XDisplay::screenshot("error_query_failed_dialog");
    xdo.click(next);
  });
  // Answering with Continue makes the call return success although the submission had failed.
  EXPECT_EQ(DisplayModalQueryErrors(query, form, dtb_query_failed_initialize, &dtb_query_failed), QUERY_SUCCESS);
  xdo.reap();
  EXPECT_EQ(seen.title, "Communication Failure");
  EXPECT_NE(seen.text.find("omega"), std::string::npos) << seen.text;
  EXPECT_TRUE(seen.continueShown);
  EXPECT_TRUE(seen.helpShown);
  EXPECT_FALSE(seen.cancelShown);
  EXPECT_FALSE(seen.okShown) << "no first action";
  EXPECT_EQ(DisplayQueryErrors(nullptr, form, dtb_query_failed_initialize, &dtb_query_failed), QUERY_NULL);
  // The sandbox is shared by the tests of this program, so the server has to be running again for
  // whichever comes next.
  ASSERT_TRUE(CupsSandbox::current()->startServer("omega"));
}

}  // namespace
