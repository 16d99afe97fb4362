// The widget trees of the event-notification dialogs and their message
// records, labelled from set 19 of spoolview's catalogue.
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

#include <cstdint>

#include "TabSet.h"
#include "event_notif.h"
#include "gui_look.h"
#include "spoolview.h"
#include "window_menus.h"

// Builds the widget trees of two Motif dialogs and fills the five message records that go with
// them. Each dialog function takes the caller's record, creates the widgets, stores them in the
// record's fields, hands the record to the callbacks as client data and sets the initialized flag,
// so a second call on that record builds nothing. The dialogs are left unmanaged, so showing them
// is up to the caller. Build order matters, because later widgets are attached to earlier ones.
// The message records are filled in the same once-only way.
DtbEventNotifEventNotifDialogInfo dtb_event_notif_event_notif_dialog;
DtbEventNotifEventsDialogInfo dtb_event_notif_events_dialog;
DtbMessageData dtb_event_notif_email_message;
DtbMessageData dtb_event_notif_hostname_message;
DtbMessageData dtb_event_notif_duplicate_user_message;
DtbMessageData dtb_event_notif_delete_message;
DtbMessageData dtb_event_notif_invalid_email_message;

namespace {

// Texts in this file come from this catalogue set, except the two tab titles, which are taken from
// set 1.
constexpr int kSet = 19;
// Both help records have static storage because their addresses are handed over as callback or
// help data and are used long after the building functions return. This one belongs to the Help
// buttons, while helpOnItem goes to the panes and one button panel through addHelp.
DtbObjectHelpData helpDialog{nullptr, "spoolview", "CGFEABHI"};
DtbObjectHelpData helpOnItem{nullptr, "spoolview", "iaevent"};

// Pairs a message number of set 19 with its built-in text. The two must stay in step with the
// catalogue when either is edited.
Widget label(Widget parent, const char* name, int number, const char* builtIn) {
  return GUI_CreateTextWidget(xmLabelWidgetClass, parent, name, catXmString(kSet, number, builtIn));
}

Widget pushButton(Widget parent, const char* name, int number, const char* builtIn) {
  return GUI_CreateTextWidget(xmPushButtonWidgetClass, parent, name, catXmString(kSet, number, builtIn));
}

// A frame whose title is the label made from (number, builtIn), and the
// form inside it.
Widget titledFrame(Widget parent, const char* name, int number, const char* builtIn, Widget* title, Widget* frame) {
  *frame = XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  *title = label(*frame, "frame_title", number, builtIn);
  // The child type makes the Frame place this label in its border. Without it the label would
  // compete with the form for the frame's single work area.
  XtVaSetValues(*title, XmNchildType, XmFRAME_TITLE_CHILD, nullptr);
  // The form is the return value, so callers put their content into it, while the title and the
  // frame come back through the two pointers.
  return XtVaCreateManagedWidget("frame_form", xmFormWidgetClass, *frame, XmNmarginWidth, 8, XmNmarginHeight, 8,
                                 nullptr);
}

// A list of a fixed width in pixels, scrolled sideways for longer items.
Widget scrolledList(Widget parent, const char* name, int visible, unsigned char policy, Dimension width) {
  // XmCONSTANT holds the list at the given width and adds a horizontal scroll bar when an item is
  // wider. XmSTATIC keeps the vertical scroll bar in view even when all items fit, so the layout
  // does not shift as the list fills.
  Arg args[] = {{const_cast<char*>(XmNvisibleItemCount), visible},
                {const_cast<char*>(XmNwidth), width},
                {const_cast<char*>(XmNselectionPolicy), policy},
                {const_cast<char*>(XmNscrollBarDisplayPolicy), XmSTATIC},
                {const_cast<char*>(XmNlistSizePolicy), XmCONSTANT}};
  // Motif creates a ScrolledWindow around the list and returns the list itself. Callers that
  // position it must therefore attach XtParent(list), not the list.
  Widget list = XmCreateScrolledList(parent, const_cast<char*>(name), args, XtNumber(args));
  XtManageChild(list);
  return list;
}

// A button panel of the paned window with its buttons spread evenly.
Widget buttonPanel(Widget panedwin, std::initializer_list<Widget*> buttons,
                   std::initializer_list<MenuText> texts, std::initializer_list<const char*> names) {
  // The three lists are walked side by side and only the number of buttons ends the loop, so texts
  // and names must each have at least as many entries as buttons.
  const int count = static_cast<int>(buttons.size());
  // The panel is divided into ten units for each button plus one. Two buttons give a base of 21
  // and three give 31. XmNskipAdjust asks the paned window to leave this pane's height alone while
  // another pane can absorb a resize.
  Widget panel = XtVaCreateManagedWidget("dialog_button_panel", xmFormWidgetClass, panedwin, XmNfractionBase,
                                         count * 10 + 1, XmNskipAdjust, True, nullptr);
  int i = 0;
  auto text = texts.begin();
  auto name = names.begin();
  for (Widget* button : buttons) {
    *button = pushButton(panel, *name++, text->number, text->builtIn);
    ++text;
    // Each button takes nine units with one unit before it. With two buttons on a base of 21 they
    // cover 1 to 10 and 11 to 20, which leaves one unit free at either edge.
    XtVaSetValues(*button, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 1 + i * 10, XmNrightAttachment,
                  XmATTACH_POSITION, XmNrightPosition, 10 + i * 10, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset,
                  8, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 8, nullptr);
    ++i;
  }
  return panel;
}

// XmDO_NOTHING turns off Motif's own reaction to the window manager's Close, so a shell made here
// closes that way only through the callback added by bindWindowManagerClose.
Widget dialogShell(Widget parent, const char* name, int title, const char* builtIn) {
  return XtVaCreatePopupShell(name, xmDialogShellWidgetClass, GetShellWidget(parent), XmNallowShellResize, True, XmNtitle,
                              catText(kSet, title, builtIn), XmNdeleteResponse, XmDO_NOTHING, nullptr);
}

Widget paned(Widget shellform) {
  // The sash is shrunk to one pixel, so there is practically no handle for dragging the border
  // between the content and the button panel.
  return XtVaCreateManagedWidget("panedwin", xmPanedWindowWidgetClass, shellform, XmNtopAttachment, XmATTACH_FORM,
                                 XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                 XmNrightAttachment, XmATTACH_FORM, XmNmarginWidth, 0, XmNmarginHeight, 0,
                                 XmNsashWidth, 1, XmNsashHeight, 1, nullptr);
}

// Must run before buildAddresses and buildEvents, since both attach their frames to
// components_frame.
void buildComponents(DtbEventNotifEventNotifDialogInfo* r, Widget page) {
  Widget form = titledFrame(page, "components_frame", 51, "Components", &r->components_label, &r->components_frame);
  // Only the top and left are attached, so this frame keeps its natural size and the other two
  // frames take up the remaining space.
  XtVaSetValues(r->components_frame, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 10, XmNleftAttachment,
                XmATTACH_FORM, XmNleftOffset, 10, nullptr);
  // The pulldown has to exist before the option menu, which receives it as XmNsubMenuId. Only the
  // option menu is managed, because Motif posts the pulldown itself.
  r->email_optionmenu_menu = XmCreatePulldownMenu(form, const_cast<char*>("email_optionmenu_menu"), nullptr, 0);
  r->email_optionmenu_Jobs_item = pushButton(r->email_optionmenu_menu, "Jobs_item", 24, "Jobs");
  Arg args[] = {{const_cast<char*>(XmNsubMenuId), reinterpret_cast<XtArgVal>(r->email_optionmenu_menu)}};
  r->email_optionmenu = XmCreateOptionMenu(form, const_cast<char*>("email_optionmenu"), args, XtNumber(args));
  XtManageChild(r->email_optionmenu);
  GUI_AttachToForm(r->email_optionmenu, 0, 0, -1, -1);
  r->email_componentlabel = XtVaCreateManagedWidget("email_componentlabel", xmLabelWidgetClass, form, nullptr);
  // The field is passed by address, so the call can put another widget in it. The attachments are
  // therefore set afterwards, on whatever the field holds then.
  GUI_RecreateLabelAsIcon(&r->email_componentlabel, "job.m.pm");
  XtVaSetValues(r->email_componentlabel, XmNtopAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                nullptr);
  r->component_list = scrolledList(form, "component_list", 6, XmSINGLE_SELECT, 200);
  // The attachments go on the scrolled window. Its top hangs below the icon label, and the -1 in
  // the next call leaves that side as it is.
  Widget window = XtParent(r->component_list);
  GUI_AttachBelow(window, r->email_componentlabel, 6);
  GUI_AttachToForm(window, -1, 0, 0, 0);
}

void buildAddresses(DtbEventNotifEventNotifDialogInfo* r, Widget page) {
  Widget form = titledFrame(page, "addresses_frame", 50, "Addresses", &r->addresses_label, &r->addresses_frame);
  // The left side follows the components frame and the right side the page, so extra width goes to
  // the addresses. The opposite-widget attachment at the bottom lines up the lower edges of both
  // frames, whatever their contents need.
  XtVaSetValues(r->addresses_frame, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 10, XmNleftAttachment,
                XmATTACH_WIDGET, XmNleftWidget, r->components_frame, XmNleftOffset, 10, XmNrightAttachment,
                XmATTACH_FORM, XmNrightOffset, 10,
                XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, r->components_frame, nullptr);
  // The buttons in one column of equal widths.
  Widget column = XtVaCreateManagedWidget("address_buttons", xmRowColumnWidgetClass, form, XmNorientation,
                                          XmVERTICAL, XmNpacking, XmPACK_COLUMN, XmNspacing, 6, XmNmarginWidth, 0,
                                          XmNmarginHeight, 0, nullptr);
  // The column is fixed to the top right corner first, because the address list is stretched up to
  // its left edge below.
  GUI_AttachToForm(column, 0, -1, 0, -1);
  r->add_button = pushButton(column, "add_button", 36, "Add...");
  r->modify_button = pushButton(column, "modify_button", 37, "Modify...");
  r->delete_button = pushButton(column, "delete_button", 38, "Delete");
  r->address_list = scrolledList(form, "address_list", 6, XmSINGLE_SELECT, 200);
  Widget window = XtParent(r->address_list);
  GUI_AttachToForm(window, 0, 0, -1, 0);
  // The right side is tied to the button column with a gap of 8 pixels, so the list grows and
  // shrinks with the form while the buttons keep their width.
  XtVaSetValues(window, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, column, XmNrightOffset, 8, nullptr);
}

// Fills the lower part of the page across its full width. The comment field and the event list
// only show values here, and both refuse input.
void buildEvents(DtbEventNotifEventNotifDialogInfo* r, Widget page) {
  Widget form = titledFrame(page, "events_frame", 52, "Events Selected", &r->events_label, &r->events_frame);
  // The top follows the components frame. As buildAddresses aligns its frame's bottom with that
  // one, this frame clears both.
  GUI_AttachBelow(r->events_frame, r->components_frame, 10);
  GUI_AttachToForm(r->events_frame, -1, 10, 10, 10);
  r->comment_label = label(form, "comment_label", 20, "Comment:");
  r->comment_textfield = XtVaCreateManagedWidget("comment_textfield", xmTextFieldWidgetClass, form, XmNeditable,
                                                 False, XmNcursorPositionVisible, False, XmNcolumns, 40, nullptr);
  // The field is anchored to the bottom right corner and the label placed next to it, so that the
  // list above can use the field's top as its lower limit.
  GUI_AttachToForm(r->comment_textfield, -1, -1, 0, 0);
  GUI_AttachBesideField(r->comment_label, r->comment_textfield);
  r->email_list = scrolledList(form, "email_list", 5, XmSINGLE_SELECT, 420);
  // Display only: the list takes no input.
  XtUninstallTranslations(r->email_list);
  Widget window = XtParent(r->email_list);
  GUI_AttachToForm(window, 0, 0, 0, -1);
  // The list ends 8 pixels above the comment field and takes all height that is left, so enlarging
  // the window shows more events rather than a taller comment.
  XtVaSetValues(window, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, r->comment_textfield,
                XmNbottomOffset, 8, nullptr);
}

// Runs proc with data when the user closes the window through the window manager. It relies on the
// shell's XmNdeleteResponse being XmDO_NOTHING, as dialogShell sets it; otherwise Motif would also
// act on the request.
void bindWindowManagerClose(Widget shell, XtCallbackProc proc, XtPointer data) {
  Atom close = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, close, proc, data);
}

