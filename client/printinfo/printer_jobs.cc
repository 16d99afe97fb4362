// The "Submitted Jobs" tab of a printer window: the jobs of the printer,
// loaded one server submission per work-procedure call so that the window
// stays responsive, into a table view with its own view, order and filter.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Form.h>

#include <cstdlib>
#include <map>

#include "TabSet.h"
#include "gui_desktop.h"
#include "gui_list_load.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_table.h"
#include "pane_list.h"
#include "printer.h"
#include "printer_private.h"
#include "printvalue.h"
#include "spoolview.h"
#include "window_helpers.h"
#include "window_settings.h"

namespace {

constexpr int kJobListKind = 3;

// What one load needs to find its window again.
struct PrinterWorkRecord {
  ObjectInstance* printer;  // a copy
  int kind;                 // 3: the job list of a printer window
};

// The records of the running loads by their list state, so that a load
// stopped before its end frees its record too.
std::map<ObjListPointer*, PrinterWorkRecord*>& runningLoads() {
  static std::map<ObjListPointer*, PrinterWorkRecord*> loads;
  return loads;
}

void freeWorkRecord(PrinterWorkRecord* work) {
  if (!work) return;
  API__FreeObjectInstance(*GuiStatus, work->printer);
  std::free(work);
}

// Stops the list's running load, if any.
void stopLoad(ObjListPointer* list) {
  if (!list || !list->workProc) return;
  ListLoadStop(&list->workProc);
  auto& loads = runningLoads();
  if (auto found = loads.find(list); found != loads.end()) {
    freeWorkRecord(found->second);
    loads.erase(found);
  }
}

// The load's time-out and the number of jobs per answer.
int setLoadSettings(RequestHandle request) {
  return ListLoadSettings(request, dtb_app_resource_rec.countLimit, dtb_app_resource_rec.rpcTimeout);
}

enum class Step { FINISHED, WENT_ON, WAITING };

// One submission, of the first server whose answer has come (the rows are
// sorted in).
Step loadStep(DtbPrinterPrintermainInfo* r) {
  ObjListPointer* list = printer_jobListState(r);
  Widget table = printer_jobTable(r);
  if (!list || !table || !list->query) return Step::FINISHED;
  RequestHandle request = nullptr;
  const int next = ListLoadNextReady(list->query, &request);
  if (next == LIST_LOAD_WAITING) return Step::WAITING;
  if (next != QUERY_SUCCESS) return Step::FINISHED;
  int result = setLoadSettings(request);
  if (result == PS_OK) result = CC_SubmitRequest(request);
  if (result == PS_OK) {
    // More may follow: the request is submitted again for the next part.
    AddNodesToTable(*GuiStatus, table, request, KIND_JOB);
  } else if (result == PS_NOT_ALLOWED) {
    SetHandleSubmitState(list->query, request, 1);
  } else {
    if (result != PS_NOTHING_LEFT) GUI_DisplayErrorInField(r->messageArea_textpane, request);
    SetHandleSubmitState(list->query, request, 1);
    XmUpdateDisplay(r->printermain);
  }
  return Step::WENT_ON;
}

}  // namespace

void printer_buildJobsPage(DtbPrinterPrintermainInfo* r, Widget page) {
  r->jobs_table_controlpane = XtVaCreateManagedWidget(
      "jobs_table_controlpane", xmFormWidgetClass, page, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4,
      XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 4,
      XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 4, nullptr);
  Widget table = create_Table_View(r->jobs_table_controlpane);
  XtVaSetValues(r->jobs_table_controlpane, XmNuserData, table, nullptr);
  XtVaSetValues(XtParent(XtParent(table)), XmNuserData, r, nullptr);
  XtAddCallback(page, XmNdestroyCallback, printer_jobs_controlpane_CB1, nullptr);
}

ObjListPointer* printer_jobListState(DtbPrinterPrintermainInfo* r) {
  ObjListPointer* list = nullptr;
  if (r && r->jobs_controlpane) XtVaGetValues(r->jobs_controlpane, XmNuserData, &list, nullptr);
  return list;
}

