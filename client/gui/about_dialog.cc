// The About and More About dialogs: built once, shown by managing their
// dialog forms, hidden (never destroyed) when closed.
#include "gui_about.h"

#include "dtb.h"
#include "gui_values.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>

#include <string>

// Builds two Motif dialogs into records that live as long as the program, and lets button
// callbacks show and hide them. Building the About dialog also builds the More About one, so its
// More button normally finds a finished dialog. Both builders follow the same path: make the
// frame, fill its work form, add the buttons, fix the button panel, then set the record's
// initialized flag, which turns later calls into no-ops. The callbacks get a record's address as
// client data, so a record has to stay in place while its buttons exist.
DtbAboutBoxAboutDialogInfo dtb_about_box_about_dialog;
DtbAboutBoxMoreAboutDialogInfo dtb_about_box_more_about_dialog;

namespace {

// Texts of tavelin.cat set 4.
constexpr int kAboutTextSet = 4;

// Falls back to the built-in text when the catalog is not open or lacks the message. The result
// belongs to the catalog or is the argument itself, so callers must not free it.
const char* aboutText(int number, const char* builtIn) {
  return catgets(Gui_msg_catd, kAboutTextSet, number, const_cast<char*>(builtIn));
}

// The caller owns the returned string and frees it with XmStringFree once the button has been
// created.
XmString aboutXmText(int number, const char* builtIn) {
  return XmStringCreateLocalized(const_cast<char*>(aboutText(number, builtIn)));
}

// The label keeps its own copy of the string, which is why it can be freed right after it is set.
void setLabelText(Widget label, const char* text) {
  XmString string = XmStringCreateLocalized(const_cast<char*>(text));
  XtVaSetValues(label, XmNlabelString, string, nullptr);
  XmStringFree(string);
}

// The frame both dialogs of this file share; the window manager's close
// hides a dialog.
DtbDialogFrame createDialogFrame(Widget parent, const char* shellName, const std::string& title,
                                 const char* panedName, const char* formName, const char* panelName) {
  // XmUNMAP keeps the widgets when the window manager closes the dialog, so the handles in the
  // record stay valid for the next showing.
  return dtb_create_dialog_frame(parent, {shellName, title.c_str(), panedName, formName, panelName, XmUNMAP, 6});
}

// The left and right values place the button across the panel. The About dialog uses 20 to 45 and
// 55 to 80, two equal widths of 25 with a gap of 10; the single button of the other dialog uses 35
// to 65, around the same middle of 50.
Widget createButton(Widget panel, const char* name, XmString label, int left, int right) {
  return dtb_create_panel_button(panel, name, label, left, right, 6);
}

// The button panel keeps its own height when the dialog grows, and the
// sash takes no keyboard focus.
void fixButtonPanel(const DtbDialogFrame& frame, Widget defaultButton) {
  // One button is both default and cancel, so Return and Escape alike close the dialog.
  XtVaSetValues(frame.shellform, XmNdefaultButton, defaultButton, XmNcancelButton, defaultButton, nullptr);
  XtWidgetGeometry preferred{};
  // Asks for the panel's preferred size, which depends on its buttons; call this after they have
  // been created.
  XtQueryGeometry(frame.buttonPanel, nullptr, &preferred);
  // A preferred height of 0 would give the pane no usable size, so 40 stands in for it.
  Dimension height = preferred.height > 0 ? preferred.height : 40;
  // Equal minimum and maximum pin the pane: with a preferred height of 52 both become 52, and
  // extra height goes to the work form.
  XtVaSetValues(frame.buttonPanel, XmNpaneMinimum, height, XmNpaneMaximum, height, nullptr);
  dtb_remove_sash_focus(frame.panedwin);
}

void showPicture(Widget label) {
  // Without the image the label would show its default text, the widget's own name, so a single
  // space replaces it.
  if (dtb_set_label_from_image_file(label, "tv") != 0) setLabelText(label, " ");
}

}  // namespace

