// The job window's widget tree: shell, menus, the tab set with the
// Properties, Settings and Files pages, the footer, and the callbacks each
// widget is connected to.  What the callbacks do is in the job module's
// other files.
#include "gui_motif.h"  // before the other X headers

#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <string>

#include "TabSet.h"
#include "WorkArea.h"
#include "dtwidget.h"
#include "gui_look.h"
#include "gui_registry.h"
#include "gui_values.h"
#include "job.h"
#include "job_private.h"
#include "printvalue.h"
#include "spoolview.h"
#include "window_helpers.h"

using namespace jobui;

namespace {

// These records are passed to Xt by address as callback data, so they must outlive the windows;
// job windows share them.
DtbObjectHelpData helpProps{nullptr, "spoolview", "iajprops"};
DtbObjectHelpData helpFiles{nullptr, "spoolview", "CGFDAICB"};
// The index follows the pages array in buildSettingsPage: entry 0 belongs to the description page
// and entry 5 to the output page. A page added or moved there needs the same change here.
DtbObjectHelpData helpPages[6] = {{nullptr, "spoolview", "CGFBFEJE"}, {nullptr, "spoolview", "CGFDAFDE"},
                                  {nullptr, "spoolview", "CGFBBBDE"}, {nullptr, "spoolview", "CGFBGFCE"},
                                  {nullptr, "spoolview", "CGFCIHJC"}, {nullptr, "spoolview", "CGFDDFGD"}};
DtbObjectHelpData helpFooter{nullptr, "spoolview", "iastatuswin"};

struct HelpTopic {
  const char* volume;
  const char* location;
};
// The menu callbacks keep the addresses of these topics, hence their static lifetime. The
// const_cast at the registrations only satisfies XtPointer, as showTopic reads them through a
// const pointer.
const HelpTopic kTasks{"spoolview", "Spvwtasksloc"}, kReference{"spoolview", "Spvwrefloc"},
    kConcepts{"spoolview", "Spvwconceptloc"}, kUsingHelp{"Help4Help", "_hometopic"};

void showTopic(Widget, XtPointer topic, XtPointer) {
  const auto* t = static_cast<const HelpTopic*>(topic);
  dtb_show_help_volume_info(nullptr, t->volume, t->location);
}
void onItemHelp(Widget, XtPointer, XtPointer) { dtb_do_onitem_help(); }
void aboutBox(Widget, XtPointer, XtPointer) { /* the about dialog comes with the shell */ }

void addHelp(Widget w, DtbObjectHelpData* help) {
  if (w) XtAddCallback(w, XmNhelpCallback, dtb_help_dispatch, help);
}

// A null name gives a separator, and number and text are then ignored. The compound string can be
// freed at once because the Motif widget keeps its own copy.
Widget menuItem(Widget menu, const char* name, int number, const char* builtIn) {
  if (!name) return XtVaCreateManagedWidget("separator", xmSeparatorWidgetClass, menu, nullptr);
  XmString s = xmText(number, builtIn);
  Widget item = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, menu, XmNlabelString, s, nullptr);
  XmStringFree(s);
  return item;
}

// The pulldown has to exist before its cascade button, which takes it as a creation argument. This
// is why buildMenus creates the menus first.
Widget cascade(Widget menubar, const char* name, int number, const char* builtIn, Widget menu) {
  XmString s = xmText(number, builtIn);
  Widget c = XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, menubar, XmNlabelString, s, XmNsubMenuId,
                                     menu, nullptr);
  XmStringFree(s);
  return c;
}

// The menu is returned unmanaged; Motif manages it when its cascade button posts it. The
// const_cast is there because Motif's creation functions take a plain char pointer.
Widget pulldown(Widget menubar, const char* name) {
  return XmCreatePulldownMenu(menubar, const_cast<char*>(name), nullptr, 0);
}

// ---- change callbacks: client data is the setting's marker -------------------------
DtbJobJobmainInfo* windowOf(Widget w) {
  // The main window carries the record.
  while (w && !XmIsMainWindow(w)) w = XtParent(w);
  DtbJobJobmainInfo* window = nullptr;
  if (w) XtVaGetValues(w, XmNuserData, &window, nullptr);
  return window;
}

void settingChanged(Widget w, XtPointer markerWidget, XtPointer) {
  job_settingChanged(windowOf(w), static_cast<Widget>(markerWidget));
}

// A radio toggle counts only when it becomes set.
void toggleChanged(Widget w, XtPointer markerWidget, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  if (cb && !cb->set && XmIsToggleButton(w) && XtParent(w) && XmIsRowColumn(XtParent(w))) {
    // The resource is a one-byte Boolean, and XtVaGetValues writes just that many bytes, so the
    // variable must have the same size.
    unsigned char radio = False;
    XtVaGetValues(XtParent(w), XmNradioBehavior, &radio, nullptr);
    // Choosing another radio item fires this callback twice, once for the item that goes off and
    // once for the one that comes on. Dropping the first leaves one change per choice; a toggle
    // outside a radio box counts both ways.
    if (radio) return;
  }
  settingChanged(w, markerWidget, callData);
}

// The marker's value is stored as callback data at registration, so the marker must have been
// created before this call.
void onChange(Widget w, const char* callbackName, Widget markerWidget) {
  XtAddCallback(w, callbackName, settingChanged, markerWidget);
}

// ---- pictures -------------------------------------------------------------------------
void sidesPictureCB(Widget w, XtPointer item, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  // The item that goes off is ignored; otherwise its picture could replace that of the item just
  // chosen.
  if (!cb || !cb->set) return;
  DtbJobJobmainInfo* window = windowOf(w);
  // The client data is the toggle's index packed into the pointer, not an address: connectSettings
  // passes 2 for sides_items[2], and the same 2 selects the picture.
  if (window) dtb_set_label_from_image_file(window->sidesChoice_label, sidesPicture(static_cast<int>(reinterpret_cast<long>(item))));
}

