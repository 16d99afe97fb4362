// Message dialogs of the application builder support on Xvfb: every type
// built and answered with real pointer and key input.
#include "fixtures.h"
#include "x_test_app.h"

#include "dtb.h"

#include <Xm/MessageB.h>

#include <string>

using namespace tavelin::test;

namespace {

// Returns a newly allocated compound string that the caller must free with XmStringFree. The
// const_cast is there because Motif declares the parameter as a plain char*.
XmString str(const char* s) { return XmStringCreateLocalized(const_cast<char*>(s)); }

// A record with the given actions (NULL: none), Cancel and Help.
struct Record {
  // The braces zero the record, so callbacks, client data and help text that a test doesn't set
  // stay NULL.
  DtbMessageData data{};
  // Only the three action labels may be NULL. Title and message go straight to str() and need real
  // text.
  Record(unsigned char type, const char* title, const char* message, const char* a1,
         const char* a2, const char* a3, bool cancel, bool help, DtbDefaultButton def) {
    data.initialized = True;
    data.type = type;
    data.title = str(title);
    data.message = str(message);
    data.action1_label = a1 ? str(a1) : nullptr;
    data.action2_label = a2 ? str(a2) : nullptr;
    data.action3_label = a3 ? str(a3) : nullptr;
    data.cancel_button = cancel;
    data.help_button = help;
    data.default_button = def;
  }
  // Frees the labels built in the constructor, so a Record must stay in scope until the dialog
  // call has returned. Each test builds its record in place and passes a pointer to its data.
  ~Record() {
    for (XmString s : {data.title, data.message, data.action1_label, data.action2_label,
                       data.action3_label})
      if (s) XmStringFree(s);
  }
};

// The managed message box shown last, or NULL.
Widget shownMessageBox() {
  // The loose "*message" lookup finds the box at any depth below the toplevel, even under another
  // popup shell. A managed box can still be off the screen, so its parent shell must also be
  // viewable.
  Widget box = XtNameToWidget(xTestApp().toplevel, "*message");
  return box && XtIsManaged(box) && isViewable(XtParent(box)) ? box : nullptr;
}

// Maps the answer numbers to widgets: 1 to 3 are the actions, 4 is Cancel and anything else, 0 in
// these tests, is Help. Actions 2 and 3 are looked up by name and give NULL if not created, while
// the other three are built-in children of the message box.
Widget buttonOf(Widget box, int answer) {
  switch (answer) {
    case 1: return XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON);
    case 2: return XtNameToWidget(box, "action2");
    case 3: return XtNameToWidget(box, "action3");
    case 4: return XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON);
    default: return XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON);
  }
}

// Once the dialog is on the screen: optionally a screenshot, then step(box).
void whenShown(std::function<void(Widget)> step, std::string screenshot = "") {
  // Polls from an Xt timer, re-arming every 50 ms until a dialog shows. It must be called before
  // the modal function, whose own event loop then fires the timer. The step is held by value, as
  // whenShown returns long before it runs.
  afterMs(50, [step, screenshot]() {
    if (Widget box = shownMessageBox()) {
      if (!screenshot.empty()) tavelin::test::XDisplay::screenshot(screenshot);
      step(box);
    } else {
      whenShown(step, screenshot);
    }
  });
}

class MessageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Inside the fixture this name means the static method below, which hides the struct of the
    // same name.
    XTestApp();
  }
  static void XTestApp() {
    // The toplevel is shared by all tests of the program, so from the second test on it is already
    // realized and the wait ends at once.
    auto& app = xTestApp();
    dtb_save_toplevel_widget(app.toplevel);
    XtRealizeWidget(app.toplevel);
    pumpUntil([&] { return isViewable(app.toplevel); });
  }
  tavelin::test::XdoTool xdo;
};

struct ModalCase {
  const char* name;
  unsigned char type;
  const char* a1;
  const char* a2;
  const char* a3;
  bool cancel;
  int click;  // the button clicked: 1-3 actions, 4 Cancel
  // The return value names the button's slot, so in every row it equals click.
  int expected;
};

// The last row leaves the first slot empty: "Continue" is the only action shown, yet it answers 2,
// because answers count slots and not visible buttons.
const ModalCase modalCases[] = {
    {"error_first_action", DTB_MESSAGE_ERROR, "Retry", "Skip", "Stop", true, 1, 1},
    {"information_ok", DTB_MESSAGE_INFORMATION, "OK", nullptr, nullptr, false, 1, 1},
    {"question_second_action", DTB_MESSAGE_QUESTION, "Yes", "No", nullptr, false, 2, 2},
    {"warning_third_action", DTB_MESSAGE_WARNING, "Save", "Discard", "Later", true, 3, 3},
    {"warning_cancel", DTB_MESSAGE_WARNING, "Save Changes", "Discard Changes", nullptr, true, 4, 4},
    {"only_second_action", DTB_MESSAGE_WARNING, nullptr, "Continue", nullptr, false, 2, 2},
};