// One message record of the module: set 19, help volume "spoolview".
struct MessageSpec {
  unsigned char type;
  MenuText title, message;
  // A number of 0 in action2 means the message has a single button; fill then leaves action2_label
  // empty.
  MenuText action1, action2;
  MenuText helpText;
  // The place within the help volume that the message's Help button refers to.
  const char* location;
  DtbDefaultButton defaultButton;
};

// Returns 0 in each case: for a null record, for one that is already filled and for one filled
// now. The result therefore does not tell whether anything was done.
int fill(DtbMessageData* record, const MessageSpec& spec) {
  // The early return keeps a filled record's strings in place. Building them again would drop the
  // pointers to the earlier ones.
  if (!record || record->initialized) return 0;
  *record = DtbMessageData{};
  // Set after the record is reset, because the reset would clear the flag again.
  record->initialized = True;
  record->type = spec.type;
  record->title = catXmString(kSet, spec.title.number, spec.title.builtIn);
  record->message = catXmString(kSet, spec.message.number, spec.message.builtIn);
  record->action1_label = catXmString(kSet, spec.action1.number, spec.action1.builtIn);
  // The record was just reset, so skipping this leaves the second label at its empty default for
  // messages with only an OK button.
  if (spec.action2.number) record->action2_label = catXmString(kSet, spec.action2.number, spec.action2.builtIn);
  record->cancel_button = False;
  record->help_button = True;
  // The help text is stored as a plain string from catText, unlike the title, message and button
  // labels, which are compound strings.
  record->help_text = catText(kSet, spec.helpText.number, spec.helpText.builtIn);
  record->help_volume = "spoolview";
  record->help_locationID = spec.location;
  record->default_button = spec.defaultButton;
  return 0;
}