// A rotation belongs to one orientation, so the choice of one switches off the rotated toggle of
// the other and enables its own. A toggle whose parent is unmanaged is left as it is.
void orientationChosen(DtbJobJobmainInfo* window, bool portrait) {
  Widget keep = portrait ? window->port_Rotated_item : window->land_Rotated_item;
  Widget other = portrait ? window->land_Rotated_item : window->port_Rotated_item;
  if (XtIsManaged(XtParent(other))) {
    XtSetSensitive(other, False);
    // The last argument asks for the value-changed callback, so rotatedChanged runs here if the
    // toggle was set, and it shows the picture of the orientation being left.
    XmToggleButtonSetState(other, False, True);
  }
  if (XtIsManaged(XtParent(keep))) XtSetSensitive(keep, True);
  job_settingChanged(window, window->orientationChanged_line);
  // Must stay after the toggle is reset. When portrait is chosen while the landscape rotation is
  // set, rotatedChanged first shows landscape.m.pm, and this line then puts 1up.m.pm in its place.
  dtb_set_label_from_image_file(window->orientation_pic, portrait ? "1up.m.pm" : "landscape.m.pm");
}

void job_portrait_chosen(Widget w, XtPointer, XtPointer callData) {
  // The orientation left behind also reports a change, with set false. Only the one that comes on
  // is acted upon.
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  if (cb && cb->set) orientationChosen(windowOf(w), true);
}
void job_landscape_chosen(Widget w, XtPointer, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  if (cb && cb->set) orientationChosen(windowOf(w), false);
}

void rotatedChanged(Widget w, XtPointer portrait, XtPointer callData) {
  auto* cb = static_cast<XmToggleButtonCallbackStruct*>(callData);
  DtbJobJobmainInfo* window = windowOf(w);
  if (!window || !cb) return;
  // The client data is tested for null and not used as a pointer: connectSettings passes the
  // record for the portrait toggle and null for the landscape one.
  const bool port = portrait != nullptr;
  // Example: the landscape toggle coming on gives landflip.m.pm, and going off gives
  // landscape.m.pm, the plain picture that orientationChosen shows too.
  const char* image = port ? (cb->set ? "portflip.m.pm" : "1up.m.pm") : (cb->set ? "landflip.m.pm" : "landscape.m.pm");
  dtb_set_label_from_image_file(window->orientation_pic, image);
  job_settingChanged(window, window->orientationChanged_line);
}

void arm_job_imageShift(Widget toggle, XtPointer, XtPointer) {
  DtbJobJobmainInfo* window = windowOf(toggle);
  if (!window) return;
  // Xt passes insensitivity down to children, so this one call governs whatever lies inside the
  // group.
  XtSetSensitive(window->imageShift_group, XmToggleButtonGetState(toggle));
  job_settingChanged(window, window->shiftChanged_line);
}

void clearMessages(Widget, XtPointer text, XtPointer) { XmTextSetString(static_cast<Widget>(text), nullptr); }

// The pane owns the job's record through its user data. Xt calls a child's destroy callbacks
// before its parent's, so the record is gone by the time job_destroy_main_CB1 runs; the reset
// leaves null for a later reader.
void job_props_controlpane_CB1(Widget pane, XtPointer, XtPointer) {
  JobObjectPointer* record = nullptr;
  XtVaGetValues(pane, XmNuserData, &record, nullptr);
  if (record) job_freeJobObjectPointer(*GuiStatus, record);
  XtVaSetValues(pane, XmNuserData, nullptr, nullptr);
}

// ---- the tree -------------------------------------------------------------------------
void buildMenus(DtbJobJobmainInfo* r) {
  r->menubar = XmCreateMenuBar(r->mainwin, const_cast<char*>("menubar"), nullptr, 0);
  r->Job_menu = pulldown(r->menubar, "menubar_Job_item_Job_menu");
  r->Selected_menu = pulldown(r->menubar, "menubar_Selected_item_Selected_menu");
  r->View_menu = pulldown(r->menubar, "menubar_View_item_View_menu");
  r->Options_menu = pulldown(r->menubar, "menubar_Options_item_Options_menu");
  r->Help_menu = pulldown(r->menubar, "menubar_Help_item_Help_menu");
  r->Job_item = cascade(r->menubar, "Job_item", 146, "Job", r->Job_menu);
  r->Selected_item = cascade(r->menubar, "Selected_item", 130, "Selected", r->Selected_menu);
  r->View_item = cascade(r->menubar, "View_item", 4, "View", r->View_menu);
  r->Options_item = cascade(r->menubar, "Options_item", 222, "Options", r->Options_menu);
  r->Help_item = cascade(r->menubar, "Help_item", 6, "Help", r->Help_menu);
  // Motif places the cascade button named here at the far end of the menu bar.
  XtVaSetValues(r->menubar, XmNmenuHelpWidget, r->Help_item, nullptr);

  r->Save_item = menuItem(r->Job_menu, "Save_item", 147, "Save");
  // A new window has nothing to save. Close takes an insensitive Save item as "no unsaved
  // changes", so the item has to start this way.
  XtSetSensitive(r->Save_item, False);
  menuItem(r->Job_menu, nullptr, 0, nullptr);
  r->Pause_item = menuItem(r->Job_menu, "Pause_item", 54, "Pause");
  // Null reads as mode 0 in job_Job_menu_Pause_item_CB2, so until a state is shown the item
  // pauses.
  XtVaSetValues(r->Pause_item, XmNuserData, nullptr, nullptr);
  r->Promote_item = menuItem(r->Job_menu, "Promote_item", 150, "Promote");
  r->Cancel_item = menuItem(r->Job_menu, "Cancel_item", 106, "Cancel");
  menuItem(r->Job_menu, nullptr, 0, nullptr);
  r->Close_item = menuItem(r->Job_menu, "Close_item", 2, "Close");

  Widget top = menuItem(r->Selected_menu, nullptr, 0, nullptr);
  XtSetSensitive(top, False);
  r->Selected_Properties_item = menuItem(r->Selected_menu, "Properties_item", 151, "Properties");
  XtSetSensitive(r->Selected_Properties_item, False);

  r->Refresh_item = menuItem(r->View_menu, "Refresh_item", 89, "Refresh");

  // Status Window is a toggle, set.
  XmString s = xmText(223, "Status Window");
  r->Status_Window_item = XtVaCreateManagedWidget("Status_Window_item", xmToggleButtonWidgetClass, r->Options_menu,
                                                  XmNlabelString, s, XmNset, XmSET, XmNindicatorOn, True,
                                                  XmNvisibleWhenOff, True, nullptr);
  XmStringFree(s);

  Widget tasks = menuItem(r->Help_menu, "Tasks_item", 187, "Tasks");
  Widget reference = menuItem(r->Help_menu, "Reference_item", 188, "Reference");
  Widget concepts = menuItem(r->Help_menu, "Concepts_item", 189, "Concepts");
  Widget onItem = menuItem(r->Help_menu, "On_Item_item", 191, "On Item");
  menuItem(r->Help_menu, nullptr, 0, nullptr);
  Widget usingHelp = menuItem(r->Help_menu, "Using_Help_item", 172, "Using Help");
  menuItem(r->Help_menu, nullptr, 0, nullptr);
  Widget about = menuItem(r->Help_menu, "About_item", 232, "About Tavelin...");
  XtAddCallback(tasks, XmNactivateCallback, showTopic, const_cast<HelpTopic*>(&kTasks));
  XtAddCallback(reference, XmNactivateCallback, showTopic, const_cast<HelpTopic*>(&kReference));
  XtAddCallback(concepts, XmNactivateCallback, showTopic, const_cast<HelpTopic*>(&kConcepts));
  XtAddCallback(usingHelp, XmNactivateCallback, showTopic, const_cast<HelpTopic*>(&kUsingHelp));
  XtAddCallback(onItem, XmNactivateCallback, onItemHelp, nullptr);
  XtAddCallback(about, XmNactivateCallback, aboutBox, nullptr);
  XtSetSensitive(about, False);  // the about dialog is the shell's
  // Help asked for on the menu bar itself opens the reference topic.
  XtAddCallback(r->menubar, XmNhelpCallback, showTopic, const_cast<HelpTopic*>(&kReference));
}