Widget printer_jobTable(DtbPrinterPrintermainInfo* r) {
  Widget table = nullptr;
  if (r && r->jobs_table_controlpane) XtVaGetValues(r->jobs_table_controlpane, XmNuserData, &table, nullptr);
  return table;
}

void printer_getJobs(Widget pane, DtbPrinterPrintermainInfo* r) {
  if (!pane || !r) return;
  PaneListState state;
  if (!TakePaneListState(pane, stopLoad, &state)) {
    state = {PrinterJobTabView, PrinterJobTabSort,
             GUI_CreateFilterSettings(PrinterJobTabFilterMethod, PrinterJobTabFilterName, PrinterJobTabFilterStatus,
                                      PrinterJobTabFilterOwner),
             nullptr};
  }
  FilterSettings* filter = state.filter;
  ObjListPointer* list = SetPaneList(pane, state);
  if (!list) {
    GUI_FreeFilterSettings(*GuiStatus, filter);
    return;
  }

  Query* query = nullptr;
  GUI_classQuerySetup(*GuiStatus, CLASS_JOB, r->printer, nullptr, nullptr, 0, filter, &query);
  // Its servers are all asked at once, before the old rows go (which takes
  // a while); the steps take the answers as they come.
  if (query) PrefetchQueryLoad(query, dtb_app_resource_rec.countLimit, dtb_app_resource_rec.rpcTimeout);
  printer_reorganize(r, PRINTER_TAB_JOBS);
  list->query = query;
  auto* work = static_cast<PrinterWorkRecord*>(std::calloc(1, sizeof(PrinterWorkRecord)));
  if (work) {
    API__CopyObjectInstance(*GuiStatus, &work->printer, r->printer);
    work->kind = kJobListKind;
    ListLoadStart(pane, PrinterWorkProc, work, &list->workProc);
    runningLoads()[list] = work;
  }
  GUI_FreeFilterSettings(*GuiStatus, filter);
}

Boolean PrinterWorkProc(XtPointer data) {
  auto* work = static_cast<PrinterWorkRecord*>(data);
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(GetPopupData(*GuiStatus, work->printer));
  const Step step = !r || work->kind != kJobListKind ? Step::FINISHED : loadStep(r);
  const bool finished =
      step == Step::FINISHED || ListLoadEscapePressed(XtWidgetToApplicationContext(r->printermain));
  if (!finished) {
    // Every answer is on its way: the load sleeps until one comes.
    ObjListPointer* list = printer_jobListState(r);
    return step == Step::WAITING && ListLoadStepAside(list->query, &list->workProc) ? True : False;
  }
  if (ObjListPointer* list = r ? printer_jobListState(r) : nullptr) {
    if (Widget table = printer_jobTable(r)) ShowAddedTableRows(table);
    runningLoads().erase(list);
    if (list->query) DestroyQuery(&list->query);
    list->query = nullptr;
  } else {
    for (auto it = runningLoads().begin(); it != runningLoads().end(); ++it)
      if (it->second == work) {
        runningLoads().erase(it);
        break;
      }
  }
  freeWorkRecord(work);
  return True;
}

void printer_reorganize(DtbPrinterPrintermainInfo* r, int tab) {
  if (tab == TabGetActiveTab(r->tabs)) UnsetSelectedIcon(r->Selected_menu);
  UnsetSelectedIcon(r->jobs_menu);
  ObjListPointer* list = printer_jobListState(r);
  Widget table = printer_jobTable(r);
  if (!list || !table) return;
  recreate_Table_View(*GuiStatus, table, list, KIND_JOB, JobIconArmCallback, r, PSJobsIconActivateCallback, r,
                      nullptr, nullptr);
}

void printer_jobs_controlpane_CB1(Widget pane, XtPointer, XtPointer) {
  ObjListPointer* list = nullptr;
  XtVaGetValues(pane, XmNuserData, &list, nullptr);
  if (!list) return;
  stopLoad(list);
  GUI_FreeObjListPointer(*GuiStatus, list);
  XtVaSetValues(pane, XmNuserData, nullptr, nullptr);
}
