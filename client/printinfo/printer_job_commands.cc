// The printer window's job menus and tool bar: the selection rule on job
// rows, which items fit the selection and the user's rights, the View and
// Sort toggles of the job list, and the operations on the selected jobs.
#include "gui_motif.h"  // before the other X headers

#include <Xm/ToggleB.h>

#include <map>

#include "GuiIcon.h"
#include "TabSet.h"
#include "domain.h"
#include "gui_desktop.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_selected_operations.h"
#include "gui_table.h"
#include "gui_toolbar.h"
#include "printer.h"
#include "printer_private.h"
#include "resubmit_dialog.h"
#include "spoolview.h"
#include "view_sort_menus.h"
#include "window_helpers.h"

namespace {

// A single selected job in either of these two states is offered Resume instead of Pause.
constexpr int kPaused = 256;
constexpr int kHeld = 255;

DtbPrinterPrintermainInfo* recordOf(XtPointer data) { return static_cast<DtbPrinterPrintermainInfo*>(data); }

ObjectInstance* instanceOf(Widget item) {
  ObjectInstance* instance = nullptr;
  if (item) XtVaGetValues(item, XmNuserData, &instance, nullptr);
  return instance;
}

// The View and Sort toggles use their client data for the mode or key, so the record is found
// through the user data of the menu they sit in. The Selected menu's user data is its selection
// list, so this does not work for its items.
DtbPrinterPrintermainInfo* recordOfMenuItem(Widget toggle) {
  DtbPrinterPrintermainInfo* record = nullptr;
  XtVaGetValues(XtParent(toggle), XmNuserData, &record, nullptr);
  return record;
}

bool onJobsTab(DtbPrinterPrintermainInfo* r) { return TabGetActiveTab(r->tabs) == PRINTER_TAB_JOBS; }

Widget* itemsOf(DtbPrinterPrintermainInfo* r, Widget menu) {
  if (menu == r->jobs_menu) return r->jobs_menu_items;
  if (menu == r->Selected_menu) return r->Selected_menu_items;
  return nullptr;
}

// Rights come from the one job passed in, even when several are selected. An owner with the view
// right but not the operate right who has two rows selected gets Pause, Resume, Resubmit and
// Cancel, but neither Promote nor Properties, which needs exactly one row.
void setMenuSensitivity(Widget* items, Widget menu, const ObjectInstance* job) {
  if (!items || !job) return;
  const int bits = job->privilege;
  const bool operatorOrOwner = bits & (PRIVILEGE_OPERATE | PRIVILEGE_OWNER);
  for (int item : {JOB_PAUSE, JOB_RESUME, JOB_RESUBMIT, JOB_CANCEL}) XtSetSensitive(items[item], operatorOrOwner);
  XtSetSensitive(items[JOB_PROMOTE], (bits & PRIVILEGE_OPERATE) != 0);
  XtSetSensitive(items[JOB_PROPERTIES], (bits & PRIVILEGE_VIEW) && SelectedItemCount(menu) == 1);
}

void reloadJobs(DtbPrinterPrintermainInfo* r) {
  const ObjectKind jobs = KIND_JOB;
  printer_refresh(r, 2, &jobs);
}

void onItemHelp(Widget, XtPointer, XtPointer) { dtb_do_onitem_help(); }

// The refresh after a Cancel Job waits a moment; a window closed in that
// time takes its pending refresh with it.
std::map<DtbPrinterPrintermainInfo*, XtIntervalId>& pendingUpdates() {
  // Holds at most one timer per window; an entry must go when its timer fires or its window
  // closes.
  static std::map<DtbPrinterPrintermainInfo*, XtIntervalId> pending;
  return pending;
}

void updateAfterCancel(XtPointer data, XtIntervalId* id) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  // The timer has fired and its id is spent, so the entry goes first; a later cancel or close must
  // not remove a dead timer.
  pendingUpdates().erase(r);
  DelayedUpdate(r->Selected_menu_items[JOB_CANCEL], id);
}

}  // namespace

void printer_createToolbar(DtbPrinterPrintermainInfo* r) {
  // The buttons share the menu callbacks, with the record as client data. The view toggles are
  // passed by value, so the View menu must be built before this call.
  create_Toolbar(r->toolbar, printer_Selected_Properties_CB, printer_callprint, nullptr, nullptr,
                 printer_Selected_Pause_CB, printer_Selected_Resume_CB, nullptr, nullptr, nullptr,
                 printer_Selected_Cancel_CB, printer_Selected_Promote_CB, printer_refreshItem_CB, onItemHelp, r,
                 r->View_menu_items[VIEW_ITEM_ICONS], nullptr, r->View_menu_items[VIEW_ITEM_DETAILS], False);
}