// One label and value pair of the Properties page.
void propRow(Widget pane, Widget above, int leftPosition, const char* labelName, int labelNumber,
             const char* labelText, const char* valueName, int valueNumber, const char* valueText, Widget* labelOut,
             Widget* valueOut, Dimension labelWidth) {
  // The label has a fixed width and right-aligned text, so the values of one column start at the
  // same place. The value is attached to the right side and the top of its label, which lets it
  // follow wherever the label is moved.
  XmString s = xmText(labelNumber, labelText);
  *labelOut = XtVaCreateManagedWidget(
      labelName, xmLabelWidgetClass, pane, XmNlabelString, s, XmNalignment, XmALIGNMENT_END, XmNrecomputeSize,
      False, XmNwidth, labelWidth, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, leftPosition,
      XmNtopAttachment, above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, above, XmNtopOffset, 8, nullptr);
  XmStringFree(s);
  // A null value name makes a row with just a label; valueOut may then be null, as for the Message
  // row.
  if (!valueName) return;
  XmString v = xmText(valueNumber, valueText);
  *valueOut = XtVaCreateManagedWidget(valueName, xmLabelWidgetClass, pane, XmNlabelString, v, XmNalignment,
                                      XmALIGNMENT_BEGINNING, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                                      *labelOut, XmNleftOffset, 6, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET,
                                      XmNtopWidget, *labelOut, nullptr);
  XmStringFree(v);
}