// Shared by the four messages that have one button; the delete question brings its own Yes and No.
constexpr MenuText kOk{7, "OK"};

}  // namespace

// Forgets the widgets without destroying them. With the initialized flag cleared too, the next
// initialize call builds a new tree, so a tree still in use must be destroyed by its owner.
void dtbEventNotifEventNotifDialogInfo_clear(DtbEventNotifEventNotifDialogInfo* record) {
  if (record) *record = DtbEventNotifEventNotifDialogInfo{};
}

void dtbEventNotifEventsDialogInfo_clear(DtbEventNotifEventsDialogInfo* record) {
  if (record) *record = DtbEventNotifEventsDialogInfo{};
}

// Returns -1 without a record or parent, and 0 when the dialog has been built now or earlier. The
// parent matters only on the first call, which puts the dialog under that widget's shell.
int dtb_event_notif_event_notif_dialog_initialize(DtbEventNotifEventNotifDialogInfo* r, Widget parent) {
  if (!r || !parent) return -1;
  if (r->initialized) return 0;
  r->event_notif_dialog = dialogShell(parent, "dtb_event_notif_event_notif_dialog", 8, "Event Notification");
  // Created unmanaged, so nothing appears until the caller manages this form. With XmNautoUnmanage
  // off, activating a button does not take the dialog down by itself, and closing is left to the
  // callbacks.
  r->event_notif_dialog_shellform =
      XtVaCreateWidget("dtb_event_notif_event_notif_dialog_shellform", xmFormWidgetClass, r->event_notif_dialog,
                       XmNautoUnmanage, False, nullptr);
  r->event_notif_dialog_panedwin = paned(r->event_notif_dialog_shellform);
  r->event_notif_dialog_form =
      XtVaCreateManagedWidget("event_notif_dialog_form", xmFormWidgetClass, r->event_notif_dialog_panedwin, nullptr);

  // The tab titles are made once and kept for the life of the program, so further dialog records
  // reuse the same two strings. The test of the first entry covers both.
  static XmString tabLabels[2];
  if (!tabLabels[0]) {
    tabLabels[0] = catXmString(1, 32, "E-Mail");
    tabLabels[1] = catXmString(1, 33, "Screen");
  }
  // The count of 2 must match the entries in tabLabels. The callback gets the record, through
  // which it reaches the widgets of the page.
  r->layers = GUI_CreateDialogTabs(r->event_notif_dialog_form, "layers", tabLabels, 2, event_notif_tabCB, r);
  // Both tabs share this one page. Its name mentions e-mail, but no second page is built for the
  // Screen tab.
  Widget page = XtVaCreateManagedWidget("email_controlpane", xmFormWidgetClass, r->layers, XmNtopAttachment,
                                        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                        XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  addHelp(XtParent(r->layers), &helpOnItem);
  // The order is fixed: the addresses and events frames are attached to the components frame,
  // which has to exist by then.
  buildComponents(r, page);
  buildAddresses(r, page);
  buildEvents(r, page);

  r->dialog_button_panel = buttonPanel(r->event_notif_dialog_panedwin, {&r->close_button, &r->help_button},
                                       {{43, "Close"}, {23, "Help"}}, {"dialog_ok_button", "dialog_help_button"});
  addHelp(r->dialog_button_panel, &helpOnItem);
  XtAddCallback(r->help_button, XmNactivateCallback, dtb_help_dispatch, &helpDialog);
  // With the Help button the frame titles become the frames' labels.
  AddSelfAsFrameLabel(r->components_frame, &r->components_label);
  AddSelfAsFrameLabel(r->addresses_frame, &r->addresses_label);
  AddSelfAsFrameLabel(r->events_frame, &r->events_label);
  // The fields were passed by address to AddSelfAsFrameLabel, so the titles are read from the
  // record again here and managed whatever state the calls left them in.
  for (Widget title : {r->components_label, r->addresses_label, r->events_label}) XtManageChild(title);
  XtVaSetValues(r->email_list, XmNuserData, nullptr, nullptr);
  // Close is both the default and the cancel button, so Return and Escape lead to the same
  // callback.
  XtVaSetValues(r->event_notif_dialog_shellform, XmNdefaultButton, r->close_button, XmNcancelButton, r->close_button,
                nullptr);

  // A popup callback on the shell runs each time the dialog is shown, unlike the building code
  // here, which runs once per record.
  XtAddCallback(r->event_notif_dialog, XmNpopupCallback, event_notif_event_notif_dialog_CB1, r);
  // Closing by the window manager runs the Close button's own callback, so there is one way out of
  // the dialog to maintain.
  bindWindowManagerClose(r->event_notif_dialog, event_notif_dialog_ok_button_CB1, r);
  XtAddCallback(r->email_optionmenu_Jobs_item, XmNactivateCallback, event_notif_email_optionmenu_Jobs_item_CB1, r);
  XtAddCallback(r->component_list, XmNsingleSelectionCallback, component_listGetServers, r);
  // Tied to the destruction of the list widget, so it runs when the dialog's tree goes away, not
  // when the dialog is merely closed.
  XtAddCallback(r->component_list, XmNdestroyCallback, event_notif_component_list_CB1, r);
  XtAddCallback(r->address_list, XmNsingleSelectionCallback, event_notif_address_list_CB1, r);
  XtAddCallback(r->add_button, XmNactivateCallback, event_notif_add_button_CB1, r);
  XtAddCallback(r->modify_button, XmNactivateCallback, event_notif_modify_button_CB1, r);
  XtAddCallback(r->delete_button, XmNactivateCallback, event_notif_delete_button_CB1, r);
  XtAddCallback(r->close_button, XmNactivateCallback, event_notif_dialog_ok_button_CB1, r);
  // Set last, after the widgets and callbacks are in place. From here on further calls return at
  // the top.
  r->initialized = True;
  return 0;
}

// Follows the same pattern and return values as the other dialog: -1 for a missing argument, 0
// otherwise, with the form left unmanaged for the caller to show.
int dtb_event_notif_events_dialog_initialize(DtbEventNotifEventsDialogInfo* r, Widget parent) {
  if (!r || !parent) return -1;
  if (r->initialized) return 0;
  r->events_dialog = dialogShell(parent, "dtb_event_notif_events_dialog", 33, "Select Events");
  // Full application modal: while this dialog is up, the program's other windows take no input, so
  // the settings behind it cannot change during the selection.
  r->events_dialog_shellform =
      XtVaCreateWidget("dtb_event_notif_events_dialog_shellform", xmFormWidgetClass, r->events_dialog,
                       XmNautoUnmanage, False, XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL, nullptr);
  r->events_dialog_panedwin = paned(r->events_dialog_shellform);
  r->events_dialog_form =
      XtVaCreateManagedWidget("events_dialog_form", xmFormWidgetClass, r->events_dialog_panedwin, nullptr);
  r->ctrl_pane = XtVaCreateManagedWidget("ctrl_pane", xmFormWidgetClass, r->events_dialog_form, XmNtopAttachment,
                                         XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                         XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNmarginWidth, 12,
                                         XmNmarginHeight, 10, nullptr);
  addHelp(r->ctrl_pane, &helpOnItem);

  r->address_label = label(r->ctrl_pane, "address_label", 44, "Notification Address:");
  // Motif stops typed input at 254 characters. The comment field below has a limit of 79.
  r->email_textfield = XtVaCreateManagedWidget("email_textfield", xmTextFieldWidgetClass, r->ctrl_pane,
                                               XmNcolumns, 34, XmNmaxLength, 254, nullptr);
  // The field goes to the top right corner and the label is placed beside it. The field's left
  // edge also serves as the guide for the comment field.
  GUI_AttachToForm(r->email_textfield, 0, -1, 0, -1);
  GUI_AttachBesideField(r->address_label, r->email_textfield);

  r->events_label = label(r->ctrl_pane, "events_label", 17, "Events Supported");
  GUI_AttachBelow(r->events_label, r->email_textfield, 12);
  GUI_AttachToForm(r->events_label, -1, 0, -1, -1);
  Widget column = XtVaCreateManagedWidget("select_buttons", xmRowColumnWidgetClass, r->ctrl_pane, XmNorientation,
                                          XmVERTICAL, XmNpacking, XmPACK_COLUMN, XmNspacing, 6, XmNmarginWidth, 0,
                                          XmNmarginHeight, 0, nullptr);
  // The column starts level with the events list, as both hang 4 pixels below events_label, and it
  // keeps to the right edge so the list can be tied to it.
  GUI_AttachBelow(column, r->events_label, 4);
  GUI_AttachToForm(column, -1, -1, 0, -1);
  r->select_all_button = pushButton(column, "select_all_button", 14, "Select All");
  r->deselect_all_button = pushButton(column, "deselect_all_button", 13, "Deselect All");

  r->comm_label = label(r->ctrl_pane, "comm_label", 20, "Comment:");
  r->comm_textfield = XtVaCreateManagedWidget("comm_textfield", xmTextFieldWidgetClass, r->ctrl_pane, XmNmaxLength,
                                              79, nullptr);
  GUI_AttachToForm(r->comm_textfield, -1, -1, 0, 0);
  GUI_AttachBesideField(r->comm_label, r->comm_textfield);
  // Done after the label is placed. It starts the comment field at the left edge of the address
  // field, so the two line up and the comment field gets its width from the form, not from a
  // column count.
  XtVaSetValues(r->comm_textfield, XmNleftAttachment, XmATTACH_OPPOSITE_WIDGET, XmNleftWidget, r->email_textfield,
                nullptr);

  // Multiple selection lets each click switch one event on or off without touching the others,
  // which Select All and Deselect All build on.
  r->events_list = scrolledList(r->ctrl_pane, "events_list", 10, XmMULTIPLE_SELECT, 440);
  Widget window = XtParent(r->events_list);
  GUI_AttachBelow(window, r->events_label, 4);
  GUI_AttachToForm(window, -1, 0, -1, -1);
  // The label, column and comment field must exist by now, as they bound the list above, on the
  // right and below. The list takes the space between them when the dialog is resized.
  XtVaSetValues(window, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, column,
                XmNrightOffset, 8, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, r->comm_textfield,
                XmNbottomOffset, 10, nullptr);

  r->dialog_button_panel =
      buttonPanel(r->events_dialog_panedwin, {&r->ok_button, &r->cancel_button, &r->help_button},
                  {{21, "Ok"}, {22, "Cancel"}, {23, "Help"}}, {"ok_button", "cancel_button", "help_button"});
  XtAddCallback(r->help_button, XmNactivateCallback, dtb_help_dispatch, &helpDialog);
  // Return activates Ok and Escape activates Cancel, which has the same effect as closing by the
  // window manager below.
  XtVaSetValues(r->events_dialog_shellform, XmNdefaultButton, r->ok_button, XmNcancelButton, r->cancel_button,
                nullptr);
  bindWindowManagerClose(r->events_dialog, event_notif_events_cancel_button_CB1, r);

  XtAddCallback(r->ok_button, XmNactivateCallback, event_notif_events_ok_button_CB1, r);
  XtAddCallback(r->cancel_button, XmNactivateCallback, event_notif_events_cancel_button_CB1, r);
  XtAddCallback(r->select_all_button, XmNactivateCallback,
                [](Widget, XtPointer data, XtPointer) {
                  // The callback data is the dialog's record, so it must outlive the buttons.
                  Widget list = static_cast<DtbEventNotifEventsDialogInfo*>(data)->events_list;
                  int count = 0;
                  XtVaGetValues(list, XmNitemCount, &count, nullptr);
                  // List positions count from 1, so a list of three items is visited as 1, 2, 3
                  // and an empty one not at all. Items already selected are skipped, and False
                  // keeps the list's selection callbacks from running for each item.
                  for (int position = 1; position <= count; ++position)
                    if (!XmListPosSelected(list, position)) XmListSelectPos(list, position, False);
                },
                r);
  XtAddCallback(r->deselect_all_button, XmNactivateCallback,
                [](Widget, XtPointer data, XtPointer) {
                  XmListDeselectAllItems(static_cast<DtbEventNotifEventsDialogInfo*>(data)->events_list);
                },
                r);
  r->initialized = True;
  return 0;
}

int dtb_event_notif_email_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_INFORMATION, {5, "No E-Mail Address"},
                       {6, "You must enter an e-mail address before saving any changes."}, kOk, {0, nullptr},
                       {61, "An e-mail address must be entered in the Notification Address field."}, "IHEMAIL",
                       DTB_ACTION1_BUTTON});
}

