// The printer window's widget tree: the shell, the menus, the tool bar, the
// tab set with its three pages, the message area and the state picture, and
// the callbacks bound to them.  The pages' contents are built by their own
// files.
#include "gui_motif.h"  // before the other X headers

#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <memory>
#include <string>

#include "GuiIcon.h"
#include "TabSet.h"
#include "about_box.h"
#include "domain.h"
#include "event_notif.h"
#include "gui_look.h"
#include "gui_registry.h"
#include "printer.h"
#include "printer_private.h"
#include "spoolview.h"
#include "view_sort_menus.h"
#include "window_helpers.h"
#include "window_menus.h"

// Builds one printer window from its record and keeps each widget in that record for the rest of
// the module. dtb_printer_printermain_initialize makes the shell and the four areas of the main
// window, then fills them through buildMenus, buildTabs and buildFooter, and manages them at the
// end. Most callbacks get the record as client data; code that has just a widget gets it from
// printer_recordOf, which reads the shell's user data. The small text and label helpers after the
// builders serve the other panes as well.
DtbMessageData dtb_printer_unsaved;

namespace {

// The message catalogue set of the window's own texts; the tab labels are the exception and come
// from set 1.
constexpr int kSet = 5;

using ItemSpec = MenuItemSpec;

// An entry's position is its index in Printer_menu_items. Callbacks are attached through the
// PRINTER_ constants, so a moved entry would get the command of another one unless the constants
// move with it.
constexpr ItemSpec kPrinterItems[5] = {
    {"Save_item", {84, "Save"}}, {"Print_item", {142, "Print..."}}, {"Disable_item", {201, "Disable"}},
    {nullptr, {}},               {"Close_item", {9, "Close"}},
};

// Used twice, for the Selected menu and for the popup over the job table, so a change here shows
// in both. The order has to agree with the JOB_ constants.
constexpr ItemSpec kJobItems[JOB_ITEM_COUNT] = {
    {nullptr, {}},
    {"Properties_item", {87, "Properties"}},
    {"Pause_item", {28, "Pause"}},
    {"Resume_item", {177, "Resume"}},
    {"Promote_item", {162, "Promote"}},
    {"Resubmit_To_item", {175, "Resubmit To..."}},
    {nullptr, {}},
    {"Cancel_Job_item", {195, "Cancel Job"}},
};

// The extra true marks Sort, the entry that buildMenus later connects to a submenu.
constexpr ItemSpec kViewItems[9] = {
    {"Icons_item", {13, "Icons"}},       {"Tree_item", {92, "Tree"}}, {"Details_item", {14, "Details"}},
    {nullptr, {}},                       {"Sort_item", {93, "Sort"}, true}, {nullptr, {}},
    {"Filter_item", {131, "Filter..."}}, {nullptr, {}},               {"Refresh_item", {95, "Refresh"}},
};

// About has to stay the last entry: the array's length is derived from its index. With the eleven
// entries here, PRINTER_HELP_ABOUT is 10.
constexpr ItemSpec kHelpItems[PRINTER_HELP_ABOUT + 1] = {
    {"Overview_item", {183, "Overview"}},
    {nullptr, {}},
    {"Table_Of_Contents_item", {184, "Table Of Contents"}},
    {"Tasks_item", {185, "Tasks"}},
    {"Reference_item", {186, "Reference"}},
    {"Concepts_item", {193, "Concepts"}},
    {"On_Item_item", {196, "On Item"}},
    {nullptr, {}},
    {"Using_Help_item", {187, "Using Help"}},
    {nullptr, {}},
    {"About_item", {223, "About Tavelin..."}},
};

// These live at namespace scope because addHelp is given their addresses and one record can serve
// several widgets, as helpJobs and helpFooter do.
DtbObjectHelpData helpMenubar{nullptr, "spoolview", "iaspoolview"};
DtbObjectHelpData helpProperties{nullptr, "spoolview", "iaprprops"};
DtbObjectHelpData helpJobs{nullptr, "spoolview", "iasubjobs"};
DtbObjectHelpData helpToolbar{nullptr, "spoolview", "iatoolbar"};
DtbObjectHelpData helpFooter{nullptr, "spoolview", "iastatuswin"};

// The menu comes back unmanaged, inside a menu shell that is its parent. It can be reached once a
// cascade button names it, which buildMenus arranges after the menus are filled.
Widget makePulldown(Widget parent, const char* name) {
  // Every pulldown of the window can be torn off.
  Arg args[] = {{XmNtearOffModel, XmTEAR_OFF_ENABLED}};
  return XmCreatePulldownMenu(parent, const_cast<char*>(name), args, XtNumber(args));
}

// A window that closes with jobs selected takes the menu's selection list
// along (the rows go with the window: only the list's nodes are freed).
void freeSelection(Widget menu, XtPointer, XtPointer) {
  SelectionList* node = nullptr;
  XtVaGetValues(menu, XmNuserData, &node, nullptr);
  // Cleared before the nodes go, so that the menu does not point at freed memory.
  XtVaSetValues(menu, XmNuserData, nullptr, nullptr);
  while (node) {
    // The node is deleted at the end of the pass, after its next pointer has been read. With A
    // followed by B, the first pass deletes A and leaves node at B, the second deletes B and ends
    // at null. The nodes must therefore have been allocated with new.
    std::unique_ptr<SelectionList> owned(node);
    node = node->next;
  }
}

// The job items of the Selected menu or of the job popup, with their
// commands; both act on the Selected menu's selection.
void makeJobItems(Widget menu, Widget* items, DtbPrinterPrintermainInfo* record) {
  makeMenuItems(menu, kSet, kJobItems, items);
  XtSetSensitive(items[JOB_SEPARATOR_TOP], False);
  struct Binding {
    int item;
    XtCallbackProc callback;
  };
  const Binding bindings[] = {
      {JOB_PROPERTIES, printer_Selected_Properties_CB}, {JOB_PAUSE, printer_Selected_Pause_CB},
      {JOB_RESUME, printer_Selected_Resume_CB},         {JOB_PROMOTE, printer_Selected_Promote_CB},
      {JOB_RESUBMIT, printer_Selected_Resubmit_CB},     {JOB_CANCEL, printer_Selected_Cancel_CB},
  };
  // Binding by index leaves the separators without a callback and keeps this table independent of
  // the order of the items.
  for (const Binding& b : bindings) XtAddCallback(items[b.item], XmNactivateCallback, b.callback, record);
  // The popup callback is a resource of the shell, not of the menu's row column, hence the parent.
  XtAddCallback(XtParent(menu), XmNpopupCallback, printer_selectedPopupCheck, record);
  // This reads the menu's user data as a selection list, so nothing else may be stored there on
  // these two menus.
  XtAddCallback(menu, XmNdestroyCallback, freeSelection, nullptr);
}

void closeItem(Widget item, XtPointer record, XtPointer callData) {
  printer_File_menu_Close_item_CB1(item, record, callData);
}

void buildMenus(DtbPrinterPrintermainInfo* r) {
  Widget bar = r->menubar;
  r->Printer_menu = makePulldown(bar, "Printer_menu");
  makeMenuItems(r->Printer_menu, kSet, kPrinterItems, r->Printer_menu_items);
  // Save starts greyed out, as a new window has no changes to store.
  XtSetSensitive(r->Printer_menu_items[PRINTER_SAVE], False);
  // No state is attached to the item yet; printer_updateStatus brings it up to date from a request
  // that holds the printer.
  XtVaSetValues(r->Printer_menu_items[PRINTER_DISABLE], XmNuserData, static_cast<XtPointer>(nullptr), nullptr);
  XtAddCallback(r->Printer_menu_items[PRINTER_SAVE], XmNactivateCallback, printer_settingsApply, r);
  XtAddCallback(r->Printer_menu_items[PRINTER_PRINT], XmNactivateCallback, printer_callprint, r);
  XtAddCallback(r->Printer_menu_items[PRINTER_DISABLE], XmNactivateCallback, printer_File_menu_Disable_item_CB1, r);
  XtAddCallback(r->Printer_menu_items[PRINTER_CLOSE], XmNactivateCallback, closeItem, r);

  r->Selected_menu = makePulldown(bar, "Selected_menu");
  makeJobItems(r->Selected_menu, r->Selected_menu_items, r);

  r->View_menu = makePulldown(bar, "View_menu");
  makeMenuItems(r->View_menu, kSet, kViewItems, r->View_menu_items);
  // A child of the View menu, so that it cascades from there; it must exist before the Sort item
  // can name it as its submenu.
  r->Sort_menu = makePulldown(r->View_menu, "Sort_menu");
  XtVaSetValues(r->View_menu_items[VIEW_SORT], XmNsubMenuId, r->Sort_menu, nullptr);
  XtAddCallback(r->View_menu_items[VIEW_FILTER], XmNactivateCallback, printer_showfilter, r);
  XtAddCallback(r->View_menu_items[VIEW_REFRESH], XmNactivateCallback, printer_refreshItem_CB, r);

  r->Tools_menu = makePulldown(bar, "Tools_menu");
  r->Tools_menu_Event_Notification_item =
      makeMenuItem(r->Tools_menu, kSet, {"Event_Notification_item", {192, "Event Notification..."}});
  // The client data is the one global dialog record instead of this window's record, so all
  // printer windows pass the same one.
  XtAddCallback(r->Tools_menu_Event_Notification_item, XmNactivateCallback,
                printer_Tools_menu_Event_Notification_item_CB1, &dtb_event_notif_event_notif_dialog);

  r->Options_menu = makePulldown(bar, "Options_menu");
  // False and True agree with the way the window is first put together: the initializer manages
  // the footer but not the tool bar. The callbacks that link the toggles to these areas are added
  // there as well.
  r->Options_menu_Tool_Bar_item = makeMenuToggle(r->Options_menu, "Tool_Bar_item", kSet, {178, "Tool Bar"}, False);
  r->Options_menu_Status_Window_item =
      makeMenuToggle(r->Options_menu, "Status_Window_item", kSet, {101, "Status Window"}, True);

  r->Help_menu = makePulldown(bar, "Help_menu");
  makeMenuItems(r->Help_menu, kSet, kHelpItems, r->Help_menu_items);
  bindHelpMenuItems(r->Help_menu_items);

  // The cascades come after the pulldowns because each takes its finished menu. Their order here
  // is the order of the titles on the bar.
  r->menubar_Printer_item = makeMenuCascade(bar, "menubar_Printer_item", kSet, {83, "Printer"}, r->Printer_menu);
  r->menubar_Selected_item = makeMenuCascade(bar, "menubar_Selected_item", kSet, {3, "Selected"}, r->Selected_menu);
  r->menubar_View_item = makeMenuCascade(bar, "menubar_View_item", kSet, {4, "View"}, r->View_menu);
  r->menubar_Tools_item = makeMenuCascade(bar, "menubar_Tools_item", kSet, {191, "Tools"}, r->Tools_menu);
  r->menubar_Options_item = makeMenuCascade(bar, "menubar_Options_item", kSet, {6, "Options"}, r->Options_menu);
  r->menubar_Help_item = makeMenuCascade(bar, "menubar_Help_item", kSet, {8, "Help"}, r->Help_menu);
  // Motif places the button named here at the far end of the menu bar.
  XtVaSetValues(bar, XmNmenuHelpWidget, r->menubar_Help_item, nullptr);

  create_view_menu(r->View_menu, r->View_menu_items, printer_viewToggleChanged);
  // The client data of the view and sort toggles carries the mode or the key, so the record is
  // kept in the menu's user data. This differs from the Selected menu, whose user data is the
  // selection list.
  XtVaSetValues(r->View_menu, XmNuserData, r, nullptr);
  create_sort_menu(r->Sort_menu, printer_sortToggleChanged);
  XtVaSetValues(r->Sort_menu, XmNuserData, r, nullptr);
  printer_createToolbar(r);
  addHelp(bar, &helpMenubar);

  // About has a callback of its own, added in addition to what bindHelpMenuItems does with the
  // array.
  XtAddCallback(r->Help_menu_items[PRINTER_HELP_ABOUT], XmNactivateCallback, printer_showAboutBox, r);
}

// The page is left unmanaged here. Pages are created in the order of the tab labels: properties,
// settings, jobs.
Widget makePage(Widget tabs, const char* name) {
  return XtVaCreateWidget(name, xmFormWidgetClass, tabs, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                          XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                          nullptr);
}

void buildTabs(DtbPrinterPrintermainInfo* r) {
  // The labels are made for the first window and shared by later ones, so they must not be freed
  // with a window. The first element stands for all three in the test below.
  static XmString labels[3];
  if (!labels[0]) {
    labels[0] = catXmString(1, 15, "Properties");
    labels[1] = catXmString(1, 17, "Default Settings");
    labels[2] = catXmString(1, 19, "Submitted Jobs");
  }
  // XmNtabs is the length of the label array; a fourth page needs both changed, and the array's
  // size too.
  Arg args[] = {
      {XmNlabels, reinterpret_cast<XtArgVal>(labels)},
      {XmNtabs, 3},
      {XmNtopAttachment, XmATTACH_FORM},
      {XmNbottomAttachment, XmATTACH_FORM},
      {XmNleftAttachment, XmATTACH_FORM},
      {XmNrightAttachment, XmATTACH_FORM},
  };
  r->tabs = CreateTabWidget(r->printermain_form, const_cast<String>("layers"), args, XtNumber(args), printer_tabCB, r);
  r->status_controlpane = makePage(r->tabs, "status_controlpane");
  printer_buildStatusPage(r, r->status_controlpane);
  addHelp(r->status_controlpane, &helpProperties);
  // The widget's name ends in _page, unlike the field's; resource settings go by the widget's
  // name.
  r->settings_controlpane = makePage(r->tabs, "settings_controlpane_page");
  printer_buildSettingsPage(r, r->settings_controlpane);
  r->jobs_controlpane = makePage(r->tabs, "jobs_controlpane");
  // This call sets jobs_table_controlpane, which the help binding and the popup menu below use, so
  // it has to come first.
  printer_buildJobsPage(r, r->jobs_controlpane);
  addHelp(r->jobs_controlpane, &helpJobs);
  addHelp(r->jobs_table_controlpane, &helpJobs);

  // The popup hangs on the table's pane rather than the page. It has its own item array, so the
  // items of both job menus can be made sensitive or greyed out separately.
  r->jobs_menu =
      XmCreatePopupMenu(r->jobs_table_controlpane, const_cast<char*>("jobs_table_controlpane_Selected_menu"), nullptr, 0);
  makeJobItems(r->jobs_menu, r->jobs_menu_items, r);
  dtb_popup_menu_register(r->jobs_menu, r->jobs_table_controlpane);
}

void buildFooter(DtbPrinterPrintermainInfo* r) {
  // The state picture at the right, the message area beside it.
  Widget label = XtVaCreateManagedWidget("picture", xmLabelWidgetClass, r->printermain_footer, XmNtopAttachment,
                                         XmATTACH_FORM, XmNtopOffset, 2, XmNbottomAttachment, XmATTACH_FORM,
                                         XmNbottomOffset, 4, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 4,
                                         nullptr);
  // The label is passed by address and may come back as another widget, so the record takes it
  // after the call. The message area attaches itself to r->picture further down and needs the
  // final one.
  GUI_RecreateLabelAsIcon(&label, "lprint.m.pm");
  r->picture = label;
  XtVaSetValues(r->picture, XmNshadowThickness, 0, XmNpixmapPlacement, GuiPIXMAP_TOP, nullptr);

  Arg args[] = {
      {XmNeditable, False},
      {XmNeditMode, XmMULTI_LINE_EDIT},
      {XmNcursorPositionVisible, False},
      {XmNrows, static_cast<XtArgVal>(dtb_app_resource_rec.statusLines)},
      {XmNwordWrap, False},
      {XmNscrollHorizontal, False},
  };
  r->messageArea_textpane =
      XmCreateScrolledText(r->printermain_footer, const_cast<char*>("messageArea_textpane"), args, XtNumber(args));
  // XmCreateScrolledText returns the text widget, but the footer's direct child is the scrolled
  // window around it. The form attachments therefore go on the parent.
  r->messageArea_scrolledwin = XtParent(r->messageArea_textpane);
  XtVaSetValues(r->messageArea_scrolledwin, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, r->picture,
                XmNleftOffset, 4, XmNrightOffset, 4, XmNtopOffset, 2, XmNbottomOffset, 4, nullptr);
  XtManageChild(r->messageArea_textpane);
  addHelp(r->printermain_footer, &helpFooter);
  addHelp(r->messageArea_textpane, &helpFooter);

  // The menu belongs to the footer but is registered for the text widget, which is also what the
  // Clear Messages callback gets as client data.
  r->footer_Message_menu =
      XmCreatePopupMenu(r->printermain_footer, const_cast<char*>("printermain_footer_Message_menu"), nullptr, 0);
  r->footer_Message_menu_Clear_Messages_item =
      makeMenuItem(r->footer_Message_menu, kSet, {"Clear_Messages_item", {189, "Clear Messages"}});
  XtAddCallback(r->footer_Message_menu_Clear_Messages_item, XmNactivateCallback, clearMessageArea,
                r->messageArea_textpane);
  dtb_popup_menu_register(r->footer_Message_menu, r->messageArea_textpane);
}

// "Open Printer: " and the printer's name.
std::string windowTitle(const ObjectInstance* printer) {
  std::string title = catText(kSet, 163, "Open Printer: ");
  char* name = nullptr;
  // Any failure on the way, such as a missing printer or identification, leaves the prefix alone
  // as the title. With the name lp1 the result is "Open Printer: lp1".
  if (printer && printer->identification && GUI_DPAToText(*GuiStatus, printer->identification, &name) == 0 && name)
    title += name;
  // The text belongs to this function once converted; free accepts null, so the failure paths need
  // no test.
  std::free(name);
  return title;
}

}  // namespace