void buildPropertiesPage(DtbJobJobmainInfo* r) {
  // Created unmanaged like the other two pages. With a fraction base of 100 the positions given to
  // propRow are percentages: 0 starts the left column and 55 the right one.
  r->props_controlpane = XtVaCreateWidget("props_controlpane", xmFormWidgetClass, r->layers, XmNfractionBase, 100,
                                          XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                          XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                                          XmNmarginWidth, 10, XmNmarginHeight, 6, nullptr);
  // One label width for each column, in pixels; it has to hold the widest label, because the
  // labels do not resize to their text.
  const Dimension left = 110, right = 70;
  propRow(r->props_controlpane, nullptr, 0, "jobName_label", 131, "Name:", "jobNameField_label", 96, "unknown",
          &r->jobName_label, &r->jobNameField_label, left);
  propRow(r->props_controlpane, r->jobName_label, 0, "jobStatus_label", 90, "Status:", "jobStatusField_label", 96,
          "unknown", &r->jobStatus_label, &r->jobStatusField_label, left);
  // Reason: a read-only text field, shown only for a reason.
  XmString s = xmText(204, "Reason:");
  // This label and its text field stay unmanaged here, so the row is hidden in a new window.
  r->reason_label = XtVaCreateWidget("reason_label", xmLabelWidgetClass, r->props_controlpane, XmNlabelString, s,
                                     XmNalignment, XmALIGNMENT_END, XmNrecomputeSize, False, XmNwidth, left,
                                     XmNleftAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_WIDGET,
                                     XmNtopWidget, r->jobStatus_label, XmNtopOffset, 10, nullptr);
  XmStringFree(s);
  r->reasonText = XtVaCreateWidget("reasonText", xmTextFieldWidgetClass, r->props_controlpane, XmNeditable, False,
                                   XmNcursorPositionVisible, False, XmNleftAttachment, XmATTACH_WIDGET,
                                   XmNleftWidget, r->reason_label, XmNleftOffset, 6, XmNrightAttachment,
                                   XmATTACH_FORM, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                                   r->jobStatus_label, XmNtopOffset, 4, nullptr);
  // Attached to the Status label, not to the Reason row, which leaves no gap while that row is
  // hidden.
  propRow(r->props_controlpane, r->jobStatus_label, 0, "interveningJobs_label", 92, "Queue Position:",
          "interveningJobsField_label", 101, "not scheduled", &r->interveningJobs_label,
          &r->interveningJobsField_label, left);
  propRow(r->props_controlpane, r->interveningJobs_label, 0, "printAfter_label", 94, "Print After:",
          "printAfterField_label", 102, "immediately", &r->printAfter_label, &r->printAfterField_label, left);
  propRow(r->props_controlpane, r->printAfter_label, 0, "submissionTime_label", 93, "Submitted:",
          "submissionTimeField_label", 96, "unknown", &r->submissionTime_label, &r->submissionTimeField_label, left);
  propRow(r->props_controlpane, r->submissionTime_label, 0, "completionTime_label", 95, "Completed:",
          "completionTimeField_label", 78, " ", &r->completionTime_label, &r->completionTimeField_label, left);
  propRow(r->props_controlpane, r->completionTime_label, 0, "retentionPeriodStatus_label", 97, "Retain For:",
          "retentionPeriodField_label", 103, "delete after print", &r->retentionPeriodStatus_label,
          &r->retentionPeriodField_label, left);
  s = xmText(98, "(hours)");
  // Placed after the value and created unmanaged, so the unit does not show beside the built-in
  // text "delete after print".
  r->retentionPeriodUnits_label = XtVaCreateWidget(
      "retentionPeriodUnits_label", xmLabelWidgetClass, r->props_controlpane, XmNlabelString, s, XmNleftAttachment,
      XmATTACH_WIDGET, XmNleftWidget, r->retentionPeriodField_label, XmNleftOffset, 4, XmNtopAttachment,
      XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->retentionPeriodStatus_label, nullptr);
  XmStringFree(s);
  propRow(r->props_controlpane, r->retentionPeriodStatus_label, 0, "jobMessage_label", 19, "Message:", nullptr, 0,
          nullptr, &r->jobMessage_label, nullptr, left);
  Arg args[] = {{XmNeditable, False}, {XmNeditMode, XmMULTI_LINE_EDIT}, {XmNrows, 3}, {XmNwordWrap, True},
                {XmNscrollHorizontal, False}, {XmNcursorPositionVisible, False}};
  r->jobMessage_textpane =
      XmCreateScrolledText(r->props_controlpane, const_cast<char*>("jobMessage_textpane"), args, XtNumber(args));
  // XmCreateScrolledText returns the text widget, but the child of the form is the scrolled window
  // around it. The attachments have to be set on that parent.
  XtVaSetValues(XtParent(r->jobMessage_textpane), XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                r->jobMessage_label, XmNleftOffset, 6, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment,
                XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->jobMessage_label, XmNbottomAttachment, XmATTACH_FORM,
                XmNbottomOffset, 6, nullptr);
  XtManageChild(r->jobMessage_textpane);
  // Owner and Printer start at the middle, level with Status and Queue Position.
  propRow(r->props_controlpane, r->jobName_label, 55, "jobOwner_label", 58, "Owner:", "jobOwnerField_label", 96,
          "unknown", &r->jobOwner_label, &r->jobOwnerField_label, right);
  propRow(r->props_controlpane, r->jobStatus_label, 55, "reqPrinter_label", 91, "Printer:", "reqPrinterField_label",
          101, "not scheduled", &r->reqPrinter_label, &r->reqPrinterField_label, right);
  // Level with Queue Position, wherever the Reason row leaves it.
  XtVaSetValues(r->reqPrinter_label, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget,
                r->interveningJobs_label, XmNtopOffset, 0, nullptr);
  // Undoes the attachment to the right edge given at creation, so the field takes its width from
  // the 40 columns.
  XtVaSetValues(r->reasonText, XmNrightAttachment, XmATTACH_NONE, XmNcolumns, 40, nullptr);
  // Ties the life of the job's record to this pane; the callback frees what the pane's user data
  // holds.
  XtAddCallback(r->props_controlpane, XmNdestroyCallback, job_props_controlpane_CB1, r);
  addHelp(r->props_controlpane, &helpProps);
}

void buildFilesPage(DtbJobJobmainInfo* r) {
  Widget pageForm = XtVaCreateWidget("files_page", xmFormWidgetClass, r->layers, XmNtopAttachment, XmATTACH_FORM,
                                     XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                                     XmNbottomAttachment, XmATTACH_FORM, nullptr);
  Pixel background = 0, foreground = 0, top = 0, bottom = 0, select = 0;
  XtVaGetValues(pageForm, XmNbackground, &background, nullptr);
  // XmGetColors derives the shades that go with a background. Four are computed, but just the
  // select colour is used, as the background of the file area.
  XmGetColors(XtScreen(pageForm), DefaultColormapOfScreen(XtScreen(pageForm)), background, &foreground, &top,
              &bottom, &select);
  Arg args[] = {{XmNbackground, static_cast<XtArgVal>(select)}};
  Widget workArea = GuiCreateScrolledWorkArea(pageForm, const_cast<char*>("files"), args, XtNumber(args));
  r->files_controlpane = XtParent(workArea);
  // The creation function returns the inner work area, and the widget to attach to the page is the
  // scrolled window somewhere above it. The climb stops there, or at null if there is none.
  while (r->files_controlpane && !XmIsScrolledWindow(r->files_controlpane))
    r->files_controlpane = XtParent(r->files_controlpane);
  // The user data gives access to the work area from the pane. The pane's field holds the scrolled
  // window, so code that needs the area itself has to go through this resource.
  XtVaSetValues(r->files_controlpane, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNtopOffset, 10,
                XmNleftOffset, 10, XmNrightOffset, 10, XmNbottomOffset, 10, XmNuserData, workArea, nullptr);
  XtManageChild(workArea);
  // The menu is a child of the pane but is registered on the work area, where the clicks arrive.
  // Its own user data carries the selection list that job_destroy_main_CB1 deletes.
  r->files_menu = XmCreatePopupMenu(r->files_controlpane, const_cast<char*>("files_controlpane_Selected_menu"),
                                    nullptr, 0);
  Widget sep = menuItem(r->files_menu, nullptr, 0, nullptr);
  XtSetSensitive(sep, False);
  r->files_Properties_item = menuItem(r->files_menu, "Properties_item", 151, "Properties");
  XtSetSensitive(r->files_Properties_item, False);
  dtb_popup_menu_register(r->files_menu, workArea);
  addHelp(workArea, &helpFiles);
}

