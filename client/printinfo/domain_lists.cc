// Loading the domain window's two lists server by server: one submission
// of one server's list request per work-procedure call, so that the window
// stays responsive while the servers answer.
#include "gui_motif.h"  // before the other X headers

#include <cstdlib>
#include <Xm/Xm.h>

#include "TabSet.h"
#include "domain.h"
#include "domain_private.h"
#include "gui_desktop.h"
#include "gui_dnd.h"
#include "gui_list_load.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_table.h"
#include "pane_list.h"
#include "printvalue.h"
#include "spoolview.h"
#include "window_helpers.h"
#include "window_settings.h"

namespace {

constexpr int kPrintersTab = 1;
constexpr int kJobsTab = 2;

ObjectKind kindOfTab(int tab) { return tab == kJobsTab ? KIND_JOB : KIND_LOGICAL_PRINTER; }

Widget tableOf(DtbDomainDomainmainInfo* record, int tab) {
  Widget table = nullptr;
  Widget pane = domain_tablePane(record, tab);
  if (pane) XtVaGetValues(pane, XmNuserData, &table, nullptr);
  return table;
}

// The list's load settings in one request: the time-out and the number of
// objects per answer.
int setLoadSettings(RequestHandle request) {
  return ListLoadSettings(request, dtb_app_resource_rec.countLimit, dtb_app_resource_rec.rpcTimeout);
}

// Every server that the load will ask is asked at once: the steps below
// then take the answers that have come, server after server.  Servers that
// failed before are left out, as the steps skip them.
void prefetchLoad(DtbDomainDomainmainInfo* record, Query* query) {
  RequestHandle* requests = nullptr;
  int count = 0;
  ListDPAHandles(query, &requests, &count);
  for (int i = 0; i < count; ++i) {
    AttrValue* server = nullptr;
    CC_GetRequestServer(requests[i], &server);
    if (server && IsGoodServer(record, server))
      PrefetchListLoad(requests[i], dtb_app_resource_rec.countLimit, dtb_app_resource_rec.rpcTimeout);
    if (server) CC_AVDel(*GuiStatus, server);
  }
  std::free(requests);
}

enum class Step { FINISHED, WENT_ON, WAITING };

// One submission of the list of tab, of the first server whose answer has
// come: the rows are sorted in, so the order the servers answer in does
// not show.
Step loadStep(DtbDomainDomainmainInfo* record, int tab) {
  ObjListPointer* list = domain_listState(record, tab);
  Widget table = tableOf(record, tab);
  if (!list || !table || !list->query) return Step::FINISHED;
  RequestHandle request = nullptr;
  const int next = ListLoadNextReady(list->query, &request);
  if (next == LIST_LOAD_WAITING) return Step::WAITING;
  if (next != QUERY_SUCCESS) return Step::FINISHED;

  AttrValue* server = nullptr;
  CC_GetRequestServer(request, &server);
  if (server && IsGoodServer(record, server)) {
    int result = setLoadSettings(request);
    if (result == PS_OK) result = CC_SubmitRequest(request);
    if (result == PS_OK) {
      // More of the list may follow: the request stays to be submitted again.
      AddNodesToTable(*GuiStatus, table, request, kindOfTab(tab));
    } else if (result == PS_NOT_ALLOWED || result == PS_NOTHING_LEFT) {
      SetHandleSubmitState(list->query, request, 1);
    } else {
      GUI_DisplayErrorInField(record->messageArea_textpane, request);
      SetHandleSubmitState(list->query, request, 1);
      AddServerToFailedList(record, server);
      XmUpdateDisplay(record->domainmain);
    }
  } else {
    SetHandleSubmitState(list->query, request, 1);
  }
  if (server) CC_AVDel(*GuiStatus, server);
  return Step::WENT_ON;
}

// The end of a load: its query goes (the work procedure ends as it returns).
void finishLoad(DtbDomainDomainmainInfo* record, int tab) {
  if (Widget table = tableOf(record, tab)) ShowAddedTableRows(table);
  if (ObjListPointer* list = domain_listState(record, tab)) {
    if (list->query) DestroyQuery(&list->query);
    list->query = nullptr;
  }
  SetDropSitesToCurrentTab(record);
}

// A tab's first list: the view, order and filter of the resources.
PaneListState firstListState(bool jobs) {
  if (jobs)
    return {DomainJobViewMethod, DomainJobSortMethod,
            GUI_CreateFilterSettings(DomainJobFilterMethod, DomainJobFilterName, DomainJobFilterStatus,
                                     DomainJobFilterOwner),
            nullptr};
  return {DomainPrinterViewMethod, DomainPrinterSortMethod,
          GUI_CreateFilterSettings(DomainPrinterFilterMethod, DomainPrinterFilterName, DomainPrinterFilterStatus,
                                   nullptr),
          nullptr};
}

void startLoad(Widget pane, DtbDomainDomainmainInfo* record, int tab) {
  if (!pane || !record) return;
  const bool jobs = tab == kJobsTab;
  auto stopOldLoad = [](ObjListPointer* old) { ListLoadStop(&old->workProc); };
  PaneListState state;
  if (!TakePaneListState(pane, stopOldLoad, &state)) state = firstListState(jobs);

  FilterSettings* filter = state.filter;
  ObjListPointer* list = SetPaneList(pane, state);
  if (!list) {
    GUI_FreeFilterSettings(*GuiStatus, filter);
    return;
  }

  // Printers of realization 0 of every spooler; jobs of every spooler.
  Query* query = nullptr;
  const int realization = 0;
  GUI_classQuerySetup(*GuiStatus, jobs ? CLASS_JOB : CLASS_PRINTER, nullptr, jobs ? nullptr : &realization,
                      nullptr, 0, filter, &query);
  // The servers are asked before the old rows go, which takes a while.
  if (query) prefetchLoad(record, query);
  domain_reorganize(record, tab);
  list->query = query;
  ListLoadStart(pane, DomainWorkProc, reinterpret_cast<XtPointer>(static_cast<long>(tab)), &list->workProc);
  GUI_FreeFilterSettings(*GuiStatus, filter);
}

}  // namespace

