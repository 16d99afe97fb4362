// Loading the domain window's two lists server by server: one submission
// of one server's list request per work-procedure call, so that the window
// stays responsive while the servers answer.
#include "gui_motif.h"  // before the other X headers

#include <X11/keysym.h>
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

// An Escape press while a list loads.  The library's test sees a press
// only when it is the next event, but a growing table keeps exposures ahead
// of it; so the display's key presses are watched while a load runs.
bool escapePressed = false;
XtEventDispatchProc nextKeyDispatcher = nullptr;

bool anyLoadRunning(DtbDomainDomainmainInfo* record) {
  for (int tab : {1, 2})
    if (ObjListPointer* list = domain_listState(record, tab); list && list->workProc) return true;
  return false;
}

Boolean watchEscape(XEvent* event) {
  if (event->type == KeyPress && XLookupKeysym(&event->xkey, 0) == XK_Escape &&
      anyLoadRunning(&dtb_domain_domainmain)) {
    escapePressed = true;
    return True;  // taken by the load
  }
  return nextKeyDispatcher(event);
}

void watchEscapeOn(Display* display) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  nextKeyDispatcher = XtSetEventDispatcher(display, KeyPress, watchEscape);
}

// True once per Escape: the first load that looks ends.
bool takeEscape(XtAppContext app) {
  if (GUI_EscKeyPressed(app)) return true;
  const bool pressed = escapePressed;
  escapePressed = false;
  return pressed;
}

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

// One submission of the list of tab: false while the load goes on.
bool loadStep(DtbDomainDomainmainInfo* record, int tab) {
  ObjListPointer* list = domain_listState(record, tab);
  Widget table = tableOf(record, tab);
  RequestHandle request = nullptr;
  if (!list || !table || !list->query || GetNextHandleToSubmit(list->query, &request) != QUERY_SUCCESS) return true;

  AttrValue* server = nullptr;
  CC_GetRequestServer(request, &server);
  if (server && IsGoodServer(record, server)) {
    // The answer is still on its way: the event loop has its turn meanwhile.
    if (!CC_AnswerReady(request, LIST_LOAD_ANSWER_WAIT_MS)) {
      CC_AVDel(*GuiStatus, server);
      return false;
    }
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
  return false;
}

// The end of a load: its work procedure and query go.
void finishLoad(DtbDomainDomainmainInfo* record, int tab) {
  if (Widget table = tableOf(record, tab)) ShowAddedTableRows(table);
  if (ObjListPointer* list = domain_listState(record, tab)) {
    list->workProc = 0;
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
  auto stopOldLoad = [](ObjListPointer* old) {
    if (old->workProc) XtRemoveWorkProc(old->workProc);
    old->workProc = 0;
  };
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
  domain_reorganize(record, tab);
  list->query = query;
  if (query) prefetchLoad(record, query);
  escapePressed = false;  // a press before this load ends none of it
  watchEscapeOn(XtDisplay(pane));
  list->workProc = XtAppAddWorkProc(XtWidgetToApplicationContext(pane), DomainWorkProc,
                                    reinterpret_cast<XtPointer>(static_cast<long>(tab)));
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
  bool finished = loadStep(record, tab);
  // Escape ends the load that sees it first; what arrived stays.
  if (!finished && takeEscape(XtWidgetToApplicationContext(record->domainmain))) finished = true;
  if (finished) finishLoad(record, tab);
  return finished ? True : False;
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