// The horizontal row lays out its children in the order of creation, so each field is made before
// its marker. The other settings pages are built in the same way.
void buildDescriptionPage(DtbJobJobmainInfo* r) {
  r->description_controlpane = page(r->settings_layers, "description_controlpane");
  Widget rr = row(r->description_controlpane, "jobname_textfield_rowcolumn", 201, "Job Name");
  r->jobname_textfield = XtVaCreateManagedWidget("jobname_textfield", xmTextFieldWidgetClass, rr, XmNmaxLength, 255,
                                                 XmNcolumns, 30, nullptr);
  r->jobNameChanged_line = marker(rr, "jobNameChanged_line");
  rr = row(r->description_controlpane, "jobComment_rowcolumn", 216, "Comment");
  Arg args[] = {{XmNeditMode, XmMULTI_LINE_EDIT}, {XmNrows, 4}, {XmNcolumns, 30}, {XmNwordWrap, True},
                {XmNscrollHorizontal, False}};
  r->jobComment_textpane = XmCreateScrolledText(rr, const_cast<char*>("jobComment_textpane"), args, XtNumber(args));
  XtManageChild(r->jobComment_textpane);
  r->commentChanged_line = marker(rr, "commentChanged_line");
  // Comes last because it measures the labels that exist at this moment; a row added after it
  // would keep its own label width.
  alignLabels(r->description_controlpane);
}

void buildResultsPage(DtbJobJobmainInfo* r) {
  r->results_controlpane = page(r->settings_layers, "results_controlpane");
  Widget rr = row(r->results_controlpane, "documentSheets_rowcolumn", 33, "Document Sheets");
  // The fixed first item is blank here. When it is chosen, comboStep sends the attribute without a
  // value.
  r->documentSheets_combobox = comboBox(rr, "documentSheets_combobox", 78, " ");
  r->docSheetsChanged_line = marker(rr, "docSheetsChanged_line");
  rr = row(r->results_controlpane, "outputBin_rowcolumn", 217, "Output Bin");
  // With the fixed item chosen, resultsProfileStep leaves the bin out of the profile and still
  // sends the copies.
  r->outputBin_combobox = comboBox(rr, "outputBin_combobox", 104, "[Let System Select]");
  r->outputBinChanged_line = marker(rr, "outputBinChanged_line");
  alignLabels(r->results_controlpane);
}

void buildControlsPage(DtbJobJobmainInfo* r) {
  r->controls_controlpane = page(r->settings_layers, "controls_controlpane");
  // The title of this frame is more than text: printAfterStep reads its toggle state to decide
  // whether a time is sent at all.
  r->pat_group_frame = frame(r->controls_controlpane, "pat_group_frame", 196, "Print After Time", &r->pat_label);
  setup_pat_label(r->pat_label, nullptr, r);
  Widget patRow = XtVaCreateManagedWidget("pat_row", xmRowColumnWidgetClass, r->pat_group_frame, XmNorientation,
                                          XmHORIZONTAL, XmNentryVerticalAlignment, XmALIGNMENT_CENTER, nullptr);
  r->pat_group = XtVaCreateManagedWidget("pat_group", xmFormWidgetClass, patRow, XmNmarginWidth, 10,
                                         XmNmarginHeight, 8, XmNhorizontalSpacing, 8, XmNverticalSpacing, 6, nullptr);
  // For display, not for typing. What a save sends is the time in job_printAfterCell, so changing
  // this text alone does not change the job.
  r->printafter_textfield = XtVaCreateManagedWidget(
      "printafter_textfield", xmTextFieldWidgetClass, r->pat_group, XmNmaxLength, 255, XmNeditable, False,
      XmNcursorPositionVisible, False, XmNcolumns, 28, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
      XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  setup_printafter_textfield(r->printafter_textfield, nullptr, r);
  Widget spins = XtVaCreateManagedWidget("pat_spins", xmRowColumnWidgetClass, r->pat_group, XmNorientation,
                                         XmHORIZONTAL, XmNspacing, 6, XmNentryVerticalAlignment, XmALIGNMENT_CENTER,
                                         XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->printafter_textfield,
                                         XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                                         nullptr);
  label(spins, "month_label", 197, "Month");
  // The last three numbers are minimum, maximum and starting position, so the three boxes begin at
  // month 1, day 1 and hour 12 until a time is shown. The day box runs to 31 and is not tied to
  // the month by its range.
  r->month_spinbox = spinBox(spins, "month_spinbox", 1, 12, 1);
  label(spins, "day_label", 198, "Day");
  r->day_spinbox = spinBox(spins, "day_spinbox", 1, 31, 1);
  label(spins, "hour_label", 199, "Hour");
  r->hour_spinbox = spinBox(spins, "hour_spinbox", 0, 23, 12);
  XmString s = xmText(200, "Reset");
  r->pat_reset_button = XtVaCreateManagedWidget("pat_reset_button", xmPushButtonWidgetClass, spins, XmNlabelString,
                                                s, nullptr);
  XmStringFree(s);
  // A child of the outer row, so it stands beside the whole group of time fields, which share one
  // marker.
  r->printafterChanged_line = marker(patRow, "printafterChanged_line");

  Widget rr = row(r->controls_controlpane, "retentionPeriod_rowcolumn", 140, "Retention Period");
  // Counted in hours from 0 to 100; SendJobModifyAttrs multiplies by 3600, so the largest value is
  // sent as 360000 seconds.
  r->retentionPeriod_spinbox = spinBox(rr, "retentionPeriod_spinbox", 0, 100, 0);
  label(rr, "retentionPeriod_label", 98, "(hours)");
  r->retentionPeriodChanged_line = marker(rr, "retentionPeriodChanged_line");
  rr = row(r->controls_controlpane, "requestedDevice_rowcolumn", 218, "Requested Device");
  r->requestedDevice_combobox = comboBox(rr, "requestedDevice_combobox", 104, "[Let System Select]");
  r->requestedDeviceChanged_line = marker(rr, "requestedDeviceChanged_line");
  alignLabels(r->controls_controlpane);
}

// Applies bind to each pair of a window field and its page field.
template <class Bind>
void eachPageField(DtbJobJobmainInfo* r, DocumentPageWidgets& d, Bind bind) {
  // One list of pairs serves both directions: copyDocumentPages fills the window from the pages,
  // and job_windowDocumentPages does the reverse. A new page field has to be added here once; if
  // it is left out, it stays null on the receiving side.
  bind(r->image_controlpane, d.image);
  bind(r->layout_controlpane, d.layout);
  bind(r->output_controlpane, d.output);
  bind(r->sides_radiobox, d.sides_radiobox);
  for (int i = 0; i < 4; ++i) bind(r->sides_items[i], d.sides_items[i]);
  bind(r->sidesChoice_label, d.sidesChoice_label);
  bind(r->sidesChanged_line, d.sidesChanged_line);
  bind(r->imageShift_group_frame, d.imageShift_group_frame);
  bind(r->shift_label, d.shift_label);
  bind(r->imageShift_group, d.imageShift_group);
  bind(r->xshift_scale, d.xshift_scale);
  bind(r->yshift_scale, d.yshift_scale);
  bind(r->shiftChanged_line, d.shiftChanged_line);
  bind(r->orientation_group, d.orientation_group);
  bind(r->orientation_pic, d.orientation_pic);
  bind(r->orientation_radiobox, d.orientation_radiobox);
  bind(r->Portrait_item, d.Portrait_item);
  bind(r->Landscape_item, d.Landscape_item);
  bind(r->port_rotate_checkbox, d.port_rotate_checkbox);
  bind(r->port_Rotated_item, d.port_Rotated_item);
  bind(r->land_rotate_checkbox, d.land_rotate_checkbox);
  bind(r->land_Rotated_item, d.land_Rotated_item);
  bind(r->orientationChanged_line, d.orientationChanged_line);
  bind(r->numberUp_radiobox, d.numberUp_radiobox);
  for (int i = 0; i < 4; ++i) bind(r->numberUp_items[i], d.numberUp_items[i]);
  bind(r->numberUpChanged_line, d.numberUpChanged_line);
  bind(r->inputTray_combobox, d.inputTray_combobox);
  bind(r->inputTrayChanged_line, d.inputTrayChanged_line);
  bind(r->finishing_combobox, d.finishing_combobox);
  bind(r->finishingChanged_line, d.finishingChanged_line);
  bind(r->media_combobox, d.media_combobox);
  bind(r->mediaChanged_line, d.mediaChanged_line);
  bind(r->docFormat_combobox, d.docFormat_combobox);
  bind(r->docFormatChanged_line, d.docFormatChanged_line);
  // The names differ on the two sides: the job window's copies are the plain copies field of the
  // shared pages.
  bind(r->jobCopies_spinbox, d.copies_spinbox);
  bind(r->jobCopiesChanged_line, d.copiesChanged_line);
}

void copyDocumentPages(DtbJobJobmainInfo* r, DocumentPages d) {
  eachPageField(r, d, [](Widget& field, Widget& page) { field = page; });
}

}  // namespace

