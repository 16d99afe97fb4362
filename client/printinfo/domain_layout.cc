// The domain window's widget tree: main window, menus, tab set with the
// list panes, the message area and their callbacks.  What the callbacks do
// is in the domain module's behaviour files.
#include "gui_motif.h"  // before the other X headers

#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include "TabSet.h"
#include "event_notif.h"
#include "domain.h"
#include "domain_private.h"
#include "spoolview.h"
#include "view_sort_menus.h"
#include "window_helpers.h"
#include "window_menus.h"
#include "gui_filters.h"
#include "gui_list_load.h"

// Static storage starts it with every widget null and initialized False. CheckExitApp reads that
// flag: while it is set, the program does not end just because no other window is open.
DtbDomainDomainmainInfo dtb_domain_domainmain;

namespace {

// Message catalogue set of the menu texts in this file; the tab labels come from set 1 instead.
constexpr int kSet = 4;
using ItemSpec = MenuItemSpec;

// The order must match enum SelectedItem, because callbacks are bound and items looked up by
// position: SEL_CANCEL_JOB is 11, and Cancel_Job_item is the twelfth entry. An entry without a
// name is a separator. The number selects the catalogue text, and the string beside it is the
// built-in text.
constexpr ItemSpec kSelectedItems[12] = {
    {nullptr, {}},
    {"Properties_item", {113, "Properties"}},
    {nullptr, {}},
    {"Print_item", {151, "Print..."}},
    {"Disable_item", {106, "Disable"}},
    {"Enable_item", {120, "Enable"}},
    {"Pause_item", {118, "Pause"}},
    {"Resume_item", {121, "Resume"}},
    {"Promote_item", {119, "Promote"}},
    {"Resubmit_To_item", {134, "Resubmit To..."}},
    {nullptr, {}},
    {"Cancel_Job_item", {66, "Cancel Job"}},
};

// Positions must match enum ViewItem, which skips the separators: Sort is 4, Filter 6 and Refresh
// 8. Sort alone carries the extra true, and it is the one entry that is given a submenu in
// buildMenus.
constexpr ItemSpec kViewItems[9] = {
    {"Icons_item", {14, "Icons"}}, {"Tree_item", {108, "Tree"}},   {"Details_item", {15, "Details"}},
    {nullptr, {}},                 {"Sort_item", {99, "Sort"}, true},    {nullptr, {}},
    {"Filter_item", {111, "Filter..."}}, {nullptr, {}},            {"Refresh_item", {100, "Refresh"}},
};

// About must stay at position 10, where buildMenus attaches its own callback by number.
constexpr ItemSpec kHelpItems[11] = {
    {"Overview_item", {140, "Overview"}},
    {nullptr, {}},
    {"Table_Of_Contents_item", {141, "Table Of Contents"}},
    {"Tasks_item", {142, "Tasks"}},
    {"Reference_item", {143, "Reference"}},
    {"Concepts_item", {152, "Concepts"}},
    {"On_Item_item", {153, "On Item"}},
    {nullptr, {}},
    {"Using_Help_item", {144, "Using Help"}},
    {nullptr, {}},
    {"About_item", {175, "About Tavelin..."}},
};

// On-item help of the window's parts.
DtbObjectHelpData helpMenubar{nullptr, "spoolview", "iaspoolview"};
// The help records have static storage because their addresses are handed to addHelp and must
// remain valid for as long as the widgets can ask for help.
DtbObjectHelpData helpSelected{nullptr, "spoolview", "iaselected"};
DtbObjectHelpData helpView{nullptr, "spoolview", "Iawindowops"};
DtbObjectHelpData helpOptions{nullptr, "spoolview", "Iasavewindow"};
// Shared by the list pane and the table pane of the printers tab; helpJobs serves the two job
// panes in the same way.
DtbObjectHelpData helpPrinters{nullptr, "spoolview", "iaspoolview"};
DtbObjectHelpData helpJobs{nullptr, "spoolview", "iasubjobs"};
DtbObjectHelpData helpToolbar{nullptr, "spoolview", "iatoolbar"};
DtbObjectHelpData helpMessages{nullptr, "spoolview", "iastatuswin"};

// Motif creates the menu unmanaged inside a menu shell of its own kind. It appears only through a
// cascade button that names it as submenu, so each menu made here needs such a button.
Widget makePulldown(Widget parent, const char* name) {
  return XmCreatePulldownMenu(parent, const_cast<char*>(name), nullptr, 0);
}

// The twelve items of the Selected menu or of a popup menu, with their
// commands.
void makeSelectedItems(Widget menu, Widget* items, DtbDomainDomainmainInfo* record) {
  // Fills items by position, which the binding table below and selectedItem in the commands rely
  // on.
  makeMenuItems(menu, kSet, kSelectedItems, items);
  XtSetSensitive(items[SEL_SEPARATOR_TOP], False);
  struct Binding {
    int item;
    XtCallbackProc callback;
  };
  // Pairs positions with commands; the three separators have no entry and so get no callback.
  const Binding bindings[] = {
      {SEL_PROPERTIES, domain_Selected_menu_Properties_item_CB1},
      {SEL_PRINT, domain_Selected_menu_Print_item_CB1},
      {SEL_DISABLE, domain_Selected_menu_Disable_item_CB1},
      {SEL_ENABLE, domain_Selected_menu_Enable_item_CB1},
      {SEL_PAUSE, domain_Selected_menu_Pause_item_CB1},
      {SEL_RESUME, domain_Selected_menu_Resume_item_CB1},
      {SEL_PROMOTE, domain_Selected_menu_Promote_item_CB1},
      {SEL_RESUBMIT, domain_resubmitTo_CB},
      {SEL_CANCEL_JOB, domain_Selected_menu_Cancel_Job_item_CB1},
  };
  // Every menu built here passes the same record, so a command chosen from a popup acts on the
  // same selection as one from the menu bar.
  for (const Binding& b : bindings) XtAddCallback(items[b.item], XmNactivateCallback, b.callback, record);
  // The popup callback belongs to the shell around the menu, not to the menu itself, hence
  // XtParent.
  XtAddCallback(XtParent(menu), XmNpopupCallback, domain_selectedPopupCheck, record);
}

// Runs when a list pane is destroyed and releases the list that the pane holds as user data. A
// pane that never received a list has null there and is left alone.
void freeListPane(Widget pane, XtPointer, XtPointer) {
  ObjListPointer* list = nullptr;
  XtVaGetValues(pane, XmNuserData, &list, nullptr);
  if (!list) return;
  // Loading must stop before the list is freed, or the work procedure could run later on released
  // memory.
  ListLoadStop(&list->workProc);
  GUI_FreeObjListPointer(*GuiStatus, list);
  // Clears the pointer so that nothing reading the pane's user data afterwards finds the freed
  // list.
  XtVaSetValues(pane, XmNuserData, nullptr, nullptr);
}

// The pane is attached to all four sides, so the panes of the tab widget cover the same area. It
// is created unmanaged; whoever manages it decides which one is seen.
Widget makePane(Widget page, const char* name) {
  return XtVaCreateWidget(name, xmFormWidgetClass, page, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                          XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                          nullptr);
}

// The pulldown menus are made before their cascade buttons, because each button is given its
// finished menu. The callbacks take the record rather than single widgets, so they can use the
// message area although buildFooter creates it later.
void buildMenus(DtbDomainDomainmainInfo* r) {
  Widget bar = r->mainwindow_menubar;
  r->Domain_menu = makePulldown(bar, "Domain_menu");
  r->Domain_menu_Exit_item = makeMenuItem(r->Domain_menu, kSet, {"Exit_item", {10, "Exit"}});
  XtAddCallback(r->Domain_menu_Exit_item, XmNactivateCallback, domain_File_menu_Exit_item_CB1, r);

  r->Selected_menu = makePulldown(bar, "Selected_menu");
  makeSelectedItems(r->Selected_menu, r->Selected_menu_items, r);

  r->View_menu = makePulldown(bar, "View_menu");
  makeMenuItems(r->View_menu, kSet, kViewItems, r->View_menu_items);
  r->Sort_menu = makePulldown(r->View_menu, "Sort_menu");
  // The submenu is linked afterwards because Sort_menu is itself a child of View_menu and cannot
  // exist before it.
  XtVaSetValues(r->View_menu_items[VIEW_SORT], XmNsubMenuId, r->Sort_menu, nullptr);
  XtAddCallback(r->View_menu_items[VIEW_FILTER], XmNactivateCallback, domain_showfilter, r);
  XtAddCallback(r->View_menu_items[VIEW_REFRESH], XmNactivateCallback, domain_refreshItem_CB, r);

  r->Tools_menu = makePulldown(bar, "Tools_menu");
  r->Tools_menu_Event_Notification_item =
      makeMenuItem(r->Tools_menu, kSet, {"Event_Notification_item", {139, "Event Notification..."}});

  r->Options_menu = makePulldown(bar, "Options_menu");
  // The toggles start set, which agrees with the tool bar and footer being managed at the end of
  // the build. Their callbacks are added in dtb_domain_domainmain_initialize.
  r->Options_menu_Tool_Bar_item = makeMenuToggle(r->Options_menu, "Tool_Bar_item", kSet, {22, "Tool Bar"}, True);
  r->Options_menu_Status_Window_item =
      makeMenuToggle(r->Options_menu, "Status_Window_item", kSet, {41, "Status Window"}, True);
  r->Options_menu_Save_on_Close_item =
      makeMenuToggle(r->Options_menu, "Save_on_Close_item", kSet, {24, "Save on Close"}, True);
  r->Options_menu_separator = makeMenuItem(r->Options_menu, kSet, {nullptr, {}});

  r->Help_menu = makePulldown(bar, "Help_menu");
  makeMenuItems(r->Help_menu, kSet, kHelpItems, r->Help_menu_items);
  bindHelpMenuItems(r->Help_menu_items);
  XtAddCallback(r->Help_menu_items[10], XmNactivateCallback, domain_showAboutBox, r);

  r->menubar_Domain_item = makeMenuCascade(bar, "menubar_Domain_item", kSet, {116, "Domain"}, r->Domain_menu);
  r->menubar_Selected_item = makeMenuCascade(bar, "menubar_Selected_item", kSet, {62, "Selected"}, r->Selected_menu);
  r->menubar_View_item = makeMenuCascade(bar, "menubar_View_item", kSet, {4, "View"}, r->View_menu);
  r->menubar_Tools_item = makeMenuCascade(bar, "menubar_Tools_item", kSet, {150, "Tools"}, r->Tools_menu);
  r->menubar_Options_item = makeMenuCascade(bar, "menubar_Options_item", kSet, {6, "Options"}, r->Options_menu);
  r->menubar_Help_item = makeMenuCascade(bar, "menubar_Help_item", kSet, {8, "Help"}, r->Help_menu);
  // Motif places the button named here at the far end of the menu bar, apart from the others.
  XtVaSetValues(bar, XmNmenuHelpWidget, r->menubar_Help_item, nullptr);

  // The View and Sort entries of the lists, and the tool bar beside them.
  create_view_menu(r->View_menu, r->View_menu_items, domain_viewToggleChanged);
  // The toggle callback receives the view mode as its client data, so the record travels as the
  // menu's user data. The Sort menu does the same, with the sort key as client data.
  XtVaSetValues(r->View_menu, XmNuserData, r, nullptr);
  create_sort_menu(r->Sort_menu, domain_sortToggleChanged);
  XtVaSetValues(r->Sort_menu, XmNuserData, r, nullptr);
  domain_createToolbar(r);

  addHelp(bar, &helpMenubar);
  addHelp(r->menubar_Selected_item, &helpSelected);
  addHelp(r->menubar_View_item, &helpView);
  addHelp(r->menubar_Options_item, &helpOptions);
}

void buildTabs(DtbDomainDomainmainInfo* r) {
  // The labels are created on the first call and kept; a later build of the window uses them again
  // instead of making new strings.
  static XmString labels[2];
  if (!labels[0]) {
    labels[0] = catXmString(1, 18, "Printers");
    labels[1] = catXmString(1, 19, "Submitted Jobs");
  }
  // The tab count must equal the number of labels, since the label array carries no length of its
  // own.
  Arg args[] = {
      {XmNlabels, reinterpret_cast<XtArgVal>(labels)},
      {XmNtabs, 2},
      {XmNtopAttachment, XmATTACH_FORM},
      {XmNbottomAttachment, XmATTACH_FORM},
      {XmNleftAttachment, XmATTACH_FORM},
      {XmNrightAttachment, XmATTACH_FORM},
  };
  r->tabs = CreateTabWidget(r->domainmain_form, const_cast<String>("tabs"), args, XtNumber(args), domain_tabCB, r);
  // Each tab has two panes, one for the list and one for the table, created in tab order.
  r->submit_controlpane = makePane(r->tabs, "submit_controlpane");
  r->submit_table_controlpane = makePane(r->tabs, "submit_table_controlpane");
  r->jobs_controlpane = makePane(r->tabs, "jobs_controlpane");
  r->jobs_table_controlpane = makePane(r->tabs, "jobs_table_controlpane");
  // Only the list panes own a loaded list, so the table panes get no destroy callback.
  XtAddCallback(r->submit_controlpane, XmNdestroyCallback, freeListPane, nullptr);
  XtAddCallback(r->jobs_controlpane, XmNdestroyCallback, freeListPane, nullptr);
  domain_createTables(r);
  // The printers table is the one pane managed here, so it is the page in view until a tab or view
  // change manages another.
  XtManageChild(r->submit_table_controlpane);
  addHelp(r->submit_controlpane, &helpPrinters);
  addHelp(r->submit_table_controlpane, &helpPrinters);
  addHelp(r->jobs_controlpane, &helpJobs);
  addHelp(r->jobs_table_controlpane, &helpJobs);

  // Each popup menu is a child of the table pane it serves and is registered for that pane below;
  // the list panes get no registration here.
  r->printers_menu = XmCreatePopupMenu(r->submit_table_controlpane, const_cast<char*>("printers_menu"), nullptr, 0);
  makeSelectedItems(r->printers_menu, r->printers_menu_items, r);
  r->jobs_menu = XmCreatePopupMenu(r->jobs_table_controlpane, const_cast<char*>("jobs_menu"), nullptr, 0);
  makeSelectedItems(r->jobs_menu, r->jobs_menu_items, r);
  dtb_popup_menu_register(r->printers_menu, r->submit_table_controlpane);
  dtb_popup_menu_register(r->jobs_menu, r->jobs_table_controlpane);
}

void buildFooter(DtbDomainDomainmainInfo* r) {
  // The height follows the statusLines resource, while the width is fixed at 550, close to the 554
  // of the work form.
  Arg args[] = {
      {XmNeditable, False},
      {XmNeditMode, XmMULTI_LINE_EDIT},
      {XmNcursorPositionVisible, False},
      {XmNrows, static_cast<XtArgVal>(dtb_app_resource_rec.statusLines)},
      {XmNwidth, 550},
      {XmNwordWrap, True},  // long lines wrap: nothing is cut off at the sides
      {XmNscrollHorizontal, False},
  };
  r->messageArea_textpane =
      XmCreateScrolledText(r->domainmain_footer, const_cast<char*>("messageArea_textpane"), args, XtNumber(args));
  // XmCreateScrolledText returns the text widget, but the footer's child is the scrolled window
  // around it. The form attachments therefore have to be set on this parent.
  r->messageArea_scrolledwin = XtParent(r->messageArea_textpane);
  XtVaSetValues(r->messageArea_scrolledwin, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNleftOffset, 4,
                XmNrightOffset, 4, XmNtopOffset, 2, XmNbottomOffset, 4, nullptr);
  XtManageChild(r->messageArea_textpane);
  addHelp(r->messageArea_textpane, &helpMessages);

  r->footer_Message_menu =
      XmCreatePopupMenu(r->domainmain_footer, const_cast<char*>("domainmain_footer_Message_menu"), nullptr, 0);
  r->footer_Message_menu_Clear_Messages_item =
      makeMenuItem(r->footer_Message_menu, kSet, {"Clear_Messages_item", {149, "Clear Messages"}});
  // The text pane is the client data, so it must exist before this menu is wired.
  XtAddCallback(r->footer_Message_menu_Clear_Messages_item, XmNactivateCallback, clearMessageArea,
                r->messageArea_textpane);
  dtb_popup_menu_register(r->footer_Message_menu, r->messageArea_textpane);
}

}  // namespace