// Replaces the record's contents only; no widget is destroyed or hidden by this.
void dtbAboutBoxAboutDialogInfo_clear(DtbAboutBoxAboutDialogInfo* record) {
  if (record) *record = DtbAboutBoxAboutDialogInfo{};
}

void dtbAboutBoxMoreAboutDialogInfo_clear(DtbAboutBoxMoreAboutDialogInfo* record) {
  if (record) *record = DtbAboutBoxMoreAboutDialogInfo{};
}

int dtb_about_box_about_dialog_initialize(DtbAboutBoxAboutDialogInfo* record, Widget parent,
                                          const char* programName, const char* applicationTitle,
                                          const char* versionText) {
  // Returns -1 for a missing record or parent, and 0 both for a new dialog and for one built
  // before. In the second case the names and version passed in are ignored.
  if (!record || !parent) return -1;
  if (record->initialized) return 0;
  const std::string title = applicationTitle ? applicationTitle : "";
  // With the built-in text and the application title "Foo", the window is titled "About Foo",
  // while the app_name label below shows just "Foo".
  DtbDialogFrame frame = createDialogFrame(parent, "dtb_about_box_about_dialog", aboutText(1, "About ") + title,
                                           "about_dialog_panedwin", "about_dialog_form", "dialog_button_panel");
  record->dialog = frame.shell;
  record->dialog_shellform = frame.shellform;
  record->about_dialog_panedwin = frame.panedwin;
  record->about_dialog_form = frame.workForm;
  record->dialog_button_panel = frame.buttonPanel;

  record->ctrl_panel_frame = XtVaCreateManagedWidget(
      "ctrl_panel_frame", xmFrameWidgetClass, frame.workForm, XmNshadowType, XmSHADOW_ETCHED_IN, XmNtopAttachment,
      XmATTACH_FORM, XmNtopOffset, 8, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 8, XmNleftAttachment,
      XmATTACH_FORM, XmNleftOffset, 8, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 8, nullptr);
  record->ctrl_panel = XtVaCreateManagedWidget("ctrl_panel", xmFormWidgetClass, record->ctrl_panel_frame,
                                               XmNmarginWidth, 12, XmNmarginHeight, 12, nullptr);

  // The picture with the program name under it, on the left.
  record->group4 = XtVaCreateManagedWidget("group4", xmFormWidgetClass, record->ctrl_panel, XmNtopAttachment,
                                           XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
  record->graphic = XtVaCreateManagedWidget("graphic", xmLabelWidgetClass, record->group4, nullptr);
  showPicture(record->graphic);
  record->exe_name = XtVaCreateManagedWidget("exe_name", xmLabelWidgetClass, record->group4, nullptr);
  setLabelText(record->exe_name, programName ? programName : "");
  dtb_children_align(record->group4, DTB_GROUP_COLUMN, DTB_ALIGN_CENTER, 6);

  // The title and the version beside it.
  record->group3 = XtVaCreateManagedWidget(
      "group3", xmRowColumnWidgetClass, record->ctrl_panel, XmNorientation, XmVERTICAL, XmNpacking, XmPACK_TIGHT,
      XmNspacing, 6, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, record->group4, XmNleftOffset, 16,
      XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
      XmNentryAlignment, XmALIGNMENT_BEGINNING, XmNmarginWidth, 0, nullptr);
  record->app_name = XtVaCreateManagedWidget("app_name", xmLabelWidgetClass, record->group3, nullptr);
  setLabelText(record->app_name, title.c_str());
  record->version = XtVaCreateManagedWidget("version", xmLabelWidgetClass, record->group3, nullptr);
  // A null and an empty version text are treated alike.
  setLabelText(record->version, versionText && *versionText ? versionText : "Pre-beta");

  XmString close = aboutXmText(10, "Close");
  XmString more = aboutXmText(11, "More...");
  record->ok_btn = createButton(frame.buttonPanel, "ok_btn", close, 20, 45);
  record->more_btn = createButton(frame.buttonPanel, "more_btn", more, 55, 80);
  XmStringFree(close);
  XmStringFree(more);
  XtAddCallback(record->ok_btn, XmNactivateCallback, about_box_ok_btn_CB1, record);
  // The More About record is not filled yet at this point. Passing its address is enough, since
  // the callback reads the fields only when the button is pressed.
  XtAddCallback(record->more_btn, XmNactivateCallback, about_box_more_btn_CB1, &dtb_about_box_more_about_dialog);
  fixButtonPanel(frame, record->ok_btn);
  record->initialized = True;

  // The result is not needed here: if the record is still uninitialized when More is pressed, the
  // callback builds it then.
  dtb_about_box_more_about_dialog_initialize(&dtb_about_box_more_about_dialog, parent, applicationTitle);
  return 0;
}

int dtb_about_box_more_about_dialog_initialize(DtbAboutBoxMoreAboutDialogInfo* record, Widget parent,
                                               const char* applicationTitle) {
  if (!record || !parent) return -1;
  if (record->initialized) return 0;
  // For the title "Foo" and the built-in text this gives "More About Foo"; a null title leaves
  // just the prefix.
  const std::string title = std::string("More ") + aboutText(1, "About ") + (applicationTitle ? applicationTitle : "");
  DtbDialogFrame frame =
      createDialogFrame(parent, "dtb_about_box_more_about_dialog", title, "more_about_dialog_panedwin",
                        "more_about_dialog_form", "dialog2_button_panel");
  record->dialog = frame.shell;
  record->dialog_shellform = frame.shellform;
  record->more_about_dialog_panedwin = frame.panedwin;
  record->more_about_dialog_form = frame.workForm;
  record->dialog2_button_panel = frame.buttonPanel;
  record->ctrl_pane = XtVaCreateManagedWidget(
      "ctrl_pane", xmFormWidgetClass, frame.workForm, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
      XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNmarginWidth, 16,
      XmNmarginHeight, 16, XmNwidth, 240, nullptr);
  record->graphic2 = XtVaCreateManagedWidget("graphic2", xmLabelWidgetClass, record->ctrl_pane, nullptr);
  showPicture(record->graphic2);
  dtb_center(record->graphic2, DTB_CENTER_BOTH);
  XmString close = aboutXmText(10, "Close");
  record->by_close_btn = createButton(frame.buttonPanel, "by_close_btn", close, 35, 65);
  XmStringFree(close);
  XtAddCallback(record->by_close_btn, XmNactivateCallback, about_box_by_close_btn_CB1, record);
  fixButtonPanel(frame, record->by_close_btn);
  record->initialized = True;
  return 0;
}

// Unmanaging the form inside a dialog shell takes the whole dialog off the screen, and managing it
// again brings it back with its widgets intact. A record without a form is ignored.
void about_box_ok_btn_CB1(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbAboutBoxAboutDialogInfo*>(data);
  if (record && record->dialog_shellform) XtUnmanageChild(record->dialog_shellform);
}

void about_box_more_btn_CB1(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbAboutBoxMoreAboutDialogInfo*>(data);
  if (!record) return;
  // The fallback has no application title at hand, so the window title then ends after the "About
  // " text, and the top-level widget serves as parent.
  if (!record->initialized) {
    // Normally built with the About dialog; this is the fallback.
    if (dtb_about_box_more_about_dialog_initialize(record, dtb_get_toplevel_widget(), nullptr) != 0) return;
  }
  XtManageChild(record->dialog_shellform);
  // Managing a form that is already managed does nothing, so a dialog hidden behind other windows
  // has to be raised explicitly. The check is needed because an unrealized shell has no window to
  // raise.
  if (XtIsRealized(record->dialog)) XRaiseWindow(XtDisplay(record->dialog), XtWindow(record->dialog));
}

// Hides only the More About dialog; the About dialog is managed separately and stays as it is.
void about_box_by_close_btn_CB1(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbAboutBoxMoreAboutDialogInfo*>(data);
  if (record && record->dialog_shellform) XtUnmanageChild(record->dialog_shellform);
}