// Gives code written for the shared page structure access to the job window's widgets. The result
// holds copies of the widget handles, so it is null-filled before buildSettingsPage has run and
// stale once the window is destroyed.
DocumentPageWidgets job_windowDocumentPages(DtbJobJobmainInfo* r) {
  DocumentPageWidgets d{};
  eachPageField(r, d, [](Widget& field, Widget& page) { page = field; });
  return d;
}

namespace {

Widget categoryButton(Widget group, const char* name, int number, const char* builtIn, int category,
                      DtbJobJobmainInfo* r) {
  XmString s = xmText(number, builtIn);
  // The category number is stored on the button itself and the record goes along as callback data,
  // so one callback serves the six buttons.
  Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, group, XmNlabelString, s, XmNuserData,
                                     reinterpret_cast<XtPointer>(static_cast<long>(category)), XmNmarginWidth, 3,
                                     XmNmarginHeight, 3, nullptr);
  XmStringFree(s);
  XtAddCallback(b, XmNactivateCallback, job_category_selected_cb, r);
  return b;
}

// The order matters: categoryColumns creates the button column and the page container, the
// builders then put pages into the container, and the copied fields are needed before the help
// table is filled.
void buildSettingsPage(DtbJobJobmainInfo* r) {
  r->settings_controlpane_frame = XtVaCreateWidget(
      "settings_controlpane_frame", xmFrameWidgetClass, r->layers, XmNshadowType, XmSHADOW_ETCHED_IN,
      XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
      XmNbottomAttachment, XmATTACH_FORM, nullptr);
  // The null user data is the empty list of pending document changes that job_pendingSettings
  // reads.
  r->settings_controlpane = XtVaCreateManagedWidget("settings_controlpane", xmFormWidgetClass,
                                                    r->settings_controlpane_frame, XmNuserData, nullptr, nullptr);
  categoryColumns(r->settings_controlpane, "", &r->settings_group, &r->settings_separator, &r->settings_layers);
  buildDescriptionPage(r);
  buildResultsPage(r);
  buildControlsPage(r);
  DocumentPages d{};
  // The builder knows only the shared structure, so its widgets are copied into the window's
  // record afterwards. Until that copy the image, layout and output fields of the record are null.
  buildDocumentPages(r->settings_layers, "", false, &d);
  copyDocumentPages(r, d);
  r->descr_button = categoryButton(r->settings_group, "descr_button", 219, "Identification", 1, r);
  r->results_button = categoryButton(r->settings_group, "results_button", 220, "Packaging", 2, r);
  r->controls_button = categoryButton(r->settings_group, "controls_button", 221, "Controls", 3, r);
  r->image_button = categoryButton(r->settings_group, "image_button", 205, "Image", 4, r);
  r->layout_button = categoryButton(r->settings_group, "layout_button", 206, "Layout", 5, r);
  r->output_button = categoryButton(r->settings_group, "output_button", 207, "Output", 6, r);
  // Same order as the category numbers and helpPages: the image page has index 3, category 4 and
  // the fourth help entry.
  Widget pages[6] = {r->description_controlpane, r->results_controlpane, r->controls_controlpane,
                     r->image_controlpane,       r->layout_controlpane,  r->output_controlpane};
  for (int i = 0; i < 6; ++i) addHelp(pages[i], &helpPages[i]);
}