TEST_F(MessageDialogTest, ModalAnswersByClickedButton) {
  for (const ModalCase& c : modalCases) {
    SCOPED_TRACE(c.name);
    Record record(c.type, c.name, "Do you want to go on with this job?", c.a1, c.a2, c.a3,
                  c.cancel, true, DTB_ACTION1_BUTTON);
    bool clicked = false;
    // Capturing locals by reference works here because the modal call below doesn't return until
    // the dialog is answered, and the step runs inside it.
    whenShown(
        [&](Widget box) {
          Widget button = buttonOf(box, c.click);
          ASSERT_NE(button, nullptr);
          EXPECT_TRUE(XtIsManaged(button));
          xdo.click(button);
          clicked = true;
        },
        std::string("dtb_modal_") + c.name);
    const int answer = dtb_show_modal_message(xTestApp().toplevel, &record.data, nullptr,
                                              nullptr, nullptr);
    // Waits for the click process to exit before the next row moves the pointer again. reap()
    // dispatches no events, so it comes after the modal loop has ended.
    xdo.reap();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(shownMessageBox(), nullptr) << "the dialog is gone after its answer";
  }
}

TEST_F(MessageDialogTest, AbsentButtonsAreNotShown) {
  Record record(DTB_MESSAGE_WARNING, "Communication Failure", "Server not responding", nullptr,
                "Continue", nullptr, false, true, DTB_ACTION2_BUTTON);
  whenShown([&](Widget box) {
    // The built-in OK and Cancel buttons exist even without a label and are merely unmanaged,
    // whereas the third action has no widget at all. Hence the different checks for slots 1 and 4
    // and for slot 3.
    EXPECT_FALSE(XtIsManaged(buttonOf(box, 1)));
    EXPECT_TRUE(XtIsManaged(buttonOf(box, 2)));
    EXPECT_EQ(buttonOf(box, 3), nullptr);
    EXPECT_FALSE(XtIsManaged(buttonOf(box, 4)));
    EXPECT_TRUE(XtIsManaged(buttonOf(box, 0)));
    xdo.click(buttonOf(box, 2));
  });
  EXPECT_EQ(dtb_show_modal_message(xTestApp().toplevel, &record.data, nullptr, nullptr, nullptr),
            2);
}

