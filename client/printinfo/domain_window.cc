// The domain window's life: restoring its look when it pops up, the tab
// change, the View and Sort toggles, the options, and leaving it.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <cstring>

#include "TabSet.h"
#include "domain.h"
#include "domain_private.h"
#include "spoolview.h"
#include "tool_state.h"
#include "view_sort_menus.h"
#include "window_settings.h"

namespace {

// A null widget is skipped, so callers need not test whether a pane exists.
void showWidget(Widget w, bool show) {
  if (!w) return;
  if (show) XtManageChild(w);
  else XtUnmanageChild(w);
}

// The record hangs on the menu pane that is the toggle's parent, which leaves the callback's
// client data free to carry the view or sort key.
DtbDomainDomainmainInfo* recordOfMenuItem(Widget toggle) {
  DtbDomainDomainmainInfo* record = nullptr;
  XtVaGetValues(XtParent(toggle), XmNuserData, &record, nullptr);
  return record;
}

// Every answer other than 2 counts as tab 1, so callers can index by 1 or 2 without a further
// test.
int activeTab(DtbDomainDomainmainInfo* record) {
  const int tab = TabGetActiveTab(record->tabs);
  return tab == 2 ? 2 : 1;
}

}  // namespace

Widget domain_listPane(DtbDomainDomainmainInfo* record, int tab) {
  return tab == 2 ? record->jobs_controlpane : record->submit_controlpane;
}

Widget domain_tablePane(DtbDomainDomainmainInfo* record, int tab) {
  return tab == 2 ? record->jobs_table_controlpane : record->submit_table_controlpane;
}

// The state is user data of the list pane, not of the table pane. The result is null when the pane
// is missing or carries nothing, and callers must test for that.
ObjListPointer* domain_listState(DtbDomainDomainmainInfo* record, int tab) {
  ObjListPointer* list = nullptr;
  Widget pane = domain_listPane(record, tab);
  if (pane) XtVaGetValues(pane, XmNuserData, &list, nullptr);
  return list;
}

// Does nothing until the window is built, because the toggles it sets would not exist yet.
void domain_restoreSettings(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbDomainDomainmainInfo*>(data);
  if (!record || !record->initialized) return;
  domain_captureMessageArea(record);

  // False keeps the toggle's value-changed callback from running, so the tool bar and the footer
  // are shown or hidden explicitly beside each toggle.
  XmToggleButtonSetState(record->Options_menu_Tool_Bar_item, ToolBar, False);
  showWidget(record->mainwindow_toolbar, ToolBar);
  XmToggleButtonSetState(record->Options_menu_Status_Window_item, StatusWindow, False);
  showWidget(record->domainmain_footer, StatusWindow);
  XmToggleButtonSetState(record->Options_menu_Save_on_Close_item, SaveToolStateValue, False);

  TabSelectTab(record->tabs, DefaultTab, True);
  domain_refresh(record, 2, nullptr);
}

// Swaps the table panes first, then fits the View and Sort menus to the kind of object on the tab,
// and last sets their toggles. Any tab other than 2 is treated as the printers' tab.
void domain_tabCB(Widget, XtPointer data, int tab) {
  auto* record = static_cast<DtbDomainDomainmainInfo*>(data);
  if (!record || !record->tabs) return;
  const bool printers = tab != 2;
  showWidget(record->jobs_table_controlpane, !printers);
  showWidget(record->submit_table_controlpane, printers);
  SetViewAvailability(record->View_menu, True, printers ? 2 : 1);
  SetSortAvailability(record->Sort_menu, printers ? KIND_LOGICAL_PRINTER : KIND_JOB);
  domain_afterTabChange(record, printers ? 1 : 2);

  // A list that already has state decides the menus, so a view or sort chosen earlier survives a
  // change of tab. Only without such state do the stored settings of that tab apply.
  if (ObjListPointer* list = domain_listState(record, printers ? 1 : 2)) {
    setViewMenu(record->View_menu_items, list->viewMode, False);
    setSortMenu(record->Sort_menu, list->sortKey, False);
  } else {
    setViewMenu(record->View_menu_items, printers ? DomainPrinterViewMethod : DomainJobViewMethod, False);
    setSortMenu(record->Sort_menu, printers ? DomainPrinterSortMethod : DomainJobSortMethod, False);
  }
  domain_afterMenusSet(record, printers ? 1 : 2);
}