void buildFooter(DtbJobJobmainInfo* r) {
  r->jobmain_footer = XtVaCreateWidget("jobmain_footer", xmFormWidgetClass, r->mainwin, nullptr);
  r->jobPicture_label = XtVaCreateManagedWidget("jobPicture_label", xmLabelWidgetClass, r->jobmain_footer,
                                                XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 6,
                                                XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4, XmNbottomAttachment,
                                                XmATTACH_FORM, XmNbottomOffset, 4, nullptr);
  // Takes the address of the field, so the widget in it can be exchanged. The message area below
  // must therefore attach to the field's value after this call, not to a handle saved before it.
  GUI_RecreateLabelAsIcon(&r->jobPicture_label, "job.m.pm");
  Arg args[] = {{XmNeditable, False},
                {XmNeditMode, XmMULTI_LINE_EDIT},
                {XmNcursorPositionVisible, False},
                {XmNrows, static_cast<XtArgVal>(dtb_app_resource_rec.statusLines > 0 ? dtb_app_resource_rec.statusLines : 3)},
                {XmNwordWrap, False},
                {XmNscrollHorizontal, False}};
  r->messageArea_textpane =
      XmCreateScrolledText(r->jobmain_footer, const_cast<char*>("messageArea_textpane"), args, XtNumber(args));
  r->messageArea_scrolledwin = XtParent(r->messageArea_textpane);
  // Fills the space to the left of the picture. As above, the attachments belong to the scrolled
  // window, not to the text.
  XtVaSetValues(r->messageArea_scrolledwin, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget,
                r->jobPicture_label, XmNleftOffset, 4, XmNrightOffset, 6, XmNtopOffset, 2, XmNbottomOffset, 4,
                nullptr);
  XtManageChild(r->messageArea_textpane);
  r->footer_Message_menu =
      XmCreatePopupMenu(r->jobmain_footer, const_cast<char*>("jobmain_footer_Message_menu"), nullptr, 0);
  r->Clear_Messages_item = menuItem(r->footer_Message_menu, "Clear_Messages_item", 174, "Clear Messages");
  // The text widget is the callback data, so the menu is built after it.
  XtAddCallback(r->Clear_Messages_item, XmNactivateCallback, clearMessages, r->messageArea_textpane);
  dtb_popup_menu_register(r->footer_Message_menu, r->messageArea_textpane);
  addHelp(r->jobmain_footer, &helpFooter);
}

// Called after the pages are built: the markers must exist by then, and values set during
// construction do not mark a setting as changed.
void connectSettings(DtbJobJobmainInfo* r) {
  onChange(r->jobname_textfield, XmNvalueChangedCallback, r->jobNameChanged_line);
  onChange(r->jobComment_textpane, XmNvalueChangedCallback, r->commentChanged_line);
  onChange(r->documentSheets_combobox, XmNselectionCallback, r->docSheetsChanged_line);
  onChange(r->outputBin_combobox, XmNselectionCallback, r->outputBinChanged_line);
  for (int i = 0; i < 4; ++i) {
    // Two independent callbacks per toggle: one marks the setting and ignores the item going off,
    // the other changes the picture.
    XtAddCallback(r->sides_items[i], XmNvalueChangedCallback, toggleChanged, r->sidesChanged_line);
    XtAddCallback(r->sides_items[i], XmNvalueChangedCallback, sidesPictureCB, reinterpret_cast<XtPointer>(static_cast<long>(i)));
  }
  for (Widget scale : {r->xshift_scale, r->yshift_scale}) {
    onChange(scale, XmNvalueChangedCallback, r->shiftChanged_line);
    // Motif reports a drag separately from the final value, so with this callback the marker
    // appears while the slider is still moving.
    onChange(scale, XmNdragCallback, r->shiftChanged_line);
  }
  XtAddCallback(r->shift_label, XmNvalueChangedCallback, arm_job_imageShift, r);
  XtAddCallback(r->Portrait_item, XmNvalueChangedCallback, job_portrait_chosen, r);
  XtAddCallback(r->Landscape_item, XmNvalueChangedCallback, job_landscape_chosen, r);
  // The record serves here as a non-null flag for portrait, and the null below stands for
  // landscape. Passing the record in both lines would show portrait pictures for the landscape
  // toggle.
  XtAddCallback(r->port_Rotated_item, XmNvalueChangedCallback, rotatedChanged, r);
  XtAddCallback(r->land_Rotated_item, XmNvalueChangedCallback, rotatedChanged, nullptr);
  for (Widget item : r->numberUp_items) XtAddCallback(item, XmNvalueChangedCallback, toggleChanged, r->numberUpChanged_line);
  onChange(r->retentionPeriod_spinbox, XmNvalueChangedCallback, r->retentionPeriodChanged_line);
  onChange(r->requestedDevice_combobox, XmNselectionCallback, r->requestedDeviceChanged_line);
  // The print-after toggle, spin boxes and Reset button are not connected in this function; this
  // call is handed the window for them.
  job_connectPrintAfter(r);
  onChange(r->inputTray_combobox, XmNselectionCallback, r->inputTrayChanged_line);
  onChange(r->finishing_combobox, XmNselectionCallback, r->finishingChanged_line);
  onChange(r->media_combobox, XmNselectionCallback, r->mediaChanged_line);
  onChange(r->docFormat_combobox, XmNselectionCallback, r->docFormatChanged_line);
  onChange(r->jobCopies_spinbox, XmNvalueChangedCallback, r->jobCopiesChanged_line);
}

void closeFromWindowManager(Widget, XtPointer window, XtPointer) {
  // Passes the Close item as the widget, so closing through the window frame behaves like the menu
  // item and the question keeps its Cancel button. A null here would remove it.
  job_Job_menu_Close_item_CB1(static_cast<DtbJobJobmainInfo*>(window)->Close_item, window, nullptr);
}