void printer_showAboutBox(Widget, XtPointer, XtPointer) { showAboutBox(); }

XmString printerText(int number, const char* builtIn) { return catXmString(kSet, number, builtIn); }

Widget printer_makeLabel(Widget parent, const char* name, int number, const char* builtIn, ArgList args,
                         Cardinal count) {
  XmString text = printerText(number, builtIn);
  Widget label = XtCreateManagedWidget(name, xmLabelWidgetClass, parent, args, count);
  // Set after creation, so the catalogue text wins over a label string in the caller's args.
  XtVaSetValues(label, XmNlabelString, text, nullptr);
  // The label widget keeps its own copy of the string, so this one can go.
  XmStringFree(text);
  return label;
}

Widget printer_makeTitle(Widget frame, int number, const char* builtIn) {
  XmString text = printerText(number, builtIn);
  Widget label = XtVaCreateWidget("frame_title", xmLabelWidgetClass, frame, XmNlabelString, text, nullptr);
  XmStringFree(text);
  return label;
}

void printer_show(Widget w, bool show) {
  if (!w) return;
  // Testing the current state first makes repeated calls harmless and spares the parent a needless
  // new layout.
  if (show && !XtIsManaged(w)) XtManageChild(w);
  if (!show && XtIsManaged(w)) XtUnmanageChild(w);
}