// The view number travels in the client data pointer itself, not in memory it points to, hence the
// cast through long.
void domain_viewToggleChanged(Widget toggle, XtPointer mode, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOfMenuItem(toggle);
  if (!record) return;
  const int view = static_cast<int>(reinterpret_cast<long>(mode));
  const int tab = activeTab(record);
  setViewMenu(record->View_menu_items, view, False);
  // The choice is kept in the active tab's list state before the view is shown. The other tab
  // keeps its own, and domain_tabCB reads it back on the next change.
  if (ObjListPointer* list = domain_listState(record, tab)) {
    list->viewMode = view;
    domain_showView(record, tab, view);
  }
  // This comes last because the tool bar reads the toggles that setViewMenu has just set.
  domain_refreshToolBarViews(record);
}

void domain_sortToggleChanged(Widget toggle, XtPointer key, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOfMenuItem(toggle);
  if (!record) return;
  const int sortKey = static_cast<int>(reinterpret_cast<long>(key));
  const int tab = activeTab(record);
  setSortMenu(record->Sort_menu, sortKey, False);
  // Without list state only the menu changes; there is nothing to keep the key in and no table is
  // sorted.
  if (ObjListPointer* list = domain_listState(record, tab)) {
    list->sortKey = sortKey;
    domain_sortTable(record, tab, sortKey);
  }
}

// Changes only the value in memory; writing the settings is left to the Exit callback.
void saveOnExit_option_changed_cb(Widget toggle, XtPointer, XtPointer) {
  SaveToolStateValue = XmToggleButtonGetState(toggle) ? 1 : 0;
}

// Copies the look of the window into the global settings, so the widgets must still exist. A tab
// without list state leaves its settings as they were.
void domain_storeSettings(DtbDomainDomainmainInfo* record) {
  ToolBar = XmToggleButtonGetState(record->Options_menu_Tool_Bar_item) ? 1 : 0;
  StatusWindow = XmToggleButtonGetState(record->Options_menu_Status_Window_item) ? 1 : 0;
  DefaultTab = activeTab(record);
  if (ObjListPointer* list = domain_listState(record, 1)) {
    DomainPrinterViewMethod = list->viewMode;
    DomainPrinterSortMethod = list->sortKey;
    // A list without a filter leaves the earlier filter settings untouched; it does not clear
    // them.
    if (const FilterSettings* filter = list->settings) {
      DomainPrinterFilterMethod = filter->flags;
      replaceText(&DomainPrinterFilterName, filter->namePattern);
      DomainPrinterFilterStatus = filter->state;
    }
  }
  if (ObjListPointer* list = domain_listState(record, 2)) {
    DomainJobViewMethod = list->viewMode;
    DomainJobSortMethod = list->sortKey;
    if (const FilterSettings* filter = list->settings) {
      DomainJobFilterMethod = filter->flags;
      replaceText(&DomainJobFilterName, filter->namePattern);
      DomainJobFilterStatus = filter->state;
      // Only the jobs' filter has its owner stored; the printers' branch has no such setting.
      replaceText(&DomainJobFilterOwner, filter->owner);
    }
  }
}

// The settings are taken from the toggles and lists before CloseWindows and XtDestroyWidget run,
// since afterwards those widgets can no longer be read.
void domain_File_menu_Exit_item_CB1(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbDomainDomainmainInfo*>(data);
  domain_storeSettings(record);
  if (SaveToolState()) {
    // Reached only when SaveToolState answers no. A stored "1" differs from "0" and leads to
    // SaveMe with 1, while a stored "0" or no stored value writes nothing.
    SaveMe(nullptr, 0);
  } else if (const char* stored = Restore("SaveOnExit"); stored && std::strcmp(stored, "0") != 0) {
    SaveMe(nullptr, 1);
  }
  CloseWindows();
  XtDestroyWidget(record->domainmain);
}

// The server list is freed first, since it is reached through the record and ExitApp comes last.
void domain_destroy_main(Widget, XtPointer data, XtPointer) {
  FreeServerList(static_cast<DtbDomainDomainmainInfo*>(data));
  ExitApp(0);
}