// The title: the built text followed by the job's identifier.
void job_setTitle(DtbJobJobmainInfo* r) {
  std::string title = text(110, "Job Properties -- ");
  AttrValue* inner = nullptr;
  char* id = nullptr;
  // The identifier is reached in two steps, and each runs only if the one before succeeded. On a
  // failure the title is the prefix alone; the two results are freed either way.
  if (r->objectRef && CC_AVGetObjIdentification(*GuiStatus, r->objectRef->identification, &inner) == PS_OK &&
      CC_AVGetJobIdentifier(*GuiStatus, inner, &id) == PS_OK && id)
    title += id;
  CC_AVFree(id);
  CC_AVDel(*GuiStatus, inner);
  XtVaSetValues(r->jobmain, XmNtitle, title.c_str(), XmNiconName, title.c_str(), nullptr);
}

}  // namespace

void dtbJobJobmainInfo_clear(DtbJobJobmainInfo* record) {
  // Overwrites the fields without freeing what they point to, so it is meant for a record that
  // owns nothing yet. OpenJobWindow calls it before storing the job's copy.
  if (record) *record = DtbJobJobmainInfo{};
}

// Builds the whole window but does not pop it up; OpenJobWindow does that. The record needs its
// objectRef beforehand, since the title is made from it. A null record or a second call does
// nothing and also returns 0.
int dtb_job_jobmain_initialize(DtbJobJobmainInfo* r, Widget parent) {
  if (!r || r->initialized) return 0;
  r->initialized = True;
  // With XmDO_NOTHING Motif does not destroy the shell when the window manager asks for a close.
  // The protocol callback registered below decides instead, so unsaved changes can be asked about
  // first.
  r->jobmain = XtVaCreatePopupShell("jobmain", topLevelShellWidgetClass, parent, XmNallowShellResize, True,
                                    XmNdeleteResponse, XmDO_NOTHING, nullptr);
  dtb_set_label_from_image_file(r->jobmain, "job-s.l");
  job_setTitle(r);
  // The user data is what windowOf looks for. Without it the change callbacks would find no
  // record.
  r->mainwin = XtVaCreateManagedWidget("dtb_job_jobmain_mainwin", xmMainWindowWidgetClass, r->jobmain,
                                       XmNuserData, r, nullptr);
  // Stays unmanaged until its contents are complete, which saves repeated layout. With no resizing
  // of its own the form keeps 620 by 440, whichever page is shown.
  r->jobmain_form = XtVaCreateWidget("jobmain_form", xmFormWidgetClass, r->mainwin, XmNwidth, 620, XmNheight, 440,
                                     XmNresizePolicy, XmRESIZE_NONE, nullptr);
  buildMenus(r);
  buildFooter(r);
  // Made for the first window and kept for the life of the program, so the array stays valid for
  // the tab widgets of later windows. The strings must not be freed when a window closes.
  static XmString labels[3];
  if (!labels[0]) {
    labels[0] = catXmString(1, 15, "Properties");
    labels[1] = catXmString(1, 28, "Settings");
    labels[2] = catXmString(1, 11, "Files");
  }
  Arg args[] = {{XmNlabels, reinterpret_cast<XtArgVal>(labels)},
                {XmNtabs, 3},
                {XmNtopAttachment, XmATTACH_FORM},
                {XmNbottomAttachment, XmATTACH_FORM},
                {XmNleftAttachment, XmATTACH_FORM},
                {XmNrightAttachment, XmATTACH_FORM}};
  r->layers = CreateTabWidget(r->jobmain_form, const_cast<String>("tabs"), args, XtNumber(args), job_tabCB, r);
  // The pages are created in the order of the tab labels, as children of the tab widget made just
  // before.
  buildPropertiesPage(r);
  buildSettingsPage(r);
  buildFilesPage(r);
  // Possible only now, since the three parts must exist before the main window can be told which
  // is menu bar, work area and message area.
  XtVaSetValues(r->mainwin, XmNmenuBar, r->menubar, XmNworkWindow, r->jobmain_form, XmNmessageWindow,
                r->jobmain_footer, nullptr);

  // This callback deletes the record, so a pointer to it must not be used after the shell is
  // destroyed.
  XtAddCallback(r->jobmain, XmNdestroyCallback, job_destroy_main_CB1, r);
  // Runs when OpenJobWindow calls XtPopup, by which time the window is complete and registered.
  XtAddCallback(r->jobmain, XmNpopupCallback, job_restoreSettings, r);
  XtAddCallback(r->Save_item, XmNactivateCallback, job_settingsApply, r);
  XtAddCallback(r->Pause_item, XmNactivateCallback, job_Job_menu_Pause_item_CB2, r);
  XtAddCallback(r->Promote_item, XmNactivateCallback, job_promoteItem_CB, r);
  XtAddCallback(r->Cancel_item, XmNactivateCallback, job_cancelJob, r);
  XtAddCallback(r->Close_item, XmNactivateCallback, job_Job_menu_Close_item_CB1, r);
  // The lambda captures nothing and so converts to a plain Xt callback; the record arrives through
  // the client data.
  XtAddCallback(r->Refresh_item, XmNactivateCallback, [](Widget w, XtPointer window, XtPointer) {
    job_refresh(w, static_cast<DtbJobJobmainInfo*>(window));
  }, r);
  // Unlike the menu callbacks above, this one receives the footer widget and not the record.
  XtAddCallback(r->Status_Window_item, XmNvalueChangedCallback, statusWindow_option_changed_cb, r->jobmain_footer);
  connectSettings(r);
  Atom deleteWindow = XmInternAtom(XtDisplay(r->jobmain), const_cast<char*>("WM_DELETE_WINDOW"), False);
  // The counterpart of XmDO_NOTHING above: without this callback the frame's close button would
  // have no effect.
  XmAddWMProtocolCallback(r->jobmain, deleteWindow, closeFromWindowManager, r);

  // Managed at the end, children before the popup, so the sizes are worked out with the full
  // contents. Of the three pages just Properties is managed here, which makes it the one a new
  // window starts with.
  XtManageChild(r->menubar);
  XtManageChild(r->jobmain_form);
  XtManageChild(r->jobmain_footer);
  XtManageChild(r->props_controlpane);
  return 0;
}
