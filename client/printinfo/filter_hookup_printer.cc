// View > Filter... of the printer window's job list: one filter dialog at a
// time; OK reloads the list with the new filter, Cancel leaves it alone.
#include "gui_motif.h"  // before the other X headers

#include "TabSet.h"
#include "filter_dialogs.h"
#include "printer.h"
#include "printer_private.h"

void printer_showfilter(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!record || TabGetActiveTab(record->tabs) != PRINTER_TAB_JOBS) return;
  ObjListPointer* list = printer_jobListState(record);
  if (!list || list->filterDialog) return;
  Widget dialog = JobFilterActivateCallback(record->printermain, record->jobs_controlpane);
  if (!dialog) return;
  list->filterDialog = dialog;
  XtAddCallback(dialog, XmNunmapCallback, printerJobFilterUnmap_CB, record);
}

// After OK the dialog is still recorded: it goes and the list reloads;
// after Cancel the record was cleared and nothing follows.
void printerJobFilterUnmap_CB(Widget dialog, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbPrinterPrintermainInfo*>(data);
  ObjListPointer* list = printer_jobListState(record);
  if (!list || !list->filterDialog) return;
  list->filterDialog = nullptr;
  XtDestroyWidget(XtParent(dialog));
  const ObjectKind jobs = KIND_JOB;
  printer_refresh(record, 2, &jobs);
}