void printer_refreshToolBarViews(DtbPrinterPrintermainInfo* r) {
  if (!r->toolbar) return;
  // The state is read from the menu toggles, so they must be set before the tool bar is refreshed.
  refreshToolBarViews(r->toolbar, XmToggleButtonGetState(r->View_menu_items[VIEW_ITEM_ICONS]),
                      XmToggleButtonGetState(r->View_menu_items[VIEW_ITEM_TREE]),
                      XmToggleButtonGetState(r->View_menu_items[VIEW_ITEM_DETAILS]));
}

void printer_refreshToolBarActions(DtbPrinterPrintermainInfo* r, int privilegeBits) {
  if (!r->toolbar) return;
  Widget* items = r->Selected_menu_items;
  refreshToolBarActions(r->toolbar, r->Selected_menu, items[JOB_PROPERTIES], r->Printer_menu_items[PRINTER_PRINT],
                        items[JOB_PAUSE], items[JOB_RESUME], nullptr, nullptr, nullptr, items[JOB_CANCEL], nullptr,
                        nullptr, r->View_menu_items[VIEW_ITEM_ICONS], nullptr, r->View_menu_items[VIEW_ITEM_DETAILS],
                        True, True, privilegeBits);
}

// Each of the two job menus keeps its own selection, so a click updates both before the items are
// adjusted; otherwise they would act on different rows. The tool bar then takes its rights from
// the clicked row.
void JobIconArmCallback(Widget row, XtPointer data, XtPointer callData) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  const Boolean extend = IconExtendedSelect(static_cast<GuiIconCallbackStruct*>(callData));
  SetNewSelectedTableItem(r->jobs_menu, row, extend);
  SetNewSelectedTableItem(r->Selected_menu, row, extend);
  printer_adjustMenuItems(r->jobs_menu_items, r->Selected_menu);
  printer_adjustMenuItems(r->Selected_menu_items, r->Selected_menu);
  const ObjectInstance* job = instanceOf(row);
  printer_refreshToolBarActions(r, job ? job->privilege : 0);
}

// Only a single selected row decides between Pause and Resume: state 256 shows Resume alone, a
// state other than 255 or 256 shows Pause alone. With no row or several, both are shown.
void printer_adjustMenuItems(Widget* items, Widget selectionMenu) {
  if (!items) return;
  const bool one = SelectedItemCount(selectionMenu) == 1;
  Widget entry = one ? GetLastSelectedWidget(selectionMenu) : nullptr;
  const int state = entry ? GetTableEntryState(*GuiStatus, entry) : 0;
  const bool resumable = state == kPaused || state == kHeld;
  printer_show(items[JOB_PAUSE], !entry || !resumable);
  printer_show(items[JOB_RESUME], !entry || resumable);
}