DtbPrinterPrintermainInfo* printer_recordOf(Widget w) {
  Widget shell = GetShellWidget(w);
  // Menus and popups live in shells of their own: the window's is above.
  while (shell && XtParent(shell) && !XtIsTopLevelShell(shell)) shell = GetShellWidget(XtParent(shell));
  DtbPrinterPrintermainInfo* record = nullptr;
  // Null comes back when there is no shell or when its user data was not set.
  if (shell) XtVaGetValues(shell, XmNuserData, &record, nullptr);
  return record;
}

void dtbPrinterPrintermainInfo_clear(DtbPrinterPrintermainInfo* record) {
  // Just forgets the fields: no widget is destroyed and no string freed. It also resets
  // initialized, so the record can be built again.
  if (record) *record = DtbPrinterPrintermainInfo{};
}

int dtb_printer_unsaved_initialize(DtbMessageData* m) {
  // A second call keeps the texts made by the first, and a null record counts as success.
  if (!m || m->initialized) return 0;
  *m = DtbMessageData{};
  m->initialized = True;
  m->type = DTB_MESSAGE_WARNING;
  m->title = printerText(77, "Confirm Discard Changes");
  m->message = printerText(78, "There are unsaved changes for this printer.\nQuit without saving?");
  m->action1_label = printerText(221, "Save Changes");
  m->action2_label = printerText(79, "Discard Changes");
  m->cancel_button = True;
  m->help_button = True;
  m->help_text = catText(kSet, 222, "Answering Yes will delete any settings made for this printer.");
  m->help_volume = "";
  m->help_locationID = "";
  // The default is the first action, Save Changes, so that a quick Return does not discard the
  // settings.
  m->default_button = DTB_ACTION1_BUTTON;
  return 0;
}

