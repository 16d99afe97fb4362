// Message dialogs of a DtbMessageData record: modeless, and modal with a
// local event loop that returns the answer.
#include "dtb.h"

#include "helpview.h"

#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/Protocols.h>
#include <Xm/AtomMgr.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// A message record is turned into a Motif message box whose buttons, close action and help all
// work on one heap-allocated state. An answer runs the program's callback, is passed to the modal
// loop if one waits, and then destroys the dialog shell; the box's destroy callback frees the
// state. The modeless entry point returns as soon as the box is managed, while the modal one
// processes events until an answer or a destroy sets its flag.
struct DialogState;

// One answering button: which answer it gives and what it runs.
struct AnswerButton {
  // Points back to the owning state, since an Xt callback gets a single client pointer and needs
  // both the button and the dialog.
  DialogState* state = nullptr;
  int answer = DTB_ANSWER_NONE;
  XtCallbackProc callback = nullptr;
  XtPointer clientData = nullptr;
};

// Everything a shown dialog needs after dtb_show_message returned; owned by
// the message box and freed when it is destroyed.
struct DialogState {
  Widget box = nullptr;
  std::array<AnswerButton, 4> buttons;  // actions 1-3, Cancel
  std::string helpText, helpVolume, helpLocation;
  bool modal = false;
  // Set by the first answer, so that a second press or a close arriving before the destruction is
  // complete has no effect.
  bool answered = false;
  int answer = DTB_ANSWER_NONE;
  // The modal loop's flag and answer (on its stack): set once, then
  // forgotten, so that a destroy that runs later does not touch them.
  bool* done = nullptr;
  int* answerOut = nullptr;
};

// Both pointers are null for a modeless dialog and after the first report, which makes a repeated
// call harmless. The destroy callback's "none" therefore cannot replace an answer such as 2 that
// was already delivered.
void reportToModalLoop(DialogState* state, int answer) {
  if (state->answerOut) *state->answerOut = answer;
  if (state->done) *state->done = true;
  state->answerOut = nullptr;
  state->done = nullptr;
}

std::string copyOrEmpty(const char* s) { return s ? s : ""; }

void finish(DialogState* state, int answer) {
  if (state->answered) return;
  state->answered = true;
  state->answer = answer;
  reportToModalLoop(state, answer);
  // The box's parent is the dialog shell that Motif's creator made along with it, so destroying
  // that removes both. The state is freed in the course of this and must not be used afterwards.
  XtDestroyWidget(XtParent(state->box));
}

void onAnswer(Widget, XtPointer clientData, XtPointer callData) {
  auto* button = static_cast<AnswerButton*>(clientData);
  DialogState* state = button->state;
  if (state->answered) return;
  // The program's callback runs while the box still exists, and it receives the box as its widget,
  // not the pressed button.
  if (button->callback) button->callback(state->box, button->clientData, callData);
  finish(state, button->answer);
}

void onWindowManagerClose(Widget, XtPointer clientData, XtPointer) {
  finish(static_cast<DialogState*>(clientData), DTB_ANSWER_NONE);
}

void onHelp(Widget, XtPointer clientData, XtPointer) {
  auto* state = static_cast<DialogState*>(clientData);
  const char* volume = state->helpVolume.empty() ? nullptr : state->helpVolume.c_str();
  const char* location = state->helpLocation.empty() ? nullptr : state->helpLocation.c_str();
  // A topic is shown only when there is no text and both volume and location are known. A volume
  // without a location goes to the text call, with null for whatever is empty.
  if (state->helpText.empty() && volume && location)
    dth_ShowTopic(state->box, nullptr, volume, location);
  else
    dth_ShowText(state->box, nullptr, state->helpText.empty() ? nullptr : state->helpText.c_str(),
                 volume, location);
}

// This also runs when the box goes away unanswered, for example together with its parent. The
// report then ends a modal loop that would otherwise wait for an answer that can no longer come.
void onDestroy(Widget, XtPointer clientData, XtPointer) {
  std::unique_ptr<DialogState> state(static_cast<DialogState*>(clientData));
  reportToModalLoop(state.get(), DTB_ANSWER_NONE);
}