TEST_F(MessageDialogTest, ReturnAnswersWithTheDefaultButton) {
  struct { DtbDefaultButton def; int expected; } rows[] = {
      {DTB_ACTION1_BUTTON, 1}, {DTB_ACTION2_BUTTON, 2}, {DTB_ACTION3_BUTTON, 3},
      {DTB_CANCEL_BUTTON, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    Record record(DTB_MESSAGE_QUESTION, "Default", "Press Return", "One", "Two", "Three", true,
                  false, row.def);
    whenShown([&](Widget box) {
      // The resource is compared with the expected widget before the key is sent, so a wrong
      // default shows apart from a wrong answer. Setting the focus needs a viewable window, which
      // whenShown has already made sure of for the shell.
      Widget def = nullptr;
      XtVaGetValues(box, XmNdefaultButton, &def, NULL);
      EXPECT_EQ(def, buttonOf(box, row.expected));
      // Focus in the dialog, then Return.
      XSetInputFocus(XtDisplay(box), XtWindow(XtParent(box)), RevertToParent, CurrentTime);
      xdo.key("Return");
    });
    EXPECT_EQ(dtb_show_modal_message(xTestApp().toplevel, &record.data, nullptr, nullptr,
                                     nullptr),
              row.expected);
    xdo.reap();
  }
}

TEST_F(MessageDialogTest, WindowManagerCloseAnswersNone) {
  Record record(DTB_MESSAGE_QUESTION, "Close", "Closed by the window manager", "Yes", "No",
                nullptr, true, false, DTB_ACTION1_BUTTON);
  // The request goes to the dialog's shell, the parent of the box, since that is the window a
  // window manager deals with. No button is involved, so the answer is 0.
  whenShown([](Widget box) { tavelin::test::sendWindowManagerClose(XtParent(box)); });
  EXPECT_EQ(dtb_show_modal_message(xTestApp().toplevel, &record.data, nullptr, nullptr, nullptr),
            0);
}

TEST_F(MessageDialogTest, DestroyedParentEndsTheModalLoopWithNone) {
  // A second shell serves as the dialog's parent, so that it can be destroyed without losing the
  // shared toplevel. It is still a child of the toplevel, so shownMessageBox() finds the dialog
  // below it.
  Widget parent = XtVaCreatePopupShell("other", topLevelShellWidgetClass, xTestApp().toplevel,
                                       XmNwidth, 100, XmNheight, 100, NULL);
  XtPopup(parent, XtGrabNone);
  Record record(DTB_MESSAGE_ERROR, "Gone", "The window goes away", "OK", nullptr, nullptr, false,
                false, DTB_ACTION1_BUTTON);
  // Runs from a timer inside the modal loop, so the parent vanishes while dtb_show_modal_message
  // is still waiting. The loop has to notice this and return 0.
  whenShown([parent](Widget) { XtDestroyWidget(parent); });
  EXPECT_EQ(dtb_show_modal_message(parent, &record.data, nullptr, nullptr, nullptr), 0);
}

// Xt callbacks are plain functions and can't capture, so the results are kept in variables at
// namespace scope. The test sets the counter to zero before use.
int actionCalls = 0;
XtPointer actionClientData = nullptr;
void countAction(Widget, XtPointer clientData, XtPointer) {
  ++actionCalls;
  actionClientData = clientData;
}

TEST_F(MessageDialogTest, ModelessRunsTheActionAndGoesAway) {
  Record record(DTB_MESSAGE_INFORMATION, "Submitted", "Job 12 was sent to lp1.", "OK", "Show Job",
                nullptr, false, false, DTB_ACTION1_BUTTON);
  // Only the address matters: it shows that the client data reaches the callback unchanged.
  int marker = 0;
  record.data.action2_callback = countAction;
  record.data.action2_client_data = &marker;
  actionCalls = 0;
  // Passed as the message argument, this takes the place of the record's own text, so the dialog
  // must say "Job 13" and not "Job 12".
  XmString replaced = str("Job 13 was sent to lp2.");
  Widget box = dtb_show_message(xTestApp().toplevel, &record.data, replaced, nullptr);
  // Freed while the dialog is still up. The text read back below shows that the dialog doesn't
  // depend on the caller's string.
  XmStringFree(replaced);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(pumpUntil([] { return shownMessageBox() != nullptr; }));
  XmString shown = nullptr;
  // Motif hands out a copy of the message string here, which the caller has to free.
  XtVaGetValues(box, XmNmessageString, &shown, NULL);
  EXPECT_EQ(tavelin::test::xmStringText(shown), "Job 13 was sent to lp2.");
  XmStringFree(shown);
  tavelin::test::XDisplay::screenshot("dtb_modeless_information");
  xdo.click(buttonOf(box, 2));
  // Nothing else runs an event loop for a modeless dialog, so the test pumps until the action has
  // run and the box is gone.
  ASSERT_TRUE(pumpUntil([] { return actionCalls == 1 && shownMessageBox() == nullptr; }));
  EXPECT_EQ(actionClientData, &marker);
}

TEST_F(MessageDialogTest, HelpShowsQuickHelpAndKeepsTheDialog) {
  Record record(DTB_MESSAGE_QUESTION, "Cancel Confirmation",
                "Do you really wish to cancel\nand discard all your changes?", "Yes", "No",
                nullptr, false, true, DTB_ACTION1_BUTTON);
  record.data.help_text = "Answering Yes will delete all changes made in this document.";
  bool helpShown = false;
  whenShown([&](Widget box) {
    xdo.click(buttonOf(box, 0));
    // box is a parameter of the outer step, which has returned when this timer fires, so it is
    // captured by value. The variables of the test itself are still alive and go by reference.
    afterMs(100, [&, box]() {
      // Pumps from within a timer callback, nested in the modal loop, because xdotool's click
      // arrives some time after it was started.
      pumpUntil([&] {
        Widget quick = XtNameToWidget(box, "*quickHelp");
        return quick && isViewable(XtParent(quick));
      });
      Widget quick = XtNameToWidget(box, "*quickHelp");
      ASSERT_NE(quick, nullptr);
      helpShown = true;
      tavelin::test::XDisplay::screenshot("dtb_modal_with_quick_help");
      // The quick help takes input although the question is modal.
      xdo.click(XmMessageBoxGetChild(quick, XmDIALOG_OK_BUTTON));
      // The quick help is a descendant of the message box, and closing it destroys it, so the
      // lookup turning NULL marks the end. Only then is the question itself answered, with action
      // 2.
      pumpUntil([box] { return XtNameToWidget(box, "*quickHelp") == nullptr; });
      EXPECT_EQ(XtNameToWidget(box, "*quickHelp"), nullptr);
      xdo.click(buttonOf(box, 2));
    });
  });
  EXPECT_EQ(dtb_show_modal_message(xTestApp().toplevel, &record.data, nullptr, nullptr, nullptr),
            2);
  EXPECT_TRUE(helpShown);
}

TEST_F(MessageDialogTest, NoRecordShowsNothing) {
  // Without a record both calls return at once, so no whenShown step is needed to end the modal
  // one.
  EXPECT_EQ(dtb_show_message(xTestApp().toplevel, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(dtb_show_modal_message(xTestApp().toplevel, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