// Forgets the widgets without destroying them. With initialized back at False the window can be
// built again; a null record is ignored.
void dtbDomainDomainmainInfo_clear(DtbDomainDomainmainInfo* record) {
  if (record) *record = DtbDomainDomainmainInfo{};
}

// A null record or a window already built returns 0 at once, the same value as a successful build,
// so callers cannot tell these cases apart.
int dtb_domain_domainmain_initialize(DtbDomainDomainmainInfo* r, Widget parent) {
  if (!r || r->initialized) return 0;
  // A shell already stored in the record takes precedence over parent.
  if (!r->domainmain) r->domainmain = parent;
  XtAddCallback(r->domainmain, XmNdestroyCallback, domain_destroy_main, r);
  // Settings are restored when the shell pops up, not during the build, so the menus, tabs and
  // message area exist by then.
  XtAddCallback(r->domainmain, XmNpopupCallback, domain_restoreSettings, r);

  r->domainmain_mainwin =
      XtVaCreateManagedWidget("dtb_domain_domainmain_mainwin", xmMainWindowWidgetClass, r->domainmain, nullptr);
  r->mainwindow_menubar = XmCreateMenuBar(r->domainmain_mainwin, const_cast<char*>("mainwindow_menubar"), nullptr, 0);
  // The tool bar, work form and footer are created before the build functions run, because those
  // functions fill them. They stay unmanaged until the tree is complete, so that layout is not
  // worked out again for each added child.
  r->mainwindow_toolbar = XtVaCreateWidget("mainwindow_toolbar", xmFormWidgetClass, r->domainmain_mainwin, nullptr);
  // XmRESIZE_NONE keeps the form from changing its size to suit its children, so switching panes
  // does not resize the window.
  r->domainmain_form = XtVaCreateWidget("domainmain_form", xmFormWidgetClass, r->domainmain_mainwin, XmNwidth, 554,
                                        XmNheight, 339, XmNresizePolicy, XmRESIZE_NONE, nullptr);
  r->domainmain_footer = XtVaCreateWidget("domainmain_footer", xmFormWidgetClass, r->domainmain_mainwin, nullptr);
  XtVaSetValues(r->domainmain_mainwin, XmNmenuBar, r->mainwindow_menubar, XmNcommandWindow, r->mainwindow_toolbar,
                XmNworkWindow, r->domainmain_form, XmNmessageWindow, r->domainmain_footer, nullptr);

  buildMenus(r);
  buildTabs(r);
  buildFooter(r);
  addHelp(r->mainwindow_toolbar, &helpToolbar);

  // One callback serves both this toggle and the Status Window toggle; the widget passed as client
  // data tells it which part to act on.
  XtAddCallback(r->Options_menu_Tool_Bar_item, XmNvalueChangedCallback, statusWindow_option_changed_cb,
                r->mainwindow_toolbar);
  XtAddCallback(r->Options_menu_Status_Window_item, XmNvalueChangedCallback, statusWindow_option_changed_cb,
                r->domainmain_footer);
  XtAddCallback(r->Options_menu_Save_on_Close_item, XmNvalueChangedCallback, saveOnExit_option_changed_cb, r);

  // The client data is the event notification dialog's own record, not the record of this window.
  XtAddCallback(r->Tools_menu_Event_Notification_item, XmNactivateCallback,
                domain_Tools_menu_Event_Notification_item_CB1, &dtb_event_notif_event_notif_dialog);

  XtManageChild(r->mainwindow_menubar);
  XtManageChild(r->mainwindow_toolbar);
  XtManageChild(r->domainmain_form);
  XtManageChild(r->domainmain_footer);
  // Set last, so that the flag stands only for a window whose widgets and callbacks are all in
  // place.
  r->initialized = True;
  return 0;
}