void domain_refresh(DtbDomainDomainmainInfo* record, int, const ObjectKind* what) {
  if (!record || !record->initialized) return;
  if (!what || *what == KIND_LOGICAL_PRINTER) domain_getPrinters(record->submit_controlpane, record);
  if (!what || *what == KIND_JOB) domain_getJobs(record->jobs_controlpane, record);
  domain_refreshToolBarActions(record);
}

void domain_getPrinters(Widget pane, DtbDomainDomainmainInfo* record) { startLoad(pane, record, kPrintersTab); }
void domain_getJobs(Widget pane, DtbDomainDomainmainInfo* record) { startLoad(pane, record, kJobsTab); }

Boolean DomainWorkProc(XtPointer data) {
  const int tab = static_cast<int>(reinterpret_cast<long>(data));
  DtbDomainDomainmainInfo* record = &dtb_domain_domainmain;
  const Step step = loadStep(record, tab);
  // Escape ends the load that sees it first; what arrived stays.
  if (step == Step::FINISHED || ListLoadEscapePressed(XtWidgetToApplicationContext(record->domainmain))) {
    finishLoad(record, tab);
    return True;
  }
  // Every answer is on its way: the load sleeps until one comes.
  ObjListPointer* list = domain_listState(record, tab);
  return step == Step::WAITING && ListLoadStepAside(list->query, &list->workProc) ? True : False;
}

void domain_reorganize(DtbDomainDomainmainInfo* record, int tab) {
  if (tab == TabGetActiveTab(record->tabs)) UnsetSelectedIcon(record->Selected_menu);
  UnsetSelectedIcon(tab == kJobsTab ? record->jobs_menu : record->printers_menu);
  ObjListPointer* list = domain_listState(record, tab);
  Widget table = tableOf(record, tab);
  if (!list || !table) return;
  if (tab == kJobsTab)
    recreate_Table_View(*GuiStatus, table, list, KIND_JOB, DomainJobIconArmCallback, record,
                        PSJobsIconActivateCallback, record, nullptr, nullptr);
  else
    recreate_Table_View(*GuiStatus, table, list, KIND_LOGICAL_PRINTER, DomainPrinterIconArmCallback, record,
                        DomainPrinterIconActivateCallback, record, drag_CB, drop_CB);
}

void domain_createTables(DtbDomainDomainmainInfo* record) {
  for (Widget pane : {record->submit_table_controlpane, record->jobs_table_controlpane}) {
    Widget table = create_Table_View(pane);
    XtVaSetValues(pane, XmNuserData, table, nullptr);
    XtVaSetValues(XtParent(XtParent(table)), XmNuserData, record, nullptr);
  }
}

void domain_showView(DtbDomainDomainmainInfo* record, int tab, int view) {
  if (Widget table = tableOf(record, tab)) SetTableView(table, view);
}

void domain_sortTable(DtbDomainDomainmainInfo* record, int tab, int key) {
  if (Widget table = tableOf(record, tab)) TableSort(table, key, nullptr);
}

void SetDropSitesToCurrentTab(DtbDomainDomainmainInfo* record) {
  if (!record || !record->initialized) return;
  SetDropSitesFromControlpane(record->submit_table_controlpane, TabGetActiveTab(record->tabs) != kJobsTab);
}

void SetDropSitesFromControlpane(Widget pane, Boolean on) {
  Widget table = nullptr;
  if (pane) XtVaGetValues(pane, XmNuserData, &table, nullptr);
  if (table) SetDropSiteStates(table, on);
}
