// The widget tree of spoolsend's event-notification dialog and its message
// records, labelled from set 9 of spoolsend's catalogue.
#include "event_notif.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PanedW.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include "TabSet.h"
#include "gui_look.h"

// Builds the event-notification dialog and fills the four message records that go with it. The
// dialog's initializer makes the shell, form, panes and tabs, then runs the build helpers in a
// fixed order, because each one attaches its widgets to some that an earlier step stored in the
// shared record. That record is also the client data of the callbacks connected at the end, so it
// must stay at its address while the dialog exists. Message records take a separate path: each
// initializer hands its texts to one common helper. An `initialized` flag in each record makes
// repeated calls harmless.
DtbEventNotifEventNotifDialogInfo dtb_event_notif_event_notif_dialog;
DtbMessageData dtb_event_notif_cancel_message;
DtbMessageData dtb_event_notif_email_message;
DtbMessageData dtb_event_notif_invalid_email_message;
DtbMessageData dtb_event_notif_registration_message;

namespace {

// The texts here come from this set, except the two tab labels, which are taken from set 2.
constexpr int SET = 9;

// `name` is the widget's Xt name, which X resource files can match, so it is not translated;
// `number` and `english` supply the visible text.
Widget label(Widget parent, const char* name, int number, const char* english) {
  return GUI_CreateTextWidget(xmLabelWidgetClass, parent, name, LpXmText(SET, number, english));
}

Widget pushButton(Widget parent, const char* name, int number, const char* english) {
  return GUI_CreateTextWidget(xmPushButtonWidgetClass, parent, name, LpXmText(SET, number, english));
}

Widget toggle(Widget parent, const char* name, int number, const char* english) {
  return GUI_CreateTextWidget(xmToggleButtonWidgetClass, parent, name, LpXmText(SET, number, english));
}

// Needs `email_controlpane`. The frame made here has no bottom attachment, so it takes its natural
// height, and buildEvents hangs the next frame below it.
void buildNotification(DtbEventNotifEventNotifDialogInfo* r) {
  r->notif_controlpane_frame = XtVaCreateManagedWidget("notif_controlpane_frame", xmFrameWidgetClass,
                                                       r->email_controlpane, XmNshadowType, XmSHADOW_ETCHED_IN,
                                                       nullptr);
  // The four numbers stand for the top, left, right and bottom offsets; -1 leaves a side alone, so
  // that it can be attached to another widget instead.
  GUI_AttachToForm(r->notif_controlpane_frame, 10, 10, 10, -1);
  r->email_notiflabel = label(r->notif_controlpane_frame, "email_notiflabel", 11, "Notification:");
  r->notif_controlpane = XtVaCreateManagedWidget("notif_controlpane", xmFormWidgetClass, r->notif_controlpane_frame,
                                                 XmNmarginWidth, 8, XmNmarginHeight, 6, nullptr);
  // Motif returns the radio box unmanaged. It is managed only after both toggles are in it, so it
  // is laid out once with its final contents.
  r->email_radiobox = XmCreateRadioBox(r->notif_controlpane, const_cast<char*>("email_radiobox"), nullptr, 0);
  XtVaSetValues(r->email_radiobox, XmNorientation, XmHORIZONTAL, nullptr);
  r->Enable_item = toggle(r->email_radiobox, "Enable_item", 9, "Enable");
  r->Disable_item = toggle(r->email_radiobox, "Disable_item", 10, "Disable");
  // The last argument suppresses the value-changed callback: this sets the starting state and is
  // not a choice by the user.
  XmToggleButtonSetState(r->Enable_item, True, False);
  XtManageChild(r->email_radiobox);
  GUI_AttachToForm(r->email_radiobox, 0, 0, -1, -1);
  r->email_addresslabel = label(r->notif_controlpane, "email_addresslabel", 12, "E-Mail Address:");
  // Accepts up to 80 characters but shows about 36, so longer addresses scroll within the field.
  r->email_textfield = XtVaCreateManagedWidget("email_textfield", xmTextFieldWidgetClass, r->notif_controlpane,
                                               XmNmaxLength, 80, XmNcolumns, 36, nullptr);
  GUI_AttachBelow(r->email_textfield, r->email_radiobox, 4);
  GUI_AttachToForm(r->email_textfield, -1, -1, 0, 0);
  // The label was created before the field, but can be placed only now, since its attachment
  // refers to the field.
  GUI_AttachBesideField(r->email_addresslabel, r->email_textfield);
}

// Must run after buildNotification, whose frame is the upper neighbour. Inside the frame the
// label, button column and comment field are fixed to the edges first; the list comes last and
// takes the space left between them.
void buildEvents(DtbEventNotifEventNotifDialogInfo* r) {
  r->events_controlpane_frame = XtVaCreateManagedWidget("events_controlpane_frame", xmFrameWidgetClass,
                                                        r->email_controlpane, XmNshadowType, XmSHADOW_ETCHED_IN,
                                                        nullptr);
  GUI_AttachBelow(r->events_controlpane_frame, r->notif_controlpane_frame, 10);
  GUI_AttachToForm(r->events_controlpane_frame, -1, 10, 10, -1);
  r->events_controlpane = XtVaCreateManagedWidget("events_controlpane", xmFormWidgetClass,
                                                  r->events_controlpane_frame, XmNmarginWidth, 8, XmNmarginHeight, 8,
                                                  nullptr);
  r->label = label(r->events_controlpane, "label", 17, "Events Supported");
  GUI_AttachToForm(r->label, 0, 0, -1, -1);
  // The two buttons in one column of equal widths.
  Widget column = XtVaCreateManagedWidget("select_buttons", xmRowColumnWidgetClass, r->events_controlpane,
                                          XmNorientation, XmVERTICAL, XmNpacking, XmPACK_COLUMN, XmNspacing, 6,
                                          XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
  GUI_AttachBelow(column, r->label, 4);
  GUI_AttachToForm(column, -1, -1, 0, -1);
  r->email_allbutton = pushButton(column, "email_allbutton", 16, "Select All");
  r->email_nonebutton = pushButton(column, "email_nonebutton", 15, "Deselect All");

  r->comment_label = label(r->events_controlpane, "comment_label", 20, "Comment:");
  r->comment_textfield = XtVaCreateManagedWidget("comment_textfield", xmTextFieldWidgetClass, r->events_controlpane,
                                                 XmNmaxLength, 80, nullptr);
  GUI_AttachToForm(r->comment_textfield, -1, -1, 0, 0);
  GUI_AttachBesideField(r->comment_label, r->comment_textfield);

  // The size policy can be given only at creation. With a constant policy and a width of 420, a
  // long event name gets a horizontal scroll bar instead of widening the dialog; the static
  // display policy keeps the vertical bar visible even when the events fit in eight rows.
  Arg args[] = {{const_cast<char*>(XmNvisibleItemCount), 8},
                {const_cast<char*>(XmNselectionPolicy), XmMULTIPLE_SELECT},
                {const_cast<char*>(XmNscrollBarDisplayPolicy), XmSTATIC},
                {const_cast<char*>(XmNlistSizePolicy), XmCONSTANT},
                {const_cast<char*>(XmNwidth), 420}};
  r->email_list = XmCreateScrolledList(r->events_controlpane, const_cast<char*>("email_list"), args, XtNumber(args));
  XtManageChild(r->email_list);
  // XmCreateScrolledList returns the list itself. Its parent, the scrolled window, is the form's
  // child, so the attachments below have to be set on that.
  r->email_list_scrolledwin = XtParent(r->email_list);
  GUI_AttachBelow(r->email_list_scrolledwin, r->label, 4);
  GUI_AttachToForm(r->email_list_scrolledwin, -1, 0, -1, -1);
  // The right edge stops 8 short of the button column and the bottom edge 10 above the comment
  // field. With all four sides tied, the list absorbs any change in the form's size.
  XtVaSetValues(r->email_list_scrolledwin, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, column,
                XmNrightOffset, 8, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, r->comment_textfield,
                XmNbottomOffset, 10, nullptr);
}

// Runs after buildEvents, whose frame it sits under. Column packing gives both buttons the same
// size, whatever the length of their translated labels.
void buildDefaults(DtbEventNotifEventNotifDialogInfo* r) {
  r->defaults_controlpane = XtVaCreateManagedWidget("defaults_controlpane", xmRowColumnWidgetClass,
                                                    r->email_controlpane, XmNorientation, XmHORIZONTAL, XmNpacking,
                                                    XmPACK_COLUMN, XmNspacing, 10, nullptr);
  GUI_AttachBelow(r->defaults_controlpane, r->events_controlpane_frame, 6);
  GUI_AttachToForm(r->defaults_controlpane, -1, 10, -1, -1);
  r->save_button = pushButton(r->defaults_controlpane, "save_button", 18, "Save As Defaults");
  // Despite the field's name, this button loads the defaults; connect ties it to
  // `event_notif_load_defaults_CB`.
  r->apply_button = pushButton(r->defaults_controlpane, "apply_button", 24, "Load Defaults");
}

// The panel becomes the second pane, below the form, because a paned window stacks its children in
// creation order. XmNskipAdjust asks the paned window to resize the other pane first, so the
// buttons keep their height.
void buildButtons(DtbEventNotifEventNotifDialogInfo* r) {
  r->dialog_button_panel = XtVaCreateManagedWidget("dialog_button_panel", xmFormWidgetClass,
                                                   r->event_notif_dialog_panedwin, XmNfractionBase, 31, XmNskipAdjust,
                                                   True, nullptr);
  r->dialog_ok_button = pushButton(r->dialog_button_panel, "dialog_ok_button", 21, "Ok");
  r->dialog_cancel_button = pushButton(r->dialog_button_panel, "dialog_cancel_button", 22, "Cancel");
  r->dialog_help_button = pushButton(r->dialog_button_panel, "dialog_help_button", 23, "Help");
  // Three buttons of 9 units and four gaps of 1 make up the fraction base of 31: Ok spans 1 to 10,
  // Cancel 11 to 20 and Help 21 to 30. Another button would need a base of 41.
  int left = 1;
  for (Widget b : {r->dialog_ok_button, r->dialog_cancel_button, r->dialog_help_button}) {
    XtVaSetValues(b, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment,
                  XmATTACH_POSITION, XmNrightPosition, left + 9, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 8,
                  XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 8, nullptr);
    left += 10;
  }
}

// Reads widget fields from all the build helpers, so it must follow them.
void connect(DtbEventNotifEventNotifDialogInfo* r) {
  XtAddCallback(r->event_notif_dialog, XmNpopupCallback, event_notif_dialog_popup_CB, r);
  // Choosing one toggle switches the other off, and both changes are reported, so the callback can
  // run twice for one click.
  for (Widget t : {r->Enable_item, r->Disable_item}) XtAddCallback(t, XmNvalueChangedCallback, email_toggle_cb, r);
  XtAddCallback(r->email_textfield, XmNvalueChangedCallback, event_notif_address_changed_CB, r);
  XtAddCallback(r->email_allbutton, XmNactivateCallback, event_notif_select_all_CB, r);
  XtAddCallback(r->email_nonebutton, XmNactivateCallback, event_notif_deselect_all_CB, r);
  XtAddCallback(r->save_button, XmNactivateCallback, event_notif_save_defaults_CB, r);
  XtAddCallback(r->apply_button, XmNactivateCallback, event_notif_load_defaults_CB, r);
  XtAddCallback(r->dialog_ok_button, XmNactivateCallback, event_notif_ok_CB, r);
  XtAddCallback(r->dialog_cancel_button, XmNactivateCallback, event_notif_cancel_CB, r);
  XtAddCallback(r->dialog_help_button, XmNactivateCallback, event_notif_help_CB, r);
  Atom close = XmInternAtom(XtDisplay(r->event_notif_dialog), const_cast<char*>("WM_DELETE_WINDOW"), False);
  // The shell's delete response is XmDO_NOTHING, so closing the window from its frame does only
  // what this callback does, the same as pressing Cancel.
  XmAddWMProtocolCallback(r->event_notif_dialog, close, event_notif_cancel_CB, r);
  // Return then activates Ok and Escape activates Cancel. Both resources name existing widgets,
  // hence their place after the build.
  XtVaSetValues(r->event_notif_dialog_shellform, XmNdefaultButton, r->dialog_ok_button, XmNcancelButton,
                r->dialog_cancel_button, nullptr);
}

// A message record of this dialog; one with no `action2` has only an "OK" answer.
struct MessageText {
  int number;
  // A null pointer here marks an absent text; fillMessage tests it for `action2` only.
  const char* english;
};

int fillMessage(DtbMessageData* record, unsigned char type, MessageText title, MessageText message,
                MessageText help, MessageText action1 = {7, "OK"}, MessageText action2 = {0, nullptr}) {
  // A filled record is left as it is, so its strings are not created again. The result is 0 in
  // this case too, even for a null record.
  if (!record || record->initialized) return 0;
  *record = DtbMessageData{};
  // Set after the reset above, which would otherwise overwrite it.
  record->initialized = True;
  record->type = type;
  record->title = LpXmText(SET, title.number, title.english);
  record->message = LpXmText(SET, message.number, message.english);
  record->help_button = True;
  // Help is stored as a plain string, while the title, message and button labels are Motif
  // compound strings.
  record->help_text = LpText(SET, help.number, help.english);
  record->action1_label = LpXmText(SET, action1.number, action1.english);
  if (action2.english) record->action2_label = LpXmText(SET, action2.number, action2.english);
  record->help_volume = "spoolsend";
  record->help_locationID = "pdheventemail";
  return 0;
}

}  // namespace

// Only forgets the handles; the widgets themselves are not destroyed.
void dtbEventNotifEventNotifDialogInfo_clear(DtbEventNotifEventNotifDialogInfo* record) {
  if (record) *record = DtbEventNotifEventNotifDialogInfo{};
}

// Returns -1 without a record or parent, otherwise 0. Once the dialog is built, later calls return
// early and ignore `parent`.
int dtb_event_notif_event_notif_dialog_initialize(DtbEventNotifEventNotifDialogInfo* r, Widget parent) {
  if (!r || !parent) return -1;
  if (r->initialized) return 0;
  r->event_notif_dialog = XtVaCreatePopupShell("dtb_event_notif_event_notif_dialog", xmDialogShellWidgetClass, parent,
                                               XmNtitle, LpText(SET, 8, "Event Notification"), XmNallowShellResize,
                                               True, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  // Left unmanaged, because managing the child of a dialog shell is what pops it up. With
  // XmNautoUnmanage off, a button press does not close the dialog by itself; that is left to the
  // callbacks.
  r->event_notif_dialog_shellform = XtVaCreateWidget("dtb_event_notif_event_notif_dialog_shellform",
                                                     xmFormWidgetClass, r->event_notif_dialog, XmNautoUnmanage, False,
                                                     nullptr);
  r->event_notif_dialog_panedwin = XtVaCreateManagedWidget(
      "event_notif_dialog_panedwin", xmPanedWindowWidgetClass, r->event_notif_dialog_shellform, XmNtopAttachment,
      XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
      XmATTACH_FORM, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
  r->event_notif_dialog_form =
      XtVaCreateManagedWidget("event_notif_dialog_form", xmFormWidgetClass, r->event_notif_dialog_panedwin, nullptr);

  // Made on the first build and kept for the life of the process, so a further build reuses them.
  static XmString tabLabels[2];
  if (!tabLabels[0]) {
    tabLabels[0] = LpXmText(2, 4, "E-Mail");
    tabLabels[1] = LpXmText(2, 5, "Screen");
  }
  r->layers = GUI_CreateDialogTabs(r->event_notif_dialog_form, "tabs", tabLabels, 2, event_notif_tabCB, r);
  // There are two tabs, but this function creates a single pane for the controls.
  r->email_controlpane = XtVaCreateManagedWidget("email_controlpane", xmFormWidgetClass, r->layers, XmNtopAttachment,
                                                 XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                                 XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  buildNotification(r);
  buildEvents(r);
  buildDefaults(r);
  buildButtons(r);
  // The end of the build: the notification label titles its frame and the
  // events are listed.
  AddSelfAsFrameLabel(r->notif_controlpane_frame, &r->email_notiflabel);
  // The call above receives the address of the handle, so the field is read afresh here.
  XtManageChild(r->email_notiflabel);
  connect(r);
  event_notif_fill_events(r);
  // Set last, so the record is not marked ready while widgets are still being made.
  r->initialized = True;
  return 0;
}

// Yes, the first action, discards the changes; No is the second.
int dtb_event_notif_cancel_message_initialize(DtbMessageData* record) {
  return fillMessage(record, DTB_MESSAGE_QUESTION, {1, "Event Notification - Cancel"},
                     {2, "Changes have been made to the Event Notification options.\n\nDo you want to discard the "
                         "changes?"},
                     {25, "Answering Yes will delete all changes made in Event Notification."}, {3, "Yes"},
                     {4, "No"});
}

// Passes no actions, so the defaults apply: one "OK" and no second label.
int dtb_event_notif_email_message_initialize(DtbMessageData* record) {
  return fillMessage(record, DTB_MESSAGE_INFORMATION, {5, "No E-Mail Address"},
                     {6, "You must enter an e-mail address before saving any changes."},
                     {26, "An e-mail address must be entered in the E-Mail Address field."});
}

int dtb_event_notif_invalid_email_message_initialize(DtbMessageData* record) {
  return fillMessage(record, DTB_MESSAGE_ERROR, {30, "Invalid E-Mail Address"},
                     {31, "The e-mail address is not valid.\nEnter one address such as name@example.org, without "
                          "blanks, commas\nor any of the characters ? & % # : < >."},
                     {32, "Only a plain e-mail address is sent to the print server."});
}

int dtb_event_notif_registration_message_initialize(DtbMessageData* record) {
  return fillMessage(record, DTB_MESSAGE_WARNING, {8, "Event Notification"},
                     {33, "The job was printed, but a registration for its events could not be made."},
                     {34, "The print server refused the registration; the job itself was submitted."});
}