void printer_selectedPopupCheck(Widget menuShell, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(menuShell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // A shell with several children does not tell which menu is opening, so the Selected menu is
  // assumed.
  Widget menu = count == 1 ? children[0] : r->Selected_menu;
  Widget* items = itemsOf(r, menu);
  if (SetSensitivityOnPopup(menu)) setMenuSensitivity(items, menu, instanceOf(GetLastSelectedWidget(menu)));
}

// Rights are read from the head of the selection list. With nothing selected the tool bar gets no
// rights and the menu items stay as they were.
void printer_refreshMenuItems(DtbPrinterPrintermainInfo* r) {
  SelectionList* selection = nullptr;
  XtVaGetValues(r->Selected_menu, XmNuserData, &selection, nullptr);
  const ObjectInstance* head = selection ? instanceOf(selection->item) : nullptr;
  if (!head) {
    printer_refreshToolBarActions(r, 0);
    return;
  }
  printer_adjustMenuItems(r->jobs_menu_items, r->Selected_menu);
  printer_adjustMenuItems(r->Selected_menu_items, r->Selected_menu);
  printer_refreshToolBarActions(r, head->privilege);
}

// Both menus hold a selection of the same rows, so clearing one alone would leave the other
// pointing at them.
void printer_clearSelections(DtbPrinterPrintermainInfo* r) {
  UnsetSelectedIcon(r->Selected_menu);
  UnsetSelectedIcon(r->jobs_menu);
}

void printer_viewToggleChanged(Widget toggle, XtPointer mode, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOfMenuItem(toggle);
  if (!r || !onJobsTab(r)) return;
  // The mode travels as an integer inside the client data pointer; the step through long avoids a
  // direct cast to the narrower int.
  const int view = static_cast<int>(reinterpret_cast<long>(mode));
  ObjListPointer* list = printer_jobListState(r);
  if (!list) return;
  // Recorded even when there is no table yet, so that a list made from this record's state keeps
  // the view.
  list->viewMode = view;
  if (Widget table = printer_jobTable(r)) SetTableView(table, view);
  setViewMenu(r->View_menu_items, view, False);
  // Comes after setViewMenu because it copies the toggles' states.
  printer_refreshToolBarViews(r);
}

void printer_sortToggleChanged(Widget toggle, XtPointer key, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOfMenuItem(toggle);
  if (!r || !onJobsTab(r)) return;
  const int sortKey = static_cast<int>(reinterpret_cast<long>(key));
  ObjListPointer* list = printer_jobListState(r);
  if (!list) return;
  // The order goes into the list record as well as the table, so it can outlast the rows now
  // shown.
  list->sortKey = sortKey;
  setSortMenu(r->Sort_menu, sortKey, False);
  if (Widget table = printer_jobTable(r)) TableSort(table, sortKey, nullptr);
}

// Prints to the window's own printer, whatever jobs are selected.
void printer_callprint(Widget, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  if (r && r->printer) GUI_InvokePrintDtAction(*GuiStatus, r->printer, dtb_get_toplevel_widget());
}

// The calling widget is ignored because it may be a tool bar button; the operation is given the
// menu item instead, as in the other job callbacks.
void printer_Selected_Properties_CB(Widget, XtPointer data, XtPointer) {
  openItem(recordOf(data)->Selected_menu_items[JOB_PROPERTIES]);
}

void printer_Selected_Pause_CB(Widget, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  pauseItem(*GuiStatus, r->Selected_menu_items[JOB_PAUSE], r->messageArea_textpane);
  // Chooses Pause or Resume again from the selected job's state after the operation, before the
  // list reloads.
  printer_refreshMenuItems(r);
  reloadJobs(r);
}

void printer_Selected_Resume_CB(Widget, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  resumeItem(*GuiStatus, r->Selected_menu_items[JOB_RESUME], r->messageArea_textpane);
  printer_refreshMenuItems(r);
  reloadJobs(r);
}

// Unlike Pause and Resume, this goes straight to the reload without adjusting the menu items
// first.
void printer_Selected_Promote_CB(Widget, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  promoteItem(*GuiStatus, r->Selected_menu_items[JOB_PROMOTE], r->messageArea_textpane);
  reloadJobs(r);
}

// The dialog gets the menu that carries the selection; this callback itself starts no reload.
void printer_Selected_Resubmit_CB(Widget, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  ShowResubmitDialog(r->printermain, r->Selected_menu, r->messageArea_textpane);
}

void printer_Selected_Cancel_CB(Widget, XtPointer data, XtPointer) {
  DtbPrinterPrintermainInfo* r = recordOf(data);
  Widget item = r->Selected_menu_items[JOB_CANCEL];
  // Only a result of 1 schedules a refresh; any other leaves a timer from an earlier cancel
  // running.
  if (cancelItem(*GuiStatus, r->printermain, item, dtb_domain_cancel_multiple_confirm_initialize,
                 &dtb_domain_cancel_multiple_confirm, r->messageArea_textpane) != 1)
    return;
  auto& pending = pendingUpdates();
  // A further cancel restarts the wait, so a series ends in one refresh: with a wait of 5000 ms,
  // cancels at 0 and 3000 refresh once at 8000.
  if (auto found = pending.find(r); found != pending.end()) XtRemoveTimeOut(found->second);
  pending[r] = XtAppAddTimeOut(XtWidgetToApplicationContext(r->printermain),
                               static_cast<unsigned long>(dtb_app_resource_rec.updateWaitTime), updateAfterCancel, r);
}

// Must run before the record is freed, since the timer holds a bare pointer to it and would use it
// after the window is gone. Without a pending refresh it does nothing.
void printer_forgetPendingUpdate(DtbPrinterPrintermainInfo* r) {
  auto& pending = pendingUpdates();
  if (auto found = pending.find(r); found != pending.end()) {
    XtRemoveTimeOut(found->second);
    pending.erase(found);
  }
}