int dtb_printer_printermain_initialize(DtbPrinterPrintermainInfo* r, Widget parent) {
  // The result is 0 for a finished or null record and -1 when the shell or one of the four areas
  // could not be made; initialized stays unset in that case.
  if (!r || r->initialized) return 0;
  // A shell already in the record is used as it is, and just its resources and callbacks are set.
  if (!r->printermain) {
    r->printermain = XtVaCreatePopupShell("printermain", topLevelShellWidgetClass, parent, XmNallowShellResize, True,
                                          nullptr);
    if (!r->printermain) return -1;
  }
  const std::string title = windowTitle(r->printer);
  // The user data set here is what printer_recordOf relies on, so it must be in place before a
  // callback looks the record up.
  XtVaSetValues(r->printermain, XmNtitle, title.c_str(), XmNiconName, title.c_str(), XmNuserData, r, nullptr);
  dtb_set_label_from_image_file(r->printermain, "lprint.l");
  XtAddCallback(r->printermain, XmNdestroyCallback, printer_destroy_main_CB1, r);
  // Saved settings are applied when the shell pops up, after the whole tree exists, and not while
  // it is being built.
  XtAddCallback(r->printermain, XmNpopupCallback, printer_restoreSettings, r);

  r->mainwin = XtVaCreateManagedWidget("dtb_printer_printermain_mainwin", xmMainWindowWidgetClass, r->printermain,
                                       nullptr);
  r->menubar = XmCreateMenuBar(r->mainwin, const_cast<char*>("menubar"), nullptr, 0);
  r->toolbar = XtVaCreateWidget("toolbar", xmFormWidgetClass, r->mainwin, nullptr);
  // With XmRESIZE_NONE the form keeps its size of 600 by 390 instead of growing or shrinking with
  // the pages.
  r->printermain_form = XtVaCreateWidget("printermain_form", xmFormWidgetClass, r->mainwin, XmNwidth, 600,
                                         XmNheight, 390, XmNresizePolicy, XmRESIZE_NONE, nullptr);
  r->printermain_footer = XtVaCreateWidget("printermain_footer", xmFormWidgetClass, r->mainwin, nullptr);
  if (!r->menubar || !r->toolbar || !r->printermain_form || !r->printermain_footer) return -1;
  // The tool bar takes the command window's place, which Motif puts between the menu bar and the
  // work area by default.
  XtVaSetValues(r->mainwin, XmNmenuBar, r->menubar, XmNcommandWindow, r->toolbar, XmNworkWindow,
                r->printermain_form, XmNmessageWindow, r->printermain_footer, nullptr);

  // The areas have to exist by now, since each builder creates its widgets inside one of them.
  buildMenus(r);
  buildTabs(r);
  buildFooter(r);
  addHelp(r->toolbar, &helpToolbar);

  // Each toggle gets the area it shows or hides as client data, so one callback serves both.
  XtAddCallback(r->Options_menu_Tool_Bar_item, XmNvalueChangedCallback, statusWindow_option_changed_cb, r->toolbar);
  XtAddCallback(r->Options_menu_Status_Window_item, XmNvalueChangedCallback, statusWindow_option_changed_cb,
                r->printermain_footer);

  // The properties are read as the window is built.
  printer_fillStatusPane(r);

  // Managed after their contents are complete, which avoids a new layout for each added child. The
  // tool bar is left out here.
  XtManageChild(r->menubar);
  XtManageChild(r->printermain_form);
  XtManageChild(r->printermain_footer);
  // Set last, so a call that ended early is not taken for a finished window.
  r->initialized = True;
  return 0;
}