// Motif's creator of each dialog type (each brings its own symbol).
using DialogCreator = Widget (*)(Widget, String, ArgList, Cardinal);
DialogCreator createForType(unsigned char type) {
  static const std::pair<unsigned char, DialogCreator> creators[] = {
      {XmDIALOG_ERROR, XmCreateErrorDialog},
      {XmDIALOG_INFORMATION, XmCreateInformationDialog},
      {XmDIALOG_QUESTION, XmCreateQuestionDialog},
      {XmDIALOG_WARNING, XmCreateWarningDialog},
      {XmDIALOG_WORKING, XmCreateWorkingDialog},
      {XmDIALOG_MESSAGE, XmCreateMessageDialog},
  };
  for (const auto& [t, create] : creators)
    if (t == type) return create;
  // An unknown type is shown as an information dialog instead of failing.
  return XmCreateInformationDialog;
}

// The nearest real widget (not a gadget) at or above w, or the toplevel.
Widget dialogParent(Widget w) {
  while (w && !XtIsWidget(w)) w = XtParent(w);
  return w ? w : dtb_get_toplevel_widget();
}

DialogState* build(Widget parent, DtbMessageData* record, XmString message,
                   DtbObjectHelpData* help, bool modal) {
  parent = dialogParent(parent);
  if (!record || !parent) {
    std::fprintf(stderr, "Cannot show a message: %s.\n",
                 record ? "the program has no window yet" : "no message given");
    return nullptr;
  }
  // The unique pointer holds the state until the destroy callback is in place; the raw pointer is
  // what the callbacks registered below receive.
  auto owned = std::make_unique<DialogState>();
  DialogState* state = owned.get();
  state->modal = modal;

  Arg args[7];
  Cardinal n = 0;
  XtSetArg(args[n], XmNdialogStyle,
           modal ? XmDIALOG_FULL_APPLICATION_MODAL : XmDIALOG_MODELESS); n++;
  // By default Motif would unmanage the box on a button press. Here finish() destroys it after the
  // answer has been handled.
  XtSetArg(args[n], XmNautoUnmanage, False); n++;
  XtSetArg(args[n], XmNnoResize, True); n++;
  if (record->title) { XtSetArg(args[n], XmNdialogTitle, record->title); n++; }
  // A message passed by the caller takes precedence over the one in the record.
  XmString text = message ? message : record->message;
  if (text) { XtSetArg(args[n], XmNmessageString, text); n++; }
  if (record->action1_label) { XtSetArg(args[n], XmNokLabelString, record->action1_label); n++; }
  Widget box = createForType(record->type)(parent, const_cast<char*>("message"), args, n);
  state->box = box;

  // Motif places added buttons between OK and Cancel: action 1 is the OK
  // button, actions 2 and 3 follow it, then Cancel and Help.
  const std::array<std::pair<XmString, XtCallbackProc>, 3> actions = {{
      {record->action1_label, record->action1_callback},
      {record->action2_label, record->action2_callback},
      {record->action3_label, record->action3_callback}}};
  const std::array<XtPointer, 3> actionData = {record->action1_client_data,
                                               record->action2_client_data,
                                               record->action3_client_data};
  std::array<Widget, 4> buttonWidgets{};
  buttonWidgets[0] = XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON);
  for (int i = 1; i < 3; ++i) {
    // An action without a label gets no button; its null entry is skipped when callbacks are
    // added.
    if (!actions[i].first) continue;
    Arg a[1];
    XtSetArg(a[0], XmNlabelString, actions[i].first);
    buttonWidgets[i] = XmCreatePushButton(box, const_cast<char*>(i == 1 ? "action2" : "action3"), a, 1);
    XtManageChild(buttonWidgets[i]);
  }
  buttonWidgets[3] = XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON);
  for (int i = 0; i < 4; ++i) {
    // The address of this array element becomes callback data, so the state must stay where it was
    // allocated and must not be copied or moved.
    AnswerButton& b = state->buttons[i];
    b.state = state;
    // Answers are numbered from 1 by slot: actions 1 to 3 give 1 to 3, and Cancel gives 4.
    b.answer = i + 1;
    if (i < 3) { b.callback = actions[i].second; b.clientData = actionData[i]; }
    if (buttonWidgets[i]) XtAddCallback(buttonWidgets[i], XmNactivateCallback, onAnswer, &b);
  }
  // OK and Cancel are created by Motif with the box, so an unwanted one is hidden instead of never
  // being made.
  if (!record->action1_label) XtUnmanageChild(buttonWidgets[0]);
  if (!record->cancel_button) XtUnmanageChild(buttonWidgets[3]);

  // The caller's help replaces the record's as a whole; a field that is null there is not filled
  // in from the record.
  const char* text_ = help ? help->help_text : record->help_text;
  const char* volume = help ? help->help_volume : record->help_volume;
  const char* location = help ? help->help_locationID : record->help_locationID;
  // The texts are copied because a modeless dialog can outlive the record and the help data it was
  // built from.
  state->helpText = copyOrEmpty(text_);
  state->helpVolume = copyOrEmpty(volume);
  state->helpLocation = copyOrEmpty(location);
  Widget helpButton = XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON);
  if (record->help_button)
    XtAddCallback(helpButton, XmNactivateCallback, onHelp, state);
  else
    XtUnmanageChild(helpButton);

  // The default button; one that is not shown leaves the dialog without.
  Widget defaultButton = nullptr;
  if (record->default_button >= DTB_ACTION1_BUTTON && record->default_button <= DTB_CANCEL_BUTTON)
    defaultButton = buttonWidgets[record->default_button];
  // The test comes after the unwanted buttons were unmanaged, so a hidden button is not chosen as
  // the default.
  if (defaultButton && XtIsManaged(defaultButton)) {
    // Motif makes the focused button the default: start the focus there.
    XtVaSetValues(box, XmNdefaultButton, defaultButton, XmNinitialFocus, defaultButton, NULL);
    XtVaSetValues(defaultButton, XmNshowAsDefault, 1, NULL);
  } else {
    XtVaSetValues(box, XmNdefaultButtonType, XmDIALOG_NONE, NULL);
  }

  Widget shell = XtParent(box);
  // Motif's own response to the close box is switched off, leaving the protocol callback below to
  // report "none" and destroy the dialog.
  XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, NULL);
  Atom deleteWindow = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, deleteWindow, onWindowManagerClose, state);
  // Ownership passes to the box here: from now on onDestroy frees the state.
  XtAddCallback(box, XmNdestroyCallback, onDestroy, owned.release());
  // Managing comes last, so the dialog first appears with its final buttons, default and
  // callbacks.
  XtManageChild(box);
  return state;
}

}  // namespace

Widget dtb_show_message(Widget parent, DtbMessageData* record, XmString message,
                        DtbObjectHelpData* help) {
  DialogState* state = build(parent, record, message, help, false);
  return state ? state->box : nullptr;
}

int dtb_show_modal_message(Widget parent, DtbMessageData* record, XmString message,
                           DtbObjectHelpData* help, Widget* dialog_out) {
  if (dialog_out) *dialog_out = nullptr;
  DialogState* state = build(parent, record, message, help, true);
  if (!state) return DTB_ANSWER_NONE;
  bool done = false;
  int answer = DTB_ANSWER_NONE;
  // The loop's locals are hooked up before any event is processed, so no answer can be missed.
  state->done = &done;
  state->answerOut = &answer;
  // The application context is fetched before the loop because the state may already be freed when
  // an event has been processed.
  XtAppContext app = XtWidgetToApplicationContext(state->box);
  while (!done && !XtAppGetExitFlag(app)) XtAppProcessEvent(app, XtIMAll);
  // With done still false the destroy callback has not run, so the state is still valid. Clearing
  // its pointers keeps a later destroy from writing to this function's dead stack variables.
  if (!done) reportToModalLoop(state, DTB_ANSWER_NONE);  // the program is ending
  return answer;
}