int dtb_event_notif_hostname_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_ERROR, {53, "Invalid/No Hostname"},
                       {54, "You must enter a valid hostname before saving any changes."}, kOk, {0, nullptr},
                       {59, "Please enter a hostname in the Notification Address field."}, "IHSCREEN", DTB_ACTION1_BUTTON});
}

int dtb_event_notif_duplicate_user_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_ERROR, {56, "Duplicate User"}, {32, "The address already exists!"}, kOk,
                       {0, nullptr}, {60, "Please enter a different address."}, "IHEMAIL", DTB_ACTION1_BUTTON});
}

// The only message with two actions. Its default is the second one, No, so pressing Return at once
// does not delete anything.
int dtb_event_notif_delete_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_ERROR, {25, "Delete object"}, {26, "Are you sure you want to delete this item?"},
                       {62, "Yes"}, {63, "No"}, {64, "Answering Yes will delete this item."}, "CGFEABHI",
                       DTB_ACTION2_BUTTON});
}

int dtb_event_notif_invalid_email_message_initialize(DtbMessageData* record) {
  return fill(record, {DTB_MESSAGE_ERROR, {70, "Invalid E-Mail Address"},
                       {71, "The e-mail address is not valid.\nEnter one address such as name@example.org, "
                            "without blanks, commas\nor any of the characters ? & % # : < >."},
                       kOk, {0, nullptr},
                       {72, "Only a plain e-mail address is sent to the print server."}, "IHEMAIL", DTB_ACTION1_BUTTON});
}

// May be called before each use of a message, because fill passes over records that are already
// initialized.
void event_notif_initialize_messages() {
  dtb_event_notif_email_message_initialize(&dtb_event_notif_email_message);
  dtb_event_notif_hostname_message_initialize(&dtb_event_notif_hostname_message);
  dtb_event_notif_duplicate_user_message_initialize(&dtb_event_notif_duplicate_user_message);
  dtb_event_notif_delete_message_initialize(&dtb_event_notif_delete_message);
  dtb_event_notif_invalid_email_message_initialize(&dtb_event_notif_invalid_email_message);
}

// Replaces the frame's title by a new label carrying the text of title, which is hidden but not
// destroyed, so it can supply its text again. Does nothing if either widget is missing.
void SetFrameLabel(Widget frame, Widget title) {
  if (!frame || !title) return;
  // Removes the label left by an earlier call, so that repeated calls do not pile up title
  // children in the frame.
  if (Widget old = XtNameToWidget(frame, "frame_label")) XtDestroyWidget(old);
  XmString text = nullptr;
  XtVaGetValues(title, XmNlabelString, &text, nullptr);
  XtUnmanageChild(title);
  XtVaCreateManagedWidget("frame_label", xmLabelWidgetClass, frame, XmNchildType, XmFRAME_TITLE_CHILD,
                          XmNlabelString, text, nullptr);
  // XtVaGetValues hands out a copy of a label's compound string and the new label keeps its own,
  // so this copy is released here.
  if (text) XmStringFree(text);
}
